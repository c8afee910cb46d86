/*
 * Builds and runs a PL/SQL block that empties stats$temp_sqlstats and refills it with
 * per-statement deltas from stats$sql_summary over a snapshot interval. Lag columns over each
 * statement's snapshots give the previous values. Each row contributes its growth, or its full
 * value after a reload or counter restart, and the block sums these per statement and keeps only
 * statements with some activity. prepare truncates before filling, so each call replaces the whole
 * content.
 */
#include "reports/execution/sql_statistics_scratch.h"

#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"

#include <QStringList>

namespace orx::reports {
namespace {

// The counters whose interval delta the scratch table keeps as delta_<counter>.
const QStringList& counters() {
    // Each name yields a prev_ lag column and a d_ contribution column; the insert refers to these
    // by name, so a counter added here also needs its place in the insert's column list.
    static const QStringList names{QStringLiteral("buffer_gets"),   QStringLiteral("executions"),
                                   QStringLiteral("cpu_time"),      QStringLiteral("elapsed_time"),
                                   QStringLiteral("disk_reads"),    QStringLiteral("parse_calls"),
                                   QStringLiteral("version_count"), QStringLiteral("cluster_wait_time"),
                                   QStringLiteral("rows_processed")};
    return names;
}

// The previous row of the same statement on the same database and instance, ordered by snapshot.
const QString kPrevious = QStringLiteral(" over (partition by old_hash_value, dbid, instance_number order by snap_id)");

// A row's share of a counter: nothing for the first row at the interval's start, all of it when the
// cursor was reloaded (new address) or its counter restarted, else the growth since the previous row.
QString contribution(const QString& counter) {
    // Example: buffer_gets 100 at snap 10 and 150 at snap 11 give 50 for snap 11; had snap 11 read
    // 30 (a restart), it gives 30. The row at :bid with no earlier row gives 0.
    return QStringLiteral("case when snap_id = :bid and prev_snap_id = -1 then 0"
                          " when address <> prev_address or nvl(%1, 0) < prev_%1 then nvl(%1, 0)"
                          " else nvl(%1, 0) - prev_%1 end d_%1")
        .arg(counter);
}

}  // namespace

// A plain case-insensitive text search, so any mention of the table name in the text counts.
bool SqlStatisticsScratch::isNeededBy(const QString& sql) {
    return sql.toUpper().contains(QStringLiteral("STATS$TEMP_SQLSTATS"));
}

QString SqlStatisticsScratch::fillSql(bool oneStatement) {
    // The defaults -1 and hextoraw('0') mark a row with no predecessor; the where clause runs
    // before lag, so the row at :bid never has one and serves as the baseline.
    QStringList previous{QStringLiteral("lag(snap_id, 1, -1)") + kPrevious + QStringLiteral(" prev_snap_id"),
                         QStringLiteral("lag(address, 1, hextoraw('0'))") + kPrevious + QStringLiteral(" prev_address")};
    QStringList deltas;
    QStringList sums;
    for (const QString& counter : counters()) {
        // nvl is applied before lag, so a null counter compares as 0.
        previous << QStringLiteral("lag(nvl(%1, 0), 1, 0)").arg(counter) + kPrevious + QStringLiteral(" prev_") + counter;
        deltas << contribution(counter);
        sums << QStringLiteral("sum(d_%1)").arg(counter);
    }
    // :sql_hash appears only in the charting variant, which is why prepare binds it only when a
    // hash is given.
    const QString selection =
        QStringLiteral("select s.*, %1 from stats$sql_summary s"
                       " where s.snap_id between :bid and :eid and s.dbid = :dbid and s.instance_number = :inst_Num%2")
            .arg(previous.join(QStringLiteral(", ")),
                 oneStatement ? QStringLiteral(" and s.old_hash_value = :sql_hash") : QString());
    // avg_hard_parse_time is averaged rather than differenced; sharable_mem and version_count also
    // keep their maximum and their value at :eid, 0 when the statement has no row at :eid.
    return QStringList{
        QStringLiteral("begin"),
        QStringLiteral("  insert into stats$temp_sqlstats (old_hash_value, text_subset, module, delta_buffer_gets,"),
        QStringLiteral("    delta_executions, delta_cpu_time, delta_elapsed_time, avg_hard_parse_time, delta_disk_reads,"),
        QStringLiteral("    delta_parse_calls, max_sharable_mem, last_sharable_mem, delta_version_count, max_version_count,"),
        QStringLiteral("    last_version_count, delta_cluster_wait_time, delta_rows_processed)"),
        QStringLiteral("  select old_hash_value, text_subset, module, sum(d_buffer_gets), sum(d_executions), sum(d_cpu_time),"),
        QStringLiteral("    sum(d_elapsed_time), avg(d_avg_hard_parse_time), sum(d_disk_reads), sum(d_parse_calls),"),
        QStringLiteral("    max(sharable_mem), nvl(max(decode(snap_id, :eid, sharable_mem)), 0), sum(d_version_count),"),
        QStringLiteral("    max(version_count), nvl(max(decode(snap_id, :eid, version_count)), 0), sum(d_cluster_wait_time),"),
        QStringLiteral("    sum(d_rows_processed)"),
        QStringLiteral("  from (select old_hash_value, text_subset, module, snap_id, sharable_mem, version_count,"),
        QStringLiteral("          case when snap_id = :bid and prev_snap_id = -1 then 0 else nvl(avg_hard_parse_time, 0) end"
                       " d_avg_hard_parse_time,"),
        QStringLiteral("          ") + deltas.join(QStringLiteral(",\n          ")),
        QStringLiteral("        from (") + selection + QStringLiteral("))"),
        QStringLiteral("  group by old_hash_value, text_subset, module"),
        QStringLiteral("  having sum(d_buffer_gets) > 0 or sum(d_executions) > 0 or sum(d_cpu_time) > 0"
                       " or sum(d_disk_reads) > 0 or sum(d_parse_calls) > 0 or sum(d_cluster_wait_time) > 0;"),
        QStringLiteral("  commit;"),
        QStringLiteral("end;")}
        .join(u'\n');
}

void SqlStatisticsScratch::prepare(const DatabaseEntry& database, qint64 begin, qint64 end,
                                   std::optional<qint64> sqlHash) const {
    // Truncate is DDL, so it runs through execute immediate inside a block.
    db::DbStatement truncate(database_);
    truncate.setSql(QStringLiteral("begin execute immediate 'truncate table stats$temp_sqlstats'; end;"));
    truncate.execute();
    db::DbStatement fill(database_);
    // The variant matches the binds: sql_hash is set below exactly when the block names it.
    fill.setSql(fillSql(sqlHash.has_value()));
    fill.setNumber(QStringLiteral("dbid"), static_cast<double>(database.dbid));
    fill.setNumber(QStringLiteral("inst_Num"), database.instanceNumber);
    fill.setNumber(QStringLiteral("bid"), static_cast<double>(begin));
    fill.setNumber(QStringLiteral("eid"), static_cast<double>(end));
    if (sqlHash) fill.setNumber(QStringLiteral("sql_hash"), static_cast<double>(*sqlHash));
    fill.execute();
}

}  // namespace orx::reports
