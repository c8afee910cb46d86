/*
 * Reads a database's snapshot rows for an interval from the STATSPACK or AWR history table and
 * pairs each snapshot with the next, the unit every chart point is computed over.
 */
#include "charts/building/snapshot_pairs.h"

#include "repository/db/db_query.h"

namespace orx::charts {

std::vector<ChartSnapshot> readChartSnapshots(db::DbSession& session, const reports::DatabaseEntry& database, bool awr,
                                              const SnapshotInterval& interval) {
    db::DbQuery query(session);
    // The awr flag picks only the table and its time column. The snap_id bounds and the ordering
    // are common to both, so both ends are inclusive and rows come oldest first.
    query.setSql(QStringList{
        awr ? QStringLiteral("select snap_id,end_interval_time,startup_time from dba_hist_snapshot "
                             "where dbid = :dbid and instance_number = :inst_num ")
            : QStringLiteral("select snap_id,Snap_Time,startup_time from stats$snapshot "
                             "where dbid = :dbid and instance_number = :inst_num "),
        QStringLiteral(" and snap_id >= :st and snap_id <= :fin order by snap_id asc")});
    query.setNumber(QStringLiteral("dbid"), static_cast<double>(database.dbid));
    query.setNumber(QStringLiteral("inst_num"), database.instanceNumber);
    query.setNumber(QStringLiteral("st"), static_cast<double>(interval.start));
    query.setNumber(QStringLiteral("fin"), static_cast<double>(interval.finish));
    query.open();
    std::vector<ChartSnapshot> snapshots;
    // recordCount only sizes the reservation; the loop itself reads until eof.
    snapshots.reserve(static_cast<std::size_t>(query.recordCount()));
    for (; !query.eof(); query.next())
        snapshots.push_back({query.field(0).asInteger(), query.field(1).asDateTime(), query.field(2).asDateTime()});
    return snapshots;
}

std::vector<SnapshotPair> consecutivePairs(const std::vector<ChartSnapshot>& snapshots) {
    std::vector<SnapshotPair> pairs;
    // Starting at 1 gives N-1 pairs, and zero or one snapshot gives none. Snapshots 120, 121 and
    // 122 give (120,121) and (121,122).
    for (std::size_t i = 1; i < snapshots.size(); ++i) pairs.push_back({snapshots[i - 1], snapshots[i]});
    return pairs;
}

}  // namespace orx::charts
