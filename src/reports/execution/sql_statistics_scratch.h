#pragma once

#include "reports/snapshots/database_entry.h"

#include <QString>

#include <optional>

namespace orx::db {
class DbSession;
}

namespace orx::reports {

// stats$temp_sqlstats, the scratch table of the STATSPACK SQL reports: emptied, then filled with the
// SQL statistics of one interval (of one statement when charting it) and committed.
class SqlStatisticsScratch {
public:
    explicit SqlStatisticsScratch(db::DbSession& database) : database_(database) {}

    // Whether a report text reads the scratch table.
    static bool isNeededBy(const QString& sql);
    // The fill block; with a hash, the charting variant restricted to that statement.
    static QString fillSql(bool oneStatement);

    void prepare(const DatabaseEntry& database, qint64 begin, qint64 end,
                 std::optional<qint64> sqlHash = std::nullopt) const;

private:
    db::DbSession& database_;
};

}  // namespace orx::reports
