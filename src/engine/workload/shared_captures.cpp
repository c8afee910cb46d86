/*
 * Lists the sources captured both into STATSPACK tables and into AWR WRH$ tables. Each entry gives
 * the STATSPACK table, its level, the AWR table and the capture source; the source's own table is
 * left empty, and statspackCaptures sets it along with the level. Within a source, each expression
 * pairs a target column with the SQL that fills it, over the alias s.
 */
#include "engine/workload/capture.h"

namespace orx::engine::workload {

// Built once on first call; the reference stays valid for the rest of the program.
const std::vector<SharedCapture>& sharedCaptures() {
    // The latch children and parent entries carry level 10, the rest 0. Latch misses are summed
    // per parent and location over rows with sleeps, the location filling WHERE_IN_CODE. Cache
    // advice rows get their base reads from the same pool's size_factor 1 row and the actual reads
    // from the system statistic.
    static const std::vector<SharedCapture> all = {
        {"PERFSTAT.STATS$LATCH_CHILDREN", 10, "SYS.WRH$_LATCH_CHILDREN", {"", "V_$LATCH_CHILDREN", "", "", 0, {{"LATCH_HASH", "s.hash"}}}},
        {"PERFSTAT.STATS$LATCH_PARENT", 10, "SYS.WRH$_LATCH_PARENT", {"", "V_$LATCH_PARENT", "", "", 0, {{"LATCH_HASH", "s.hash"}}}},
        {"PERFSTAT.STATS$LATCH_MISSES_SUMMARY", 0, "SYS.WRH$_LATCH_MISSES_SUMMARY",
         {"", "",
          "(SELECT parent_name, location, SUM(nwfail_count) nwfail_count, SUM(sleep_count) sleep_count, SUM(wtr_slp_count) wtr_slp_count "
          "FROM v$latch_misses WHERE sleep_count > 0 GROUP BY parent_name, location) s",
          "", 0,
          {{"PARENT_NAME", "s.parent_name"}, {"WHERE_IN_CODE", "s.location"}, {"NWFAIL_COUNT", "s.nwfail_count"},
           {"SLEEP_COUNT", "s.sleep_count"}, {"WTR_SLP_COUNT", "s.wtr_slp_count"}}}},
        {"PERFSTAT.STATS$INSTANCE_RECOVERY", 0, "SYS.WRH$_INSTANCE_RECOVERY", {"", "V_$INSTANCE_RECOVERY", "", "", 0}},
        {"PERFSTAT.STATS$DB_CACHE_ADVICE", 0, "SYS.WRH$_DB_CACHE_ADVICE",
         {"", "V_$DB_CACHE_ADVICE", "", "", 0,
          {{"BPID", "s.id"}, {"PHYSICAL_READS", "s.estd_physical_reads"},
           {"BASE_PHYSICAL_READS", "(SELECT b.estd_physical_reads FROM v$db_cache_advice b WHERE b.id = s.id AND b.size_factor = 1)"},
           {"ACTUAL_PHYSICAL_READS", "(SELECT t.value FROM v$sysstat t WHERE t.name = 'physical reads')"}}}},
        {"PERFSTAT.STATS$SHARED_POOL_ADVICE", 0, "SYS.WRH$_SHARED_POOL_ADVICE", {"", "V_$SHARED_POOL_ADVICE", "", "", 0}},
        {"PERFSTAT.STATS$JAVA_POOL_ADVICE", 0, "SYS.WRH$_JAVA_POOL_ADVICE", {"", "V_$JAVA_POOL_ADVICE", "", "", 0}},
        {"PERFSTAT.STATS$PGA_TARGET_ADVICE", 0, "SYS.WRH$_PGA_TARGET_ADVICE", {"", "V_$PGA_TARGET_ADVICE", "", "", 0}},
        {"PERFSTAT.STATS$SQL_WORKAREA_HISTOGRAM", 0, "SYS.WRH$_SQL_WORKAREA_HISTOGRAM", {"", "V_$SQL_WORKAREA_HISTOGRAM", "", "", 0}},
    };
    return all;
}

}  // namespace orx::engine::workload
