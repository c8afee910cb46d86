#pragma once

#include "charts/building/chart_item.h"
#include "charts/building/snapshot_pairs.h"
#include "reports/execution/report_cell_query.h"

#include <optional>

namespace orx::db {
class DbError;
}

namespace orx::charts {

// The report cell of a chart item (see ReportCellQuery), run once per snapshot pair in the
// monitored database's session.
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
    int runs() const { return cell_.runs(); }

    // A server error (ORA-nnnnn) that costs one point, as opposed to a fault of the program.
    static bool isOracleError(const db::DbError& error);

private:
    reports::ReportCellQuery cell_;
};

}  // namespace orx::charts
