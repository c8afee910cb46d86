#pragma once

#include "charts/building/chart_item.h"
#include "charts/building/snapshot_pairs.h"
#include "repository/db/db_query.h"

#include <optional>

namespace orx::db {
class DbError;
}

namespace orx::charts {

// The report of a chart item restricted to the item's row: the report text with the condition
// "<reference field> = :RefParam", run once per snapshot pair in the monitored database's session.
class ItemValueQuery {
public:
    ItemValueQuery(db::DbSession& session, const ChartItem& item);

    // The charted value over (begin, end); nothing, a gap, when the report has no such row or the
    // value is empty or negative. Errors reach the caller as DbError.
    std::optional<double> value(qint64 begin, qint64 end);
    // The value of one pair of snapshots: a gap across a restart, where counters start again, and
    // for a server error, which costs only this pair. Other errors reach the caller.
    std::optional<double> pairValue(const SnapshotPair& pair);
    // Report runs so far.
    int runs() const { return runs_; }

    // A server error (ORA-nnnnn) that costs one point, as opposed to a fault of the program.
    static bool isOracleError(const db::DbError& error);

private:
    db::DbSession& session_;
    const ChartItem& item_;
    db::DbQuery query_;
    bool bindsBegin_ = false;
    bool bindsEnd_ = false;
    bool needsScratch_ = false;
    std::optional<qint64> sqlHash_;
    int runs_ = 0;
};

}  // namespace orx::charts
