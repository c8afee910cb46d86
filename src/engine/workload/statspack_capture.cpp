/*
 * Describes every STATSPACK snapshot capture: the target table, its source view, an optional FROM
 * clause replacing the view, a row condition, a level, and column expressions over the alias s.
 * Lookup tables kept across snapshots are guarded with NOT EXISTS so each row is added only once.
 * statspackCaptures appends the shared sources to this list once and keeps the result for the rest
 * of the program.
 */
#include "engine/workload/capture.h"

#include "engine/workload/workload_catalogue.h"

namespace orx::engine::workload {
namespace {

// Builds a quoted, comma-separated list of the background event names, such as 'a', 'b', for an IN
// clause.
std::string backgroundEventList() {
    std::string list;
    for (const EventDefinition& e : events())
        if (e.background) list += (list.empty() ? "'" : ", '") + e.name + "'";
    return list;
}

// Once per object: rows of lookup tables shared between snapshots are added when new.
std::string absentFrom(const std::string& table, const std::string& condition) {
    // For "STATS$OSSTATNAME" and "x.osstat_id = s.osstat_id" this gives NOT EXISTS (SELECT 1 FROM
    // perfstat.STATS$OSSTATNAME x WHERE x.osstat_id = s.osstat_id).
    return "NOT EXISTS (SELECT 1 FROM perfstat." + table + " x WHERE " + condition + ")";
}

Capture segmentStatistics() {
    // Turns v$segment_statistics, one row per segment and statistic name, into one column per
    // statistic.
    static const std::vector<std::pair<std::string, std::string>> pivot = {
        {"LOGICAL_READS", "logical reads"},       {"BUFFER_BUSY_WAITS", "buffer busy waits"},
        {"DB_BLOCK_CHANGES", "db block changes"}, {"PHYSICAL_READS", "physical reads"},
        {"PHYSICAL_WRITES", "physical writes"},   {"DIRECT_PHYSICAL_READS", "physical reads direct"},
        {"DIRECT_PHYSICAL_WRITES", "physical writes direct"}, {"ITL_WAITS", "ITL waits"},
        {"ROW_LOCK_WAITS", "row lock waits"},     {"SPACE_USED", "space used"},
        {"SPACE_ALLOCATED", "space allocated"},   {"TABLE_SCANS", "segment scans"}};
    std::string sums;
    // Starts with no view, FROM clause or condition and level 7; the FROM clause and expressions
    // are filled below.
    Capture capture{"PERFSTAT.STATS$SEG_STAT", "", "", "", 7};
    for (const auto& [column, statistic] : pivot) {
        // For LOGICAL_READS this appends ", SUM(CASE WHEN statistic_name = 'logical reads' THEN
        // value ELSE 0 END) LOGICAL_READS", which is 0 for a segment without that statistic.
        sums += ", SUM(CASE WHEN statistic_name = '" + statistic + "' THEN value ELSE 0 END) " + column;
        capture.expressions.emplace_back(column, "s." + column);
    }
    // Grouping by ts#, obj# and dataobj# gives one row per segment, which the key expressions
    // below copy.
    capture.from = "(SELECT ts#, obj#, dataobj#" + sums + " FROM v$segment_statistics GROUP BY ts#, obj#, dataobj#) s";
    for (const char* column : {"TS#", "OBJ#", "DATAOBJ#"}) capture.expressions.emplace_back(column, std::string("s.") + column);
    // Both global cache columns are always recorded as 0.
    capture.expressions.emplace_back("GLOBAL_CACHE_CR_BLOCKS_SERVED", "0");
    capture.expressions.emplace_back("GLOBAL_CACHE_CU_BLOCKS_SERVED", "0");
    return capture;
}

Capture fileStatistics(const std::string& table, const std::string& view, const std::string& files) {
    // Joins the file view to the file dictionary on file number to get tablespace and file names;
    // wait count and time are always 0.
    return {table, view, "SYS." + view + " s, " + files + " f", "f.file_id = s.file#", 0,
            {{"TSNAME", "f.tablespace_name"}, {"FILENAME", "f.file_name"}, {"WAIT_COUNT", "0"}, {"TIME", "0"}}};
}

std::vector<Capture> allCaptures() {
    // Bind thresholds: a statement is captured when any single figure exceeds its threshold.
    const std::string sqlThresholds =
        "s.buffer_gets > :buffer_gets_th OR s.disk_reads > :disk_reads_th OR s.executions > :executions_th "
        "OR s.parse_calls > :parse_calls_th OR s.sharable_mem > :sharable_mem_th OR s.version_count > :version_count_th";
    // UNDOSTAT takes only completed intervals whose begin time is not yet stored. SQL_STATISTICS
    // reads from dual to store one row of v$sqlarea totals. SQLTEXT takes only statements recorded
    // in SQL_SUMMARY under the same :snap_id, so it finds rows only once that summary is stored,
    // and adds each text piece only once per 31-character prefix. The OSSTATNAME,
    // TIME_MODEL_STATNAME and SEG_STAT_OBJ lookups are likewise added only when new.
    return {
        {"PERFSTAT.STATS$SYSSTAT", "V_$SYSSTAT", "", "", 0},
        {"PERFSTAT.STATS$SYSTEM_EVENT", "V_$SYSTEM_EVENT", "", "", 0, {{"TIME_WAITED", "s.time_waited"}}},
        {"PERFSTAT.STATS$BG_EVENT_SUMMARY", "V_$SYSTEM_EVENT", "", "s.event IN (" + backgroundEventList() + ")", 0},
        {"PERFSTAT.STATS$WAITSTAT", "V_$WAITSTAT", "", "", 0, {{"WAIT_COUNT", "s.\"COUNT\""}}},
        {"PERFSTAT.STATS$LATCH", "V_$LATCH", "", "", 0},
        {"PERFSTAT.STATS$LIBRARYCACHE", "V_$LIBRARYCACHE", "", "", 0},
        {"PERFSTAT.STATS$ROWCACHE_SUMMARY", "V_$ROWCACHE", "", "", 0, {{"TOTAL_USAGE", "s.\"COUNT\""}}},
        {"PERFSTAT.STATS$SGA", "V_$SGA", "", "", 0,
         {{"STARTUP_TIME", "(SELECT startup_time FROM v$instance)"}, {"PARALLEL", "'NO'"}, {"VERSION", "(SELECT version FROM v$instance)"}}},
        {"PERFSTAT.STATS$SGASTAT", "V_$SGASTAT", "", "", 0},
        {"PERFSTAT.STATS$BUFFER_POOL_STATISTICS", "V_$BUFFER_POOL_STATISTICS", "", "", 0},
        {"PERFSTAT.STATS$ROLLSTAT", "V_$ROLLSTAT", "", "", 0},
        {"PERFSTAT.STATS$RESOURCE_LIMIT", "V_$RESOURCE_LIMIT", "", "", 0},
        {"PERFSTAT.STATS$PARAMETER", "V_$PARAMETER", "", "", 0},
        {"PERFSTAT.STATS$ENQUEUESTAT", "", "v$enqueue_stat s", "", 0,
         {{"NAME", "s.eq_type"}, {"GETS", "s.total_req#"}, {"WAITS", "s.total_wait#"}}},
        {"PERFSTAT.STATS$ENQUEUE_STAT", "V_$ENQUEUE_STAT", "", "", 0},
        {"PERFSTAT.STATS$ENQUEUE_STATISTICS", "V_$ENQUEUE_STAT", "", "", 0, {{"REQ_REASON", "'N/A'"}}},
        fileStatistics("PERFSTAT.STATS$FILESTATXS", "V_$FILESTAT", "dba_data_files"),
        fileStatistics("PERFSTAT.STATS$TEMPSTATXS", "V_$TEMPSTAT", "dba_temp_files"),
        {"PERFSTAT.STATS$PGASTAT", "V_$PGASTAT", "", "", 0},
        {"PERFSTAT.STATS$UNDOSTAT", "V_$UNDOSTAT", "",
         "s.end_time <= SYSDATE AND " +
             absentFrom("STATS$UNDOSTAT", "x.dbid = :dbid AND x.instance_number = :instance_number AND x.begin_time = s.begin_time"),
         0},
        {"PERFSTAT.STATS$SQL_STATISTICS", "", "dual", "", 0,
         {{"TOTAL_SQL", "(SELECT COUNT(*) FROM v$sqlarea)"},
          {"TOTAL_SQL_MEM", "(SELECT NVL(SUM(sharable_mem), 0) FROM v$sqlarea)"},
          {"SINGLE_USE_SQL", "(SELECT COUNT(*) FROM v$sqlarea WHERE executions = 1)"},
          {"SINGLE_USE_SQL_MEM", "(SELECT NVL(SUM(sharable_mem), 0) FROM v$sqlarea WHERE executions = 1)"}}},
        {"PERFSTAT.STATS$TIME_MODEL_STATNAME", "V_$SYS_TIME_MODEL", "", absentFrom("STATS$TIME_MODEL_STATNAME", "x.stat_id = s.stat_id"), 0},
        {"PERFSTAT.STATS$SYS_TIME_MODEL", "V_$SYS_TIME_MODEL", "", "", 0},
        {"PERFSTAT.STATS$OSSTATNAME", "V_$OSSTAT", "", absentFrom("STATS$OSSTATNAME", "x.osstat_id = s.osstat_id"), 0},
        {"PERFSTAT.STATS$OSSTAT", "V_$OSSTAT", "", "", 0},
        {"PERFSTAT.STATS$EVENT_HISTOGRAM", "V_$EVENT_HISTOGRAM", "", "", 0,
         {{"EVENT_ID", "(SELECT n.event_id FROM v$event_name n WHERE n.name = s.event)"}}},
        {"PERFSTAT.STATS$SQL_SUMMARY", "V_$SQLAREA", "", sqlThresholds, 5,
         {{"TEXT_SUBSET", "SUBSTR(s.sql_text, 1, 31)"}, {"SQL_TEXT", "SUBSTR(s.sql_text, 1, 1000)"}, {"SORTS_TOTAL", "s.sorts"}}},
        {"PERFSTAT.STATS$SQLTEXT", "V_$SQLTEXT", "",
         "s.hash_value IN (SELECT m.hash_value FROM perfstat.stats$sql_summary m WHERE m.snap_id = :snap_id AND m.dbid = :dbid "
         "AND m.instance_number = :instance_number) AND " +
             absentFrom("STATS$SQLTEXT", "x.piece = s.piece AND x.text_subset = (SELECT SUBSTR(a.sql_text, 1, 31) FROM v$sqlarea a "
                                         "WHERE a.hash_value = s.hash_value)"),
         5,
         {{"TEXT_SUBSET", "(SELECT SUBSTR(a.sql_text, 1, 31) FROM v$sqlarea a WHERE a.hash_value = s.hash_value)"},
          {"OLD_HASH_VALUE", "(SELECT a.old_hash_value FROM v$sqlarea a WHERE a.hash_value = s.hash_value)"},
          {"LAST_SNAP_ID", ":snap_id"}}},
        segmentStatistics(),
        {"PERFSTAT.STATS$SEG_STAT_OBJ", "V_$SEGMENT_STATISTICS",
         "(SELECT DISTINCT owner, object_name, subobject_name, tablespace_name, ts#, obj#, dataobj#, object_type "
         "FROM v$segment_statistics) s",
         absentFrom("STATS$SEG_STAT_OBJ", "x.dbid = :dbid AND x.obj# = s.obj# AND x.dataobj# = s.dataobj#"), 7},
    };
}

}  // namespace

const std::vector<Capture>& statspackCaptures() {
    // Built once on first call; the shared sources follow the STATSPACK-only captures.
    static const std::vector<Capture> all = [] {
        std::vector<Capture> captures = allCaptures();
        for (const SharedCapture& shared : sharedCaptures()) {
            // Copies each shared source, then gives it its STATSPACK table and level, which the
            // shared entry leaves empty.
            Capture& capture = captures.emplace_back(shared.source);
            capture.table = shared.statspackTable;
            capture.level = shared.statspackLevel;
        }
        return captures;
    }();
    return all;
}

}  // namespace orx::engine::workload
