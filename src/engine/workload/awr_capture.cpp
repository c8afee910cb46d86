/*
 * Describes every AWR capture as data: the SYS.WRH$ table it fills, where its rows come from, an
 * optional condition, a level and the column expressions that are not copied by name. Helpers
 * build the pieces that repeat. absentFrom makes the NOT EXISTS guard that stores name rows once
 * per dbid. addTotals adds a cumulative and a delta column per figure, with the delta read back
 * from the same table at :previous_snap_id. allCaptures lists the fixed set, and awrCaptures
 * builds it once, appends the shared captures and hands out the same vector on every call.
 */
#include "engine/workload/capture.h"

#include "engine/workload/workload_catalogue.h"

namespace orx::engine::workload {
namespace {

// Capture levels. In this list WRH$_PARAMETER is the only capture tagged all, and shared captures
// are forced to typical.
constexpr int typical = 1;
constexpr int all = 2;

// Builds the guard used by the name tables; the source row must be reachable through the alias s.
// absentFrom("WRH$_STAT_NAME", "x.stat_id = s.stat_id") gives NOT EXISTS (SELECT 1 FROM
// sys.WRH$_STAT_NAME x WHERE x.dbid = :dbid AND x.stat_id = s.stat_id), so a row already stored
// for this dbid is skipped and a new one is added.
std::string absentFrom(const std::string& table, const std::string& condition) {
    return "NOT EXISTS (SELECT 1 FROM sys." + table + " x WHERE x.dbid = :dbid AND " + condition + ")";
}

// name_TOTAL and name_DELTA: the cumulative figure and its growth since the previous snapshot of the
// same startup (all of it after a restart).
void addTotals(Capture& capture, const std::string& name, const std::string& source, const std::string& sameRow) {
    capture.expressions.emplace_back(name + "_TOTAL", source);
    // The delta subquery is built from capture.table, so the capture must already carry its target
    // table when this runs. It looks up the row that sameRow matches in the snapshot bound as
    // :previous_snap_id. With EXECUTIONS_TOTAL 100 there and s.executions now 130,
    // EXECUTIONS_DELTA is 30. When no such row exists, NVL turns the lookup into 0 and the delta
    // is the full 130.
    capture.expressions.emplace_back(
        name + "_DELTA", source + " - NVL((SELECT p." + name + "_TOTAL FROM " + capture.table +
                             " p WHERE p.dbid = :dbid AND p.instance_number = :instance_number AND p.snap_id = :previous_snap_id AND " +
                             sameRow + "), 0)");
}

Capture sqlStatistics() {
    // The fixed expressions give VERSION_COUNT as 1 and take the signature from old_hash_value.
    // The schema name is SYS for schema id 0 and APP for any other id.
    Capture capture{"SYS.WRH$_SQLSTAT", "V_$SQL", "", "", typical,
                    {{"VERSION_COUNT", "1"}, {"FORCE_MATCHING_SIGNATURE", "s.old_hash_value"},
                     {"PARSING_SCHEMA_ID", "s.parsing_schema_id"}, {"PARSING_SCHEMA_NAME", "DECODE(s.parsing_schema_id, 0, 'SYS', 'APP')"}}};
    // A previous-snapshot row counts as the same statement only when both sql_id and
    // plan_hash_value match, so each plan of a statement keeps its own running delta.
    const std::string sameRow = "p.sql_id = s.sql_id AND p.plan_hash_value = s.plan_hash_value";
    // Each pair becomes a _TOTAL and a _DELTA column through addTotals. The byte columns multiply
    // block counts by 8192, the figure the file-name captures record as BLOCK_SIZE, so 10 disk
    // reads give 81920 PHYSICAL_READ_BYTES. PX_SERVERS_EXECS and OPTIMIZED_PHYSICAL_READS are
    // always 0, and the request counts reuse disk_reads and direct_writes.
    for (const auto& [name, source] : std::vector<std::pair<std::string, std::string>>{
             {"FETCHES", "s.fetches"}, {"END_OF_FETCH_COUNT", "s.end_of_fetch_count"}, {"SORTS", "s.sorts"},
             {"EXECUTIONS", "s.executions"}, {"LOADS", "s.loads"}, {"INVALIDATIONS", "s.invalidations"},
             {"PARSE_CALLS", "s.parse_calls"}, {"DISK_READS", "s.disk_reads"}, {"BUFFER_GETS", "s.buffer_gets"},
             {"ROWS_PROCESSED", "s.rows_processed"}, {"CPU_TIME", "s.cpu_time"}, {"ELAPSED_TIME", "s.elapsed_time"},
             {"IOWAIT", "s.user_io_wait_time"}, {"CLWAIT", "s.cluster_wait_time"}, {"APWAIT", "s.application_wait_time"},
             {"CCWAIT", "s.concurrency_wait_time"}, {"DIRECT_WRITES", "s.direct_writes"}, {"PLSEXEC_TIME", "s.plsql_exec_time"},
             {"JAVEXEC_TIME", "s.java_exec_time"}, {"PX_SERVERS_EXECS", "0"}, {"PHYSICAL_READ_REQUESTS", "s.disk_reads"},
             {"PHYSICAL_READ_BYTES", "s.disk_reads * 8192"}, {"PHYSICAL_WRITE_REQUESTS", "s.direct_writes"},
             {"PHYSICAL_WRITE_BYTES", "s.direct_writes * 8192"}, {"OPTIMIZED_PHYSICAL_READS", "0"},
             {"IO_INTERCONNECT_BYTES", "s.disk_reads * 8192"}})
        addTotals(capture, name, source, sameRow);
    return capture;
}

Capture segmentStatistics() {
    // Maps each WRH$_SEG_STAT column to the statistic_name whose value it takes in
    // v$segment_statistics; TABLE_SCANS is fed from 'segment scans'.
    static const std::vector<std::pair<std::string, std::string>> pivot = {
        {"LOGICAL_READS", "logical reads"},          {"BUFFER_BUSY_WAITS", "buffer busy waits"},
        {"DB_BLOCK_CHANGES", "db block changes"},    {"PHYSICAL_READS", "physical reads"},
        {"PHYSICAL_WRITES", "physical writes"},      {"PHYSICAL_READS_DIRECT", "physical reads direct"},
        {"PHYSICAL_WRITES_DIRECT", "physical writes direct"}, {"ITL_WAITS", "ITL waits"},
        {"ROW_LOCK_WAITS", "row lock waits"},        {"SPACE_USED", "space used"},
        {"SPACE_ALLOCATED", "space allocated"},      {"TABLE_SCANS", "segment scans"}};
    Capture capture{"SYS.WRH$_SEG_STAT", "", "", "", typical, {{"TS#", "s.ts#"}, {"OBJ#", "s.obj#"}, {"DATAOBJ#", "s.dataobj#"}}};
    std::string sums;
    const std::string sameRow = "p.obj# = s.obj# AND p.dataobj# = s.dataobj#";
    for (const auto& [column, statistic] : pivot) {
        // Each statistic adds one conditional SUM, turning the one-row-per-statistic view into one
        // row per segment. For example, rows 'logical reads' 50 and 'physical reads' 3 for one
        // segment become LOGICAL_READS 50 and PHYSICAL_READS 3, with every other column 0.
        sums += ", SUM(CASE WHEN statistic_name = '" + statistic + "' THEN value ELSE 0 END) " + column;
        // The totals read s.<column>, which are the pivoted columns, so they only resolve once the
        // FROM below wraps the pivot as s.
        addTotals(capture, column, "s." + column, sameRow);
    }
    // The global-cache figures exist as columns but are always recorded as 0, so their deltas are
    // 0 too.
    addTotals(capture, "GC_CR_BLOCKS_SERVED", "0", sameRow);
    addTotals(capture, "GC_CU_BLOCKS_SERVED", "0", sameRow);
    // The FROM is set last because the SUM list is only complete after the loop. Its grouping keys
    // are the columns sameRow compares against the previous snapshot.
    capture.from = "(SELECT ts#, obj#, dataobj#" + sums + " FROM v$segment_statistics GROUP BY ts#, obj#, dataobj#) s";
    return capture;
}

// Names of the data or temp files, recorded once per file.
Capture fileNames(const std::string& table, const std::string& files) {
    // Guarded on file#, so a file already stored for this dbid is not stored again.
    // CREATION_CHANGE# is 0 and BLOCK_SIZE is the fixed 8192.
    return {"SYS." + table, "", files + " s", absentFrom(table, "x.file# = s.file_id"), typical,
            {{"FILE#", "s.file_id"}, {"CREATION_CHANGE#", "0"}, {"FILENAME", "s.file_name"}, {"TS#", "s.relative_fno"},
             {"TSNAME", "s.tablespace_name"}, {"BLOCK_SIZE", "8192"}}};
}

// Builds a quoted IN list from the events flagged background: events A and B give 'A', 'B'. The
// first entry gets no leading comma, and the result is an empty string when no event is flagged.
std::string backgroundEvents() {
    std::string list;
    for (const EventDefinition& e : events())
        if (e.background) list += (list.empty() ? "'" : ", '") + e.name + "'";
    return list;
}

std::vector<Capture> allCaptures() {
    // Turns the event name the history views give into its id.
    const std::string eventId = "(SELECT n.event_id FROM v$event_name n WHERE n.name = s.event)";
    // Three captures feed WRH$_STAT_NAME, from v$statname, the time model and the service
    // statistics, and each skips a stat_id already stored for the dbid. ASH rows are limited to
    // samples after :begin_time up to :end_time whose sample_id is divisible by 10. A boundary
    // sample therefore lands in one snapshot only, and one sample in ten is kept. Undo intervals
    // are taken once they have ended and only if their begin_time is not yet stored. Metric
    // summaries use the single current value as minimum, maximum and average, with a deviation of
    // 0.
    return {
        {"SYS.WRH$_STAT_NAME", "", "v$statname s", absentFrom("WRH$_STAT_NAME", "x.stat_id = s.stat_id"), typical,
         {{"STAT_ID", "s.stat_id"}, {"STAT_NAME", "s.name"}}},
        {"SYS.WRH$_STAT_NAME", "", "v$sys_time_model s", absentFrom("WRH$_STAT_NAME", "x.stat_id = s.stat_id"), typical,
         {{"STAT_ID", "s.stat_id"}, {"STAT_NAME", "s.stat_name"}}},
        {"SYS.WRH$_SYSSTAT", "V_$SYSSTAT", "", "", typical},
        {"SYS.WRH$_EVENT_NAME", "V_$EVENT_NAME", "", absentFrom("WRH$_EVENT_NAME", "x.event_id = s.event_id"), typical,
         {{"EVENT_NAME", "s.name"}}},
        {"SYS.WRH$_SYSTEM_EVENT", "V_$SYSTEM_EVENT", "", "", typical},
        {"SYS.WRH$_BG_EVENT_SUMMARY", "V_$SYSTEM_EVENT", "", "s.event IN (" + backgroundEvents() + ")", typical},
        {"SYS.WRH$_EVENT_HISTOGRAM", "V_$EVENT_HISTOGRAM", "", "", typical, {{"EVENT_ID", eventId}}},
        sqlStatistics(),
        {"SYS.WRH$_SQLTEXT", "", "v$sqlarea s", absentFrom("WRH$_SQLTEXT", "x.sql_id = s.sql_id"), typical,
         {{"SQL_ID", "s.sql_id"}, {"SQL_TEXT", "s.sql_text"}, {"COMMAND_TYPE", "s.command_type"}}},
        {"SYS.WRH$_ACTIVE_SESSION_HISTORY", "V_$ACTIVE_SESSION_HISTORY", "",
         "s.sample_time > :begin_time AND s.sample_time <= :end_time AND MOD(s.sample_id, 10) = 0", typical,
         {{"EVENT_ID", "(SELECT n.event_id FROM v$event_name n WHERE n.name = s.event)"},
          {"SERVICE_HASH", "(SELECT v.name_hash FROM v$services v, v$database d WHERE v.name = d.name)"}}},
        {"SYS.WRH$_SYS_TIME_MODEL", "V_$SYS_TIME_MODEL", "", "", typical},
        {"SYS.WRH$_OSSTAT_NAME", "", "v$osstat s", absentFrom("WRH$_OSSTAT_NAME", "x.stat_id = s.osstat_id"), typical,
         {{"STAT_ID", "s.osstat_id"}, {"STAT_NAME", "s.stat_name"}}},
        {"SYS.WRH$_OSSTAT", "", "v$osstat s", "", typical, {{"STAT_ID", "s.osstat_id"}, {"VALUE", "s.value"}}},
        segmentStatistics(),
        {"SYS.WRH$_SEG_STAT_OBJ", "V_$SEGMENT_STATISTICS",
         "(SELECT DISTINCT owner, object_name, subobject_name, tablespace_name, ts#, obj#, dataobj#, object_type "
         "FROM v$segment_statistics) s",
         absentFrom("WRH$_SEG_STAT_OBJ", "x.obj# = s.obj# AND x.dataobj# = s.dataobj#"), typical},
        {"SYS.WRH$_LATCH_NAME", "", "v$latch s", absentFrom("WRH$_LATCH_NAME", "x.latch_hash = s.hash"), typical,
         {{"LATCH_HASH", "s.hash"}, {"LATCH_NAME", "s.name"}}},
        {"SYS.WRH$_LATCH", "V_$LATCH", "", "", typical, {{"LATCH_HASH", "s.hash"}}},
        {"SYS.WRH$_WAITSTAT", "V_$WAITSTAT", "", "", typical, {{"WAIT_COUNT", "s.\"COUNT\""}}},
        {"SYS.WRH$_SGA", "V_$SGA", "", "", typical},
        {"SYS.WRH$_SGASTAT", "V_$SGASTAT", "", "", typical},
        {"SYS.WRH$_PGASTAT", "V_$PGASTAT", "", "", typical},
        {"SYS.WRH$_PARAMETER_NAME", "", "v$parameter s", absentFrom("WRH$_PARAMETER_NAME", "x.parameter_hash = s.num"), typical,
         {{"PARAMETER_HASH", "s.num"}, {"PARAMETER_NAME", "s.name"}}},
        {"SYS.WRH$_PARAMETER", "V_$PARAMETER", "", "", all, {{"PARAMETER_HASH", "s.num"}}},
        {"SYS.WRH$_UNDOSTAT", "V_$UNDOSTAT", "",
         "s.end_time <= SYSDATE AND NOT EXISTS (SELECT 1 FROM sys.wrh$_undostat x WHERE x.dbid = :dbid AND "
         "x.instance_number = :instance_number AND x.begin_time = s.begin_time)",
         typical},
        fileNames("WRH$_DATAFILE", "dba_data_files"),
        {"SYS.WRH$_FILESTATXS", "V_$FILESTAT", "", "", typical, {{"CREATION_CHANGE#", "0"}, {"WAIT_COUNT", "0"}, {"TIME", "0"}}},
        {"SYS.WRH$_ROWCACHE_SUMMARY", "V_$ROWCACHE", "", "", typical, {{"TOTAL_USAGE", "s.\"COUNT\""}}},
        {"SYS.WRH$_LIBRARYCACHE", "V_$LIBRARYCACHE", "", "", typical},
        {"SYS.WRH$_BUFFER_POOL_STATISTICS", "V_$BUFFER_POOL_STATISTICS", "", "", typical},
        {"SYS.WRH$_ENQUEUE_STAT", "V_$ENQUEUE_STAT", "", "", typical, {{"REQ_REASON", "'N/A'"}}},
        {"SYS.WRH$_RESOURCE_LIMIT", "V_$RESOURCE_LIMIT", "", "", typical},
        {"SYS.WRH$_STAT_NAME", "", "(SELECT DISTINCT stat_id, stat_name FROM v$service_stats) s",
         absentFrom("WRH$_STAT_NAME", "x.stat_id = s.stat_id"), typical, {{"STAT_ID", "s.stat_id"}, {"STAT_NAME", "s.stat_name"}}},
        {"SYS.WRH$_SERVICE_NAME", "", "v$services s", absentFrom("WRH$_SERVICE_NAME", "x.service_name_hash = s.name_hash"), typical,
         {{"SERVICE_NAME_HASH", "s.name_hash"}, {"SERVICE_NAME", "s.name"}}},
        {"SYS.WRH$_SERVICE_STAT", "V_$SERVICE_STATS", "", "", typical},
        {"SYS.WRH$_SERVICE_WAIT_CLASS", "V_$SERVICE_WAIT_CLASS", "", "", typical},
        fileNames("WRH$_TEMPFILE", "dba_temp_files"),
        {"SYS.WRH$_TEMPSTATXS", "V_$TEMPSTAT", "", "", typical, {{"CREATION_CHANGE#", "0"}, {"WAIT_COUNT", "0"}, {"TIME", "0"}}},
        {"SYS.WRH$_PROCESS_MEMORY_SUMMARY", "",
         "(SELECT category, COUNT(DISTINCT pid) num_processes, SUM(CASE WHEN allocated > 0 THEN 1 ELSE 0 END) non_zero_allocs, "
         "SUM(used) used_total, SUM(allocated) alloc_total, STDDEV(allocated) alloc_stddev, MAX(allocated) alloc_max, "
         "MAX(max_allocated) max_alloc_max FROM v$process_memory GROUP BY category) s",
         "", typical,
         {{"CATEGORY", "s.category"}, {"NUM_PROCESSES", "s.num_processes"}, {"NON_ZERO_ALLOCS", "s.non_zero_allocs"},
          {"USED_TOTAL", "s.used_total"}, {"ALLOC_TOTAL", "s.alloc_total"}, {"ALLOC_STDDEV", "s.alloc_stddev"},
          {"ALLOC_MAX", "s.alloc_max"}, {"MAX_ALLOC_MAX", "s.max_alloc_max"}}},
        {"SYS.WRH$_MEM_DYNAMIC_COMP", "V_$MEMORY_DYNAMIC_COMPONENTS", "", "", typical},
        {"SYS.WRH$_MEMORY_RESIZE_OPS", "V_$MEMORY_RESIZE_OPS", "", "s.end_time > :begin_time AND s.end_time <= :end_time", typical},
        {"SYS.WRH$_METRIC_NAME", "V_$METRICNAME", "", absentFrom("WRH$_METRIC_NAME", "x.metric_id = s.metric_id"), typical},
        {"SYS.WRH$_SYSMETRIC_SUMMARY", "V_$METRIC", "", "", typical,
         {{"INTSIZE", "s.intsize_csec"}, {"NUM_INTERVAL", "1"}, {"MINVAL", "s.value"}, {"MAXVAL", "s.value"},
          {"AVERAGE", "s.value"}, {"STANDARD_DEVIATION", "0"}}},
    };
}

}  // namespace

const std::vector<Capture>& awrCaptures() {
    // Built on the first call, under the once-only initialisation C++ gives function-local
    // statics, and returned by reference after that. sharedCaptures is therefore read only on that
    // first call.
    static const std::vector<Capture> captures = [] {
        std::vector<Capture> all = allCaptures();
        for (const SharedCapture& shared : sharedCaptures()) {
            // Each shared capture is copied whole, then retargeted to its AWR table and tagged
            // typical whatever level it carried.
            Capture& capture = all.emplace_back(shared.source);
            capture.table = shared.awrTable;
            capture.level = typical;
        }
        return all;
    }();
    return captures;
}

}  // namespace orx::engine::workload
