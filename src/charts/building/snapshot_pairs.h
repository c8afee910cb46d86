#pragma once

#include "charts/building/chart_item.h"
#include "reports/snapshots/database_entry.h"

#include <QDateTime>

#include <vector>

namespace orx::db {
class DbSession;
}

namespace orx::charts {

// One snapshot as a chart walks them.
struct ChartSnapshot {
    qint64 snapId = 0;
    QDateTime time;         // STATSPACK snap_time; AWR end_interval_time
    QDateTime startupTime;
};

// Two consecutive snapshots of an interval; a chart makes one point of each.
struct SnapshotPair {
    ChartSnapshot begin;
    ChartSnapshot end;

    // A restart between the two snapshots resets every counter, so their difference means nothing.
    bool spansRestart() const { return begin.startupTime != end.startupTime; }
};

// The snapshots of `interval` (both ends included) of a database's STATSPACK or AWR history, in
// snap_id order.
std::vector<ChartSnapshot> readChartSnapshots(db::DbSession& session, const reports::DatabaseEntry& database, bool awr,
                                              const SnapshotInterval& interval);
// N snapshots give N-1 pairs, one per consecutive two.
std::vector<SnapshotPair> consecutivePairs(const std::vector<ChartSnapshot>& snapshots);

}  // namespace orx::charts
