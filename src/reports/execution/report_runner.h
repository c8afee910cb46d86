#pragma once

#include "reports/grid/report_table.h"
#include "reports/navigator/report_node.h"
#include "reports/snapshots/database_entry.h"

namespace orx::db {
class DbQuery;
class DbSession;
}  // namespace orx::db

namespace orx::reports {

// A report's database and snapshot interval.
struct ReportInterval {
    DatabaseEntry database;
    qint64 begin = 0;
    qint64 end = 0;

    bool operator==(const ReportInterval&) const = default;
};

// Running a catalogue report: its row from the repository, its text in the monitored database's
// session with only the binds it names, and the rows as the grid shows them.
class ReportRunner {
public:
    explicit ReportRunner(db::DbSession& repository) : repository_(repository) {}

    // The report's row; UserError "The specified report cannot be found in the repository." when
    // it is gone.
    ReportNode readReport(qint64 id) const;

    // Prepares the SQL statistics scratch table when the text reads it, runs the text and returns
    // its rows; a database error reaches the caller as DbError.
    static ReportTable run(const ReportNode& report, db::DbSession& database, const ReportInterval& interval);
    // The rows of an open query as the grid shows them: numbers of numeric columns after the first
    // with two decimals, everything else as text without surrounding blanks, and a "Description"
    // column for activity statistic and wait event reports.
    static ReportTable tableOf(db::DbQuery& query, const QString& title);

private:
    db::DbSession& repository_;
};

}  // namespace orx::reports
