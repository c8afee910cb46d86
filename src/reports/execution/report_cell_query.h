#pragma once

#include "reports/snapshots/database_entry.h"
#include "repository/db/db_query.h"

#include <QString>

#include <optional>

namespace orx::reports {

// One cell of a report named the way charts and statistic properties name it: the report's text,
// the row whose first column (`referenceField`) reads `referenceValue`, and a column of the result.
struct ReportCell {
    DatabaseEntry database;
    QString sql;
    QString referenceField;
    QString referenceValue;
    int fieldNumber = 0;
    // A threshold compares numbers only: a text or date cell then reads as no value.
    bool numbersOnly = false;
};

// The report restricted to the cell's row: the text with the condition "<reference field> =
// :RefParam", the report binds the text names, and the SQL statistics scratch table filled for the
// row's statement when the report reads it. Runs in the monitored database's session; no widgets
// and nothing of the window thread, so a worker may use it.
class ReportCellQuery {
public:
    ReportCellQuery(db::DbSession& session, ReportCell cell);

    // The cell's number over the interval (begin, end), read from the first row; nothing when the
    // report has no such row or the cell is empty. Errors reach the caller as DbError.
    std::optional<double> value(qint64 begin, qint64 end);
    // Report runs so far.
    int runs() const { return runs_; }

private:
    db::DbSession& session_;
    ReportCell cell_;
    db::DbQuery query_;
    bool bindsBegin_ = false;
    bool bindsEnd_ = false;
    bool needsScratch_ = false;
    std::optional<qint64> sqlHash_;
    int runs_ = 0;
};

}  // namespace orx::reports
