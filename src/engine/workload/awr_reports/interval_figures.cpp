/*
 * Loads the figures of one snapshot interval of one database instance from the dba_hist_ views,
 * through a Session the object holds by reference, so the session must outlive it. The constructor
 * first checks the interval and throws ORA-20200 errors when it fails. It then reads the header,
 * system statistics, time model and wait events once and keeps them. sql, files, segments and
 * libraryPins instead run a query on every call. Cumulative views are read as end snapshot minus
 * begin snapshot through cumulativeJoin, while views holding per-snapshot deltas are summed over
 * the snapshots after the begin up to the end.
 */
#include "engine/workload/awr_reports/interval_figures.h"

#include "engine/values/ora_error.h"
#include "engine/workload/table_rows.h"

#include <algorithm>

namespace orx::engine::workload::awr_reports {
namespace {

constexpr double secondsPerDay = 86400;
constexpr double microsPerSecond = 1000000;
constexpr const char* timeFormat = "'DD-Mon-YY HH24:MI:SS'";

OraError reportError(const std::string& message) { return {20200, message}; }

// Provides the four binds every query here uses, named for :dbid, :inst, :bid and :eid.
NamedValues bindsOf(const SnapshotRange& range) {
    return {{"DBID", Value::integer(range.dbid)}, {"INST", Value::integer(range.instance)},
            {"BID", Value::integer(range.begin)}, {"EID", Value::integer(range.end)}};
}

// The end-minus-begin join of a cumulative view on its key column.
std::string cumulativeJoin(const std::string& view, const std::string& columns, const std::string& key) {
    // The left join keeps an end row that has no begin row. Callers wrap the begin columns in NVL,
    // so in that case the whole end value counts as growth: an end value of 500 gives 500 with no
    // begin row, and 300 against a begin value of 200.
    return "SELECT " + columns + " FROM " + view + " e LEFT JOIN " + view +
           " b ON b.dbid = e.dbid AND b.instance_number = e.instance_number AND b." + key + " = e." + key +
           " AND b.snap_id = :bid WHERE e.dbid = :dbid AND e.instance_number = :inst AND e.snap_id = :eid";
}

}  // namespace

double number(const NamedValues& row, const std::string& column) {
    const auto found = row.find(column);
    return found == row.end() || found->second.isNull() ? 0 : found->second.asNumber();
}

std::string text(const NamedValues& row, const std::string& column) {
    const auto found = row.find(column);
    return found == row.end() || found->second.isNull() ? std::string() : found->second.asText();
}

IntervalFigures::IntervalFigures(Session& session, const SnapshotRange& range) : session_(session), range_(range) {
    const NamedValues binds = bindsOf(range);
    // The checks run in this order, so an unknown instance is reported before a wrong snapshot
    // order, and a wrong order before a missing snapshot.
    if (queryRow(session, "SELECT COUNT(*) FROM dba_hist_database_instance WHERE dbid = :dbid AND instance_number = :inst", binds)
            .at(0)
            .asInteger() == 0)
        throw reportError("Database/Instance " + std::to_string(range.dbid) + "/" + std::to_string(range.instance) +
                          " does not exist in DBA_HIST_DATABASE_INSTANCE");
    // Equal ids fail as well, because an interval needs two distinct snapshots.
    if (range.end <= range.begin)
        throw reportError("End Snapshot Id " + std::to_string(range.end) + " must be greater than Begin Snapshot Id " +
                          std::to_string(range.begin));
    // Fetches both snapshots in one query. The lambda below picks each one out by id and names
    // which one is missing, checking the begin snapshot first.
    const auto snapshots = queryNamedRows(
        session,
        std::string("SELECT snap_id, startup_time, end_interval_time, to_char(end_interval_time, ") + timeFormat +
            ") shown, to_char(startup_time, " + timeFormat +
            ") started FROM dba_hist_snapshot WHERE dbid = :dbid AND instance_number = :inst AND snap_id IN (:bid, :eid)",
        binds);
    const auto snapshot = [&](std::int64_t id, const char* which) {
        const auto found = std::find_if(snapshots.begin(), snapshots.end(),
                                        [id](const NamedValues& row) { return row.at("SNAP_ID").asInteger() == id; });
        if (found == snapshots.end())
            throw reportError(std::string(which) + " Snapshot Id " + std::to_string(id) + " does not exist for this database/instance");
        return *found;
    };
    const NamedValues first = snapshot(range.begin, "Begin");
    const NamedValues last = snapshot(range.end, "End");
    // Both snapshots must share one startup time, because the end-minus-begin figures below
    // compare counters of a single instance run.
    if (first.at("STARTUP_TIME").asDayNumber() != last.at("STARTUP_TIME").asDayNumber())
        throw reportError("The instance was shutdown between snapshots " + std::to_string(range.begin) + " and " +
                          std::to_string(range.end));
    NamedValues instanceBinds = binds;
    instanceBinds["STARTUP"] = last.at("STARTUP_TIME");
    const auto instances = queryNamedRows(session,
                                          "SELECT db_name, instance_name, version, host_name FROM dba_hist_database_instance "
                                          "WHERE dbid = :dbid AND instance_number = :inst ORDER BY startup_time DESC",
                                          instanceBinds);
    // Rows are ordered newest startup first. The list cannot be empty, because the count check
    // above found at least one row for this dbid and instance.
    const NamedValues& identity = instances.front();
    // Elapsed seconds come from the day-number difference of the two end-interval times: one hour
    // is 1/24 day, and multiplying by 86400 gives 3600.
    header_ = {text(identity, "DB_NAME"), text(identity, "INSTANCE_NAME"), text(identity, "VERSION"), text(identity, "HOST_NAME"),
               text(last, "STARTED"), text(first, "SHOWN"), text(last, "SHOWN"),
               (last.at("END_INTERVAL_TIME").asDayNumber() - first.at("END_INTERVAL_TIME").asDayNumber()) * secondsPerDay};
    // Only the system statistics also keep their end values, which statisticAtEnd reads.
    statistics_ = deltas("dba_hist_sysstat", &statisticsAtEnd_);
    // The time model is recorded in microseconds, so 2,500,000 becomes 2.5 seconds.
    for (const auto& [name, micros] : deltas("dba_hist_sys_time_model")) timeModel_[name] = micros / microsPerSecond;
    // Idle waits are left out, and ties in time are broken by waits and then by name. Events with
    // no waits in the interval are dropped after the query, keeping the query's order.
    for (const NamedValues& row : queryNamedRows(
             session,
             cumulativeJoin("dba_hist_system_event",
                            "e.event_name, e.wait_class, e.total_waits - NVL(b.total_waits, 0) waits, "
                            "e.total_timeouts - NVL(b.total_timeouts, 0) timeouts, "
                            "e.time_waited_micro - NVL(b.time_waited_micro, 0) micros",
                            "event_id") +
                 " AND e.wait_class <> 'Idle' ORDER BY micros DESC, waits DESC, e.event_name",
             binds))
        if (number(row, "WAITS") > 0)
            events_.push_back({text(row, "EVENT_NAME"), text(row, "WAIT_CLASS"), number(row, "WAITS"), number(row, "TIMEOUTS"),
                               number(row, "MICROS") / microsPerSecond});
}

std::map<std::string, double> IntervalFigures::deltas(const std::string& view, std::map<std::string, double>* atEnd) const {
    std::map<std::string, double> figures;
    for (const NamedValues& row : queryNamedRows(
             session_, cumulativeJoin(view, "e.stat_name, e.value, e.value - NVL(b.value, 0) delta", "stat_id"), bindsOf(range_))) {
        // Results are keyed by statistic name, so if two rows share a name, the later row replaces
        // the earlier one.
        figures[text(row, "STAT_NAME")] = number(row, "DELTA");
        // atEnd is optional; when given, it receives the end snapshot's raw value alongside each
        // delta.
        if (atEnd) (*atEnd)[text(row, "STAT_NAME")] = number(row, "VALUE");
    }
    return figures;
}

// This lookup and the two below return 0 for a name that was not recorded, so callers cannot tell
// an absent figure from a zero one.
double IntervalFigures::statisticAtEnd(const std::string& name) const {
    const auto found = statisticsAtEnd_.find(name);
    return found == statisticsAtEnd_.end() ? 0 : found->second;
}

double IntervalFigures::statistic(const std::string& name) const {
    const auto found = statistics_.find(name);
    return found == statistics_.end() ? 0 : found->second;
}

double IntervalFigures::timeModel(const std::string& name) const {
    const auto found = timeModel_.find(name);
    return found == timeModel_.end() ? 0 : found->second;
}

std::vector<SqlFigures> IntervalFigures::sql() const {
    std::vector<SqlFigures> statements;
    // dba_hist_sqlstat holds per-snapshot deltas, so they are summed over snapshots bid+1 to eid,
    // which leaves out the begin snapshot's own deltas. A statement with several modules shows the
    // greatest by MAX, and one without stored text gets "" through the left join.
    for (const NamedValues& row : queryNamedRows(
             session_,
             "SELECT x.sql_id, x.module, x.elapsed, x.cpu, x.executions, x.gets, x.reads, x.rows_processed, t.sql_text FROM "
             "(SELECT sql_id, MAX(module) module, SUM(elapsed_time_delta) elapsed, SUM(cpu_time_delta) cpu, "
             "SUM(executions_delta) executions, SUM(buffer_gets_delta) gets, SUM(disk_reads_delta) reads, "
             "SUM(rows_processed_delta) rows_processed FROM dba_hist_sqlstat WHERE dbid = :dbid AND instance_number = :inst "
             "AND snap_id > :bid AND snap_id <= :eid GROUP BY sql_id) x "
             "LEFT JOIN dba_hist_sqltext t ON t.dbid = :dbid AND t.sql_id = x.sql_id ORDER BY x.elapsed DESC, x.sql_id",
             bindsOf(range_)))
        statements.push_back({text(row, "SQL_ID"), text(row, "MODULE"), text(row, "SQL_TEXT"), number(row, "ELAPSED") / microsPerSecond,
                              number(row, "CPU") / microsPerSecond, number(row, "EXECUTIONS"), number(row, "GETS"),
                              number(row, "READS"), number(row, "ROWS_PROCESSED")});
    return statements;
}

std::vector<FileFigures> IntervalFigures::files() const {
    const std::string columns =
        "e.tsname, e.filename, e.phyrds - NVL(b.phyrds, 0) reads, e.readtim - NVL(b.readtim, 0) readtim, "
        "e.phyblkrd - NVL(b.phyblkrd, 0) blocks, e.phywrts - NVL(b.phywrts, 0) writes, e.wait_count - NVL(b.wait_count, 0) waits";
    std::vector<FileFigures> files;
    // Data files and temp files are read with the same column list, combined by UNION ALL, then
    // sorted by tablespace and file name.
    for (const NamedValues& row : queryNamedRows(
             session_,
             "SELECT * FROM (" + cumulativeJoin("dba_hist_filestatxs", columns, "file#") + " UNION ALL " +
                 cumulativeJoin("dba_hist_tempstatxs", columns, "file#") + ") ORDER BY tsname, filename",
             bindsOf(range_)))
        files.push_back({text(row, "TSNAME"), text(row, "FILENAME"), number(row, "READS"), number(row, "READTIM"),
                         number(row, "BLOCKS"), number(row, "WRITES"), number(row, "WAITS")});
    return files;
}

std::vector<SegmentFigures> IntervalFigures::segments() const {
    std::vector<SegmentFigures> segments;
    // Logical reads are summed over the same snapshots as sql() and grouped per object and
    // subobject. Segment rows are matched to their objects on both obj# and dataobj#.
    for (const NamedValues& row : queryNamedRows(
             session_,
             "SELECT o.owner, o.tablespace_name, o.object_name, o.subobject_name, o.object_type, SUM(s.logical_reads_delta) reads "
             "FROM dba_hist_seg_stat s, dba_hist_seg_stat_obj o WHERE s.dbid = :dbid AND s.instance_number = :inst "
             "AND s.snap_id > :bid AND s.snap_id <= :eid AND o.dbid = s.dbid AND o.obj# = s.obj# AND o.dataobj# = s.dataobj# "
             "GROUP BY o.owner, o.tablespace_name, o.object_name, o.subobject_name, o.object_type "
             "ORDER BY reads DESC, o.owner, o.object_name",
             bindsOf(range_)))
        segments.push_back({text(row, "OWNER"), text(row, "TABLESPACE_NAME"), text(row, "OBJECT_NAME"), text(row, "SUBOBJECT_NAME"),
                            text(row, "OBJECT_TYPE"), number(row, "READS")});
    return segments;
}

std::pair<double, double> IntervalFigures::libraryPins() const {
    // Sums pins and pin hits over all library cache namespaces. With no rows the sums are NULL,
    // which is read here as 0.
    const ValueRow row = queryRow(
        session_,
        "SELECT SUM(pins), SUM(pinhits) FROM (" +
            cumulativeJoin("dba_hist_librarycache", "e.pins - NVL(b.pins, 0) pins, e.pinhits - NVL(b.pinhits, 0) pinhits", "namespace") +
            ")",
        bindsOf(range_));
    return {row.at(0).isNull() ? 0 : row.at(0).asNumber(), row.at(1).isNull() ? 0 : row.at(1).asNumber()};
}

}  // namespace orx::engine::workload::awr_reports
