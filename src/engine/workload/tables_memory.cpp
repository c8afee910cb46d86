/*
 * Derives memory sizes and memory views from an InstanceState. The exported size functions draw a
 * whole number of units from the model's named spreads. The advice views use them too, so SGA,
 * SGASTAT, PGASTAT and the advisors agree on pool, cache and PGA sizes for the same state. Each
 * row function returns rows in the column order registered in addMemoryTables, and most counters
 * are fixed fractions of a few statistics.
 */
#include "engine/workload/dynamic_table.h"
#include "engine/workload/memory_sizes.h"

#include <cmath>

namespace orx::engine::workload {
// The spread is truncated before multiplying, so the cache is a whole number of 64 MB units; the
// shared pool uses 32 MB units and the PGA target 64 MB.
std::int64_t bufferCacheBytes(const InstanceState& state) { return static_cast<std::int64_t>(state.model().spread("cache", 4, 16)) * 64 * megabyte; }
std::int64_t sharedPoolBytes(const InstanceState& state) { return static_cast<std::int64_t>(state.model().spread("pool", 4, 10)) * 32 * megabyte; }
std::int64_t pgaTargetBytes(const InstanceState& state) { return static_cast<std::int64_t>(state.model().spread("pga", 2, 8)) * 64 * megabyte; }
// Work-area bytes assume 120 bytes per sorted row, and each disk sort adds 4 MB of extra reads and
// writes.
std::int64_t workareaBytesProcessed(const InstanceState& state) { return state.statistic("sorts (rows)") * 120; }
std::int64_t workareaExtraBytes(const InstanceState& state) { return state.statistic("sorts (disk)") * 4 * megabyte; }

namespace {

// An empty whole yields 1.0; otherwise the ratio is rounded to six decimals, so 24 of 25 gives
// 0.96.
double ratio(std::int64_t part, std::int64_t whole) { return whole == 0 ? 1.0 : std::round(static_cast<double>(part) / static_cast<double>(whole) * 1e6) / 1e6; }

std::vector<Row> sga(const InstanceState& state) {
    // Fixed size, redo buffers and buffer cache match what SGASTAT reports, and variable size is
    // the shared pool plus 48 MB.
    return {{text("Fixed Size"), number(1262000)},
            {text("Variable Size"), number(sharedPoolBytes(state) + 48 * megabyte)},
            {text("Database Buffers"), number(bufferCacheBytes(state))},
            {text("Redo Buffers"), number(7 * megabyte)}};
}

std::vector<Row> sgastat(const InstanceState& state) {
    const std::int64_t pool = sharedPoolBytes(state);
    // Free memory shrinks as the day's distinct SQL fills the pool.
    const auto freeShare = 0.08 + 0.12 * (1 - std::min(1.0, state.currentLoad()));
    // The free share is 20% at zero load and falls to 8% from load 1 upward. The used part is
    // split 45/25/10/20, which accounts for all of it before truncation.
    const auto freeBytes = static_cast<std::int64_t>(static_cast<double>(pool) * freeShare);
    return {{text("shared pool"), text("free memory"), number(freeBytes)},
            {text("shared pool"), text("sql area"), number((pool - freeBytes) * 45 / 100)},
            {text("shared pool"), text("library cache"), number((pool - freeBytes) * 25 / 100)},
            {text("shared pool"), text("row cache"), number((pool - freeBytes) * 10 / 100)},
            {text("shared pool"), text("KGH: NO ACCESS"), number((pool - freeBytes) * 20 / 100)},
            {text("large pool"), text("free memory"), number(16 * megabyte)},
            {text("java pool"), text("free memory"), number(24 * megabyte)},
            {text(""), text("buffer_cache"), number(bufferCacheBytes(state))},
            {text(""), text("log_buffer"), number(7 * megabyte)},
            {text(""), text("fixed_sga"), number(1262000)}};
}

std::vector<Row> libraryCache(const InstanceState& state) {
    std::vector<Row> rows;
    for (const NamedRates& ns : libraryNamespaces()) {
        const std::int64_t gets = state.count(ns.rates, "lib:" + ns.name);
        // Get hits miss one in 25 and pin hits one in 60. Pins are three per get, reloads one per
        // 4000 pins and invalidations one per 20000. ratio keeps both hit ratios at 1.0 for a
        // namespace with no gets.
        const std::int64_t gethits = gets - gets / 25;
        const std::int64_t pins = gets * 3;
        const std::int64_t pinhits = pins - pins / 60;
        rows.push_back({text(ns.name), number(gets), number(gethits), real(ratio(gethits, gets)), number(pins), number(pinhits),
                        real(ratio(pinhits, pins)), number(pins / 4000), number(pins / 20000), number(0), number(0), number(0),
                        number(0), number(0)});
    }
    return rows;
}

std::vector<Row> rowCache(const InstanceState& state) {
    std::vector<Row> rows;
    int cache = 0;
    for (const NamedRates& parameter : rowCacheParameters()) {
        const std::int64_t gets = state.count(parameter.rates, "row:" + parameter.name);
        // Entries are 200 plus a per-parameter model spread up to 3000, with 90% in use. Get
        // misses are one per 300 gets, and modifications and flushes one per 5000.
        const std::int64_t entries = 200 + static_cast<std::int64_t>(state.model().spread(parameter.name, 0, 3000));
        rows.push_back({number(cache++), text("PARENT"), number(0), text(parameter.name), number(entries), number(entries * 9 / 10),
                        number(0), number(gets), number(gets / 300), number(0), number(0), number(0), number(gets / 5000),
                        number(gets / 5000), number(0), number(0), number(0)});
    }
    return rows;
}

std::vector<Row> pgastat(const InstanceState& state) {
    const std::int64_t target = pgaTargetBytes(state);
    const std::int64_t inUse = state.statistic("session pga memory");
    const std::int64_t processed = workareaBytesProcessed(state);
    const std::int64_t extra = workareaExtraBytes(state);
    // The auto target is 80% and maximum allocation 90% of the target, and allocated is 1.3 times
    // in-use. The hit percentage keeps two decimals: 900 processed with 100 extra gives 90, and no
    // bytes at all gives 100.
    return {{text("aggregate PGA target parameter"), real(static_cast<double>(target)), text("bytes")},
            {text("aggregate PGA auto target"), real(static_cast<double>(target) * 0.8), text("bytes")},
            {text("total PGA inuse"), real(static_cast<double>(inUse)), text("bytes")},
            {text("total PGA allocated"), real(static_cast<double>(inUse) * 1.3), text("bytes")},
            {text("maximum PGA allocated"), real(static_cast<double>(target) * 0.9), text("bytes")},
            {text("over allocation count"), real(0), text("")},
            {text("bytes processed"), real(static_cast<double>(processed)), text("bytes")},
            {text("extra bytes read/written"), real(static_cast<double>(extra)), text("bytes")},
            {text("cache hit percentage"), real(std::round(ratio(processed, processed + extra) * 10000) / 100), text("percent")}};
}

std::vector<Row> bufferPoolStatistics(const InstanceState& state) {
    // One DEFAULT pool of 8192-byte buffers, 90% on the replacement list and 10% on the write
    // list; SUM_WRITE and PHYSICAL_WRITES both read "physical writes".
    const std::int64_t buffers = bufferCacheBytes(state) / 8192;
    return {{number(3), text("DEFAULT"), number(8192), number(buffers), number(buffers * 9 / 10), number(buffers / 10), number(buffers),
             number(state.statistic("free buffer requested")), number(state.statistic("physical writes")), number(0), number(0), number(0),
             number(state.eventWaits("buffer busy waits")), number(state.statistic("free buffer inspected")),
             number(state.statistic("dirty buffers inspected")), number(state.statistic("db block changes")),
             number(state.statistic(stat::dbBlockGets)), number(state.statistic(stat::consistentGets)),
             number(state.statistic(stat::physicalReads)), number(state.statistic("physical writes"))}};
}

std::vector<Row> resourceLimit(const InstanceState& state) {
    const std::int64_t sessions = state.statistic(stat::logonsCurrent);
    // The peak is 1.6 times current sessions plus 30; processes add 18 and sessions 22 to both
    // figures. The allocation and limit columns are text padded to ten characters.
    const auto peak = static_cast<std::int64_t>(static_cast<double>(sessions) * 1.6 + 30);
    return {{text("processes"), number(sessions + 18), number(peak + 18), text("       300"), text("       300")},
            {text("sessions"), number(sessions + 22), number(peak + 22), text("       335"), text("       335")},
            {text("enqueue_locks"), number(sessions / 2 + 12), number(peak), text("      4260"), text("      4260")},
            {text("transactions"), number(sessions / 5), number(peak / 3), text("       368"), text("UNLIMITED")},
            {text("max_rollback_segments"), number(11), number(11), text("       368"), text("     65535")}};
}

std::vector<Row> dbCacheAdvice(const InstanceState& state) {
    const std::int64_t cache = bufferCacheBytes(state) / megabyte;
    const std::int64_t reads = state.statistic(stat::physicalReads);
    std::vector<Row> rows;
    for (int step = 1; step <= 20; ++step) {
        const double factor = step / 10.0;
        // Reads fall logarithmically above factor 1 and rise linearly below it. Factor 2 gives
        // about 0.9168, 0.5 gives 1.45 and 0.1 gives 1.81, and the 20 rows cover factors 0.1 to
        // 2.0.
        const double readFactor = factor >= 1 ? 1 - 0.12 * std::log(factor) : 1 + 0.9 * (1 - factor);
        // BUFFERS_FOR_ESTIMATE counts 128 buffers per megabyte of the estimated size.
        rows.push_back({number(3), text("DEFAULT"), number(8192), text("ON"), number(static_cast<std::int64_t>(static_cast<double>(cache) * factor)),
                        real(factor), number(static_cast<std::int64_t>(static_cast<double>(cache) * factor * 128)),
                        real(std::round(readFactor * 10000) / 10000),
                        number(static_cast<std::int64_t>(static_cast<double>(reads) * readFactor))});
    }
    return rows;
}

}  // namespace

// PGASTAT and DB_CACHE_ADVICE carry Release::R901; the others give none.
void addMemoryTables(std::vector<DynamicTable>& tables) {
    tables.push_back({"SGA", "NAME VARCHAR2(20), VALUE NUMBER", sga});
    tables.push_back({"SGASTAT", "POOL VARCHAR2(12), NAME VARCHAR2(26), BYTES NUMBER", sgastat});
    tables.push_back({"LIBRARYCACHE",
                      "NAMESPACE VARCHAR2(15), GETS NUMBER, GETHITS NUMBER, GETHITRATIO NUMBER, PINS NUMBER, PINHITS NUMBER, "
                      "PINHITRATIO NUMBER, RELOADS NUMBER, INVALIDATIONS NUMBER, DLM_LOCK_REQUESTS NUMBER, DLM_PIN_REQUESTS NUMBER, "
                      "DLM_PIN_RELEASES NUMBER, DLM_INVALIDATION_REQUESTS NUMBER, DLM_INVALIDATIONS NUMBER",
                      libraryCache});
    tables.push_back({"ROWCACHE",
                      "CACHE# NUMBER, TYPE VARCHAR2(11), SUBORDINATE# NUMBER, PARAMETER VARCHAR2(32), COUNT NUMBER, USAGE NUMBER, "
                      "FIXED NUMBER, GETS NUMBER, GETMISSES NUMBER, SCANS NUMBER, SCANMISSES NUMBER, SCANCOMPLETES NUMBER, "
                      "MODIFICATIONS NUMBER, FLUSHES NUMBER, DLM_REQUESTS NUMBER, DLM_CONFLICTS NUMBER, DLM_RELEASES NUMBER",
                      rowCache});
    tables.push_back({"PGASTAT", "NAME VARCHAR2(64), VALUE NUMBER, UNIT VARCHAR2(12)", pgastat, Release::R901});
    tables.push_back({"BUFFER_POOL_STATISTICS",
                      "ID NUMBER, NAME VARCHAR2(20), BLOCK_SIZE NUMBER, SET_MSIZE NUMBER, CNUM_REPL NUMBER, CNUM_WRITE NUMBER, "
                      "CNUM_SET NUMBER, BUF_GOT NUMBER, SUM_WRITE NUMBER, SUM_SCAN NUMBER, FREE_BUFFER_WAIT NUMBER, "
                      "WRITE_COMPLETE_WAIT NUMBER, BUFFER_BUSY_WAIT NUMBER, FREE_BUFFER_INSPECTED NUMBER, "
                      "DIRTY_BUFFERS_INSPECTED NUMBER, DB_BLOCK_CHANGE NUMBER, DB_BLOCK_GETS NUMBER, CONSISTENT_GETS NUMBER, "
                      "PHYSICAL_READS NUMBER, PHYSICAL_WRITES NUMBER",
                      bufferPoolStatistics});
    tables.push_back({"RESOURCE_LIMIT",
                      "RESOURCE_NAME VARCHAR2(30), CURRENT_UTILIZATION NUMBER, MAX_UTILIZATION NUMBER, "
                      "INITIAL_ALLOCATION VARCHAR2(10), LIMIT_VALUE VARCHAR2(10)",
                      resourceLimit});
    tables.push_back({"DB_CACHE_ADVICE",
                      "ID NUMBER, NAME VARCHAR2(20), BLOCK_SIZE NUMBER, ADVICE_STATUS VARCHAR2(3), SIZE_FOR_ESTIMATE NUMBER, "
                      "SIZE_FACTOR NUMBER, BUFFERS_FOR_ESTIMATE NUMBER, ESTD_PHYSICAL_READ_FACTOR NUMBER, ESTD_PHYSICAL_READS NUMBER",
                      dbCacheAdvice, Release::R901});
}

}  // namespace orx::engine::workload
