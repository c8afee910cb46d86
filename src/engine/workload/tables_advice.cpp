/*
 * Builds the advisory views from current sizes and counters. The pool and PGA advisors estimate
 * figures at a range of size factors, and their factor-1 row reproduces the current figures.
 * Shared and Java pool advice share libraryCacheAdvice and poolAdviceColumns, differing only in
 * the PoolFigures passed and the column prefix. The workarea histogram spreads execution counts
 * over size buckets. Sizes come from the memory_sizes functions also used by the memory views.
 */
#include "engine/workload/dynamic_table.h"
#include "engine/workload/memory_sizes.h"

#include <cmath>

namespace orx::engine::workload {
namespace {

// Rounds to the nearest multiple of unit: rounded(1.23456, 0.0001) is 1.2346.
double rounded(double value, double unit) { return std::round(value / unit) * unit; }

// What the library cache gains or loses if its pool had `factor` times its size: more memory
// keeps more objects, saving reloads with diminishing returns.
struct PoolFigures {
    // Filled in brace order; sharedPoolAdvice makes the cache a quarter of the pool, with 60
    // objects per megabyte of pool.
    std::int64_t poolMegabytes, cacheMegabytes, objects, hits;
    double savedSeconds, loadSeconds;
};

std::vector<Row> libraryCacheAdvice(const PoolFigures& pool) {
    std::vector<Row> rows;
    // Steps 5 to 20 give 16 rows at factors 0.5 to 2.0.
    for (int step = 5; step <= 20; ++step) {
        const double factor = step / 10.0;
        // Both factors equal 1 at factor 1. At 2.0, time saved rises to 1.01 and load time falls
        // to 0.85; at 0.5 they become 0.96 and 2.0.
        const double savedFactor = factor >= 1 ? 1 + 0.01 * std::log2(factor) : 1 - 0.08 * (1 - factor);
        const double loadFactor = factor >= 1 ? 1 - 0.3 * (1 - 1 / factor) : 1 + 2 * (1 - factor);
        const auto scaledCount = [&](std::int64_t count, double by) { return number(static_cast<std::int64_t>(static_cast<double>(count) * by)); };
        rows.push_back({number(static_cast<std::int64_t>(std::llround(static_cast<double>(pool.poolMegabytes) * factor))), real(factor),
                        scaledCount(pool.cacheMegabytes, factor), scaledCount(pool.objects, factor),
                        number(static_cast<std::int64_t>(pool.savedSeconds * savedFactor)), real(rounded(savedFactor, 0.0001)),
                        number(static_cast<std::int64_t>(pool.loadSeconds * loadFactor)), real(rounded(loadFactor, 0.0001)),
                        scaledCount(pool.hits, savedFactor)});
    }
    return rows;
}

std::vector<Row> sharedPoolAdvice(const InstanceState& state) {
    const std::int64_t pool = sharedPoolBytes(state) / megabyte;
    const std::int64_t parses = state.statistic(stat::parseTotal);
    return libraryCacheAdvice({pool, pool / 4, pool * 60, parses * 3, static_cast<double>(parses) / 40,
                               static_cast<double>(state.statistic(stat::parseHard)) / 500});
}

std::vector<Row> javaPoolAdvice(const InstanceState& state) {
    const std::int64_t calls = state.statistic("execute count") / 2000;
    // The Java pool is a fixed 24 MB with 2 MB of cache and 180 objects, its activity derived from
    // execute count.
    return libraryCacheAdvice({24, 2, 180, calls, static_cast<double>(calls) / 400, static_cast<double>(calls) / 4000});
}

std::vector<Row> pgaTargetAdvice(const InstanceState& state) {
    const std::int64_t target = pgaTargetBytes(state);
    const auto processed = static_cast<double>(workareaBytesProcessed(state));
    const auto extra = static_cast<double>(workareaExtraBytes(state));
    std::vector<Row> rows;
    // At or above factor 1, extra bytes shrink with the square of the factor; below it they grow
    // threefold per unit of 1/factor - 1. Factor 2 gives a quarter of the current extra, 0.5 four
    // times and 0.125 twenty-two times.
    for (const double factor : {0.125, 0.25, 0.5, 0.75, 1.0, 1.2, 1.4, 1.6, 1.8, 2.0, 3.0, 4.0, 6.0, 8.0}) {
        // A smaller target spills more work areas to temp; a larger one keeps more of them in memory.
        const double estimatedExtra = factor >= 1 ? extra / (factor * factor) : extra * (1 + 3 * (1 / factor - 1));
        // With no bytes at all the hit percentage is 100, which avoids dividing by zero; 900
        // processed with 100 extra gives 90.
        const double hit = processed + estimatedExtra == 0 ? 100 : std::round(processed / (processed + estimatedExtra) * 100);
        // Only the 0.125 and 0.25 rows report over-allocations.
        const std::int64_t overallocations = factor < 0.5 ? state.statistic(stat::logonsCurrent) / 4 : 0;
        rows.push_back({number(static_cast<std::int64_t>(static_cast<double>(target) * factor)), real(factor), text("ON"), real(processed),
                        number(static_cast<std::int64_t>((processed + estimatedExtra) / 52428800)), real(std::floor(estimatedExtra)), real(hit),
                        number(overallocations)});
    }
    return rows;
}

// Work area executions by optimal size, in power-of-two buckets from 2K to 2G: most sorts are
// small and run in memory; the large ones are the ones that need one or more passes.
std::vector<Row> sqlWorkareaHistogram(const InstanceState& state) {
    constexpr int buckets = 21;
    const auto optimal = static_cast<double>(state.statistic("workarea executions - optimal"));
    const auto onepass = static_cast<double>(state.statistic("workarea executions - onepass"));
    const auto multipass = static_cast<double>(state.statistic("workarea executions - multipass"));
    std::vector<double> weights;
    double total = 0;
    // Bell-shaped weights centred on bucket 6, normalised by their total so in-memory counts add
    // up to at most the optimal executions.
    for (int k = 0; k < buckets; ++k) total += weights.emplace_back(std::exp(-(k - 6.0) * (k - 6.0) / 10));
    std::vector<Row> rows;
    for (int k = 0; k < buckets; ++k) {
        const auto inMemory = static_cast<std::int64_t>(optimal * weights[static_cast<std::size_t>(k)] / total);
        // One-pass counts start at bucket 12 with weights 1 to 9, summing to the divisor 45.
        // Multi-pass counts start at 16 with weights 1 to 5, summing to 15. Each column therefore
        // adds up to its statistic, less truncation.
        const auto onePass = k >= 12 ? static_cast<std::int64_t>(onepass * (k - 11) / 45.0) : 0;
        const auto multiPass = k >= 16 ? static_cast<std::int64_t>(multipass * (k - 15) / 15.0) : 0;
        // Bucket k spans 1024<<k to (2048<<k)-1, except that bucket 0 starts at 0: bucket 0 is 0
        // to 2047, bucket 1 is 2048 to 4095.
        const std::int64_t low = k == 0 ? 0 : std::int64_t{1024} << k;
        rows.push_back({number(low), number((std::int64_t{2048} << k) - 1), number(inMemory), number(onePass), number(multiPass),
                        number(inMemory + onePass + multiPass)});
    }
    return rows;
}

std::string poolAdviceColumns(const std::string& pool) {
    // The prefix names the two size columns; the rest follow libraryCacheAdvice's row order.
    return pool + "_SIZE_FOR_ESTIMATE NUMBER, " + pool +
           "_SIZE_FACTOR NUMBER, ESTD_LC_SIZE NUMBER, ESTD_LC_MEMORY_OBJECTS NUMBER, ESTD_LC_TIME_SAVED NUMBER, "
           "ESTD_LC_TIME_SAVED_FACTOR NUMBER, ESTD_LC_LOAD_TIME NUMBER, ESTD_LC_LOAD_TIME_FACTOR NUMBER, ESTD_LC_MEMORY_OBJECT_HITS NUMBER";
}

}  // namespace

void addAdviceTables(std::vector<DynamicTable>& tables) {
    tables.push_back({"SHARED_POOL_ADVICE", poolAdviceColumns("SHARED_POOL"), sharedPoolAdvice, Release::R920});
    tables.push_back({"JAVA_POOL_ADVICE", poolAdviceColumns("JAVA_POOL"), javaPoolAdvice, Release::R101});
    tables.push_back({"PGA_TARGET_ADVICE",
                      "PGA_TARGET_FOR_ESTIMATE NUMBER, PGA_TARGET_FACTOR NUMBER, ADVICE_STATUS VARCHAR2(3), BYTES_PROCESSED NUMBER, "
                      "ESTD_TIME NUMBER, ESTD_EXTRA_BYTES_RW NUMBER, ESTD_PGA_CACHE_HIT_PERCENTAGE NUMBER, ESTD_OVERALLOC_COUNT NUMBER",
                      pgaTargetAdvice, Release::R920});
    tables.push_back({"SQL_WORKAREA_HISTOGRAM",
                      "LOW_OPTIMAL_SIZE NUMBER, HIGH_OPTIMAL_SIZE NUMBER, OPTIMAL_EXECUTIONS NUMBER, ONEPASS_EXECUTIONS NUMBER, "
                      "MULTIPASSES_EXECUTIONS NUMBER, TOTAL_EXECUTIONS NUMBER",
                      sqlWorkareaHistogram, Release::R920});
}

}  // namespace orx::engine::workload
