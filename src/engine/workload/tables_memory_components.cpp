/*
 * Builds three tables that describe instance memory: memory per process by category, the history
 * of resizes between the shared pool and the buffer cache, and the current size of each component.
 * Each process figure comes from the model's spread, keyed by pid and category. resizeOperations
 * is the one source for both MEMORY_RESIZE_OPS and the MIN_SIZE, MAX_SIZE and OPER columns of
 * MEMORY_DYNAMIC_COMPONENTS, so the two tables agree. memoryDynamicComponents moves one granule
 * from the pool to the cache while batch load is present, which matches the effect of the latest
 * operation. addMemoryComponentTables registers the three builders with their column lists and
 * releases.
 */
#include "engine/workload/dynamic_table.h"
#include "engine/workload/memory_sizes.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace orx::engine::workload {
namespace {

// Each resize moves exactly this amount between the shared pool and the buffer cache, and every
// component row reports it as GRANULE_SIZE.
constexpr std::int64_t granule = 16 * megabyte;
constexpr double hoursPerDay = 24;
// Pids 2 through 19 count as background processes and get no SQL work area. Foreground pids follow
// them, one for each current logon.
constexpr int backgroundProcesses = 18;
// Resize history goes back this many days from now and is clipped at the startup.
constexpr int resizeHistoryDays = 7;

// Each process's memory by category; a server's SQL work areas grow with the sorting it does.
std::vector<Row> processMemory(const InstanceState& state) {
    // With 30 current logons this gives 48 processes, using pids 2 through 49.
    const std::int64_t processes = backgroundProcesses + state.statistic(stat::logonsCurrent);
    // The floor of 1 keeps the division defined. The instance's in-memory sort count is shared
    // evenly among all processes, background ones included.
    const double sortsPerProcess = static_cast<double>(state.statistic("sorts (memory)")) / static_cast<double>(std::max<std::int64_t>(processes, 1));
    std::vector<Row> rows;
    for (std::int64_t pid = 2; pid < processes + 2; ++pid) {
        const bool background = pid < backgroundProcesses + 2;
        const std::string key = "process" + std::to_string(pid);
        // The spread value is truncated to whole kilobytes and then scaled to bytes. Each pid and
        // category pair has its own key, so the categories vary independently.
        const auto kilobytes = [&](const std::string& category, double low, double high) {
            return static_cast<std::int64_t>(state.model().spread(key + category, low, high)) * 1024;
        };
        // The sort term is capped at 4000 sorts, which adds at most 1,024,000 bytes. With 10 sorts
        // per process it adds 2560 bytes on top of a base of 40 to 400 KB.
        const std::int64_t sql = background ? 0 : kilobytes("sql", 40, 400) + static_cast<std::int64_t>(std::min(sortsPerProcess, 4000.0)) * 256;
        const std::int64_t plsql = background ? kilobytes("plsql", 0, 8) : kilobytes("plsql", 20, 600);
        const std::int64_t other = kilobytes("other", 300, 2400);
        // The truncated spread of 0 to 4 times 64 KB gives a multiple of 64 KB. A result of 0
        // means no Freeable row.
        const std::int64_t freeable = kilobytes("freeable", 0, 4) * 64;
        // SERIAL# falls in 1..9000. It is hashed from the same key as the figures, so every row of
        // a process shares it.
        const auto serial = number(1 + static_cast<std::int64_t>(state.model().hash(key) % 9000));
        // USED and MAX_ALLOCATED are fixed fractions of the allocation. An SQL allocation of
        // 100000 gives 75000 used and 200000 max.
        rows.push_back({number(pid), serial, text("SQL"), number(sql), number(sql * 3 / 4), number(sql * 2)});
        rows.push_back({number(pid), serial, text("PL/SQL"), number(plsql), number(plsql * 9 / 10), number(plsql * 3 / 2)});
        // Other has a null USED and a max of 1.2 times the allocation.
        rows.push_back({number(pid), serial, text("Other"), number(other), Value(), number(other + other / 5)});
        // Freeable memory is reported with USED 0 and a null MAX_ALLOCATED.
        if (freeable > 0) rows.push_back({number(pid), serial, text("Freeable"), number(freeable), number(0), Value()});
    }
    return rows;
}

// The sizes are in bytes. start is in the same day units as state.now(), so a fraction of 1/24 is
// one hour.
struct ResizeOperation {
    std::string component, type;
    std::int64_t initial, final;
    double start;
};

// Automatic memory management lends the buffer cache a granule of the shared pool for the nightly
// batch window and gives it back when the batch is done.
std::vector<ResizeOperation> resizeOperations(const InstanceState& state) {
    const std::int64_t cache = bufferCacheBytes(state);
    const std::int64_t pool = sharedPoolBytes(state);
    const double startup = state.identity().startupTime;
    std::vector<ResizeOperation> operations;
    // Scanning starts at the whole day that contains the later of the startup and now minus seven
    // days, and ends today. Only hours 1 to 6 of each day are checked.
    for (double day = std::floor(std::max(startup, state.now() - resizeHistoryDays)); day <= state.now(); ++day)
        for (int hour = 1; hour < 7; ++hour) {
            // Each check falls 0.02 hour, or 72 seconds, after the hour starts.
            const double at = day + (hour + 0.02) / hoursPerDay;
            const bool batchNow = state.model().load(at)[Channel::Batch] > 0;
            // An operation pair is produced only where batch load differs from one hour earlier. A
            // start of batch shrinks the pool and grows the cache, and an end of batch reverses
            // both.
            const bool batchBefore = state.model().load(at - 1 / hoursPerDay)[Channel::Batch] > 0;
            // Times before the startup or after now are skipped even inside the scanned days.
            if (at <= startup || at > state.now() || batchNow == batchBefore) continue;
            const std::string poolType = batchNow ? "SHRINK" : "GROW", cacheType = batchNow ? "GROW" : "SHRINK";
            // With a 200 MB pool at the start of batch, this records SHRINK from 200 MB to 184 MB.
            // At the end of batch it records GROW from 184 MB back to 200 MB.
            operations.push_back({"shared pool", poolType, batchNow ? pool : pool - granule, batchNow ? pool - granule : pool, at});
            operations.push_back({"DEFAULT buffer cache", cacheType, batchNow ? cache : cache + granule, batchNow ? cache + granule : cache, at});
        }
    return operations;
}

// Every operation lasts two seconds, so END_TIME is its start plus 2/86400 of a day.
Value endOf(const ResizeOperation& operation) { return date(operation.start + 2.0 / 86400); }

// One row per operation. TARGET_SIZE and FINAL_SIZE both hold the final size. The parameter column
// is shared_pool_size for the pool and db_cache_size for the cache.
std::vector<Row> memoryResizeOps(const InstanceState& state) {
    std::vector<Row> rows;
    for (const ResizeOperation& op : resizeOperations(state))
        rows.push_back({text(op.component), text(op.type), text("DEFERRED"),
                        text(op.component == "shared pool" ? "shared_pool_size" : "db_cache_size"), number(op.initial), number(op.final),
                        number(op.final), text("COMPLETE"), date(op.start), endOf(op)});
    return rows;
}

// A component's MIN_SIZE, MAX_SIZE and, after USER_SPECIFIED_SIZE, OPER_COUNT, LAST_OPER_TYPE,
// LAST_OPER_MODE and LAST_OPER_TIME, from its resize operations since the startup.
Row componentRow(const std::vector<ResizeOperation>& operations, const std::string& component, std::int64_t size, std::int64_t specified) {
    // low and high start at the current size, so a component without operations reports MIN_SIZE =
    // MAX_SIZE = CURRENT_SIZE.
    std::int64_t low = size, high = size, count = 0;
    const ResizeOperation* last = nullptr;
    for (const ResizeOperation& op : operations) {
        if (op.component != component) continue;
        low = std::min({low, op.initial, op.final});
        high = std::max({high, op.initial, op.final});
        ++count;
        // Operations are appended in time order, so last ends up pointing at the latest matching
        // operation in the vector.
        last = &op;
    }
    Row row{text(component), number(size), number(low), number(high), number(specified), number(count)};
    // A component that was never resized is reported as STATIC, with a null mode and a null time.
    if (last == nullptr)
        row.insert(row.end(), {text("STATIC"), Value(), Value()});
    else
        row.insert(row.end(), {text(last->type), text("DEFERRED"), endOf(*last)});
    // GRANULE_SIZE goes last, to match the registered column order.
    row.push_back(number(granule));
    return row;
}

std::vector<Row> memoryDynamicComponents(const InstanceState& state) {
    const auto operations = resizeOperations(state);
    const std::int64_t cache = bufferCacheBytes(state);
    const std::int64_t pool = sharedPoolBytes(state);
    const std::int64_t pga = pgaTargetBytes(state);
    // Batch load at this moment decides whether the pool and cache are shown as shifted by a
    // granule, matching the operation that resizeOperations last recorded.
    const bool batch = state.model().load(state.now())[Channel::Batch] > 0;
    // The third element is USER_SPECIFIED_SIZE, and only PGA Target sets it. SGA Target adds 40 MB
    // to the pool and the cache and needs no batch adjustment, because the granule only moves
    // between those two.
    const std::vector<std::tuple<std::string, std::int64_t, std::int64_t>> components = {
        {"shared pool", batch ? pool - granule : pool, 0},
        {"large pool", 16 * megabyte, 0},
        {"java pool", 24 * megabyte, 0},
        {"streams pool", 0, 0},
        {"SGA Target", cache + pool + 40 * megabyte, 0},
        {"DEFAULT buffer cache", batch ? cache + granule : cache, 0},
        {"KEEP buffer cache", 0, 0},
        {"RECYCLE buffer cache", 0, 0},
        {"ASM Buffer Cache", 0, 0},
        {"PGA Target", pga, pga},
    };
    std::vector<Row> rows;
    for (const auto& [name, size, specified] : components) rows.push_back(componentRow(operations, name, size, specified));
    return rows;
}

}  // namespace

// Each table is registered with its column list, its row builder and the release that gates it.
void addMemoryComponentTables(std::vector<DynamicTable>& tables) {
    tables.push_back({"PROCESS_MEMORY",
                      "PID NUMBER, SERIAL# NUMBER, CATEGORY VARCHAR2(15), ALLOCATED NUMBER, USED NUMBER, MAX_ALLOCATED NUMBER",
                      processMemory, Release::R102});
    tables.push_back({"MEMORY_DYNAMIC_COMPONENTS",
                      "COMPONENT VARCHAR2(64), CURRENT_SIZE NUMBER, MIN_SIZE NUMBER, MAX_SIZE NUMBER, USER_SPECIFIED_SIZE NUMBER, "
                      "OPER_COUNT NUMBER, LAST_OPER_TYPE VARCHAR2(13), LAST_OPER_MODE VARCHAR2(9), LAST_OPER_TIME DATE, GRANULE_SIZE NUMBER",
                      memoryDynamicComponents, Release::R111});
    tables.push_back({"MEMORY_RESIZE_OPS",
                      "COMPONENT VARCHAR2(64), OPER_TYPE VARCHAR2(13), OPER_MODE VARCHAR2(9), PARAMETER VARCHAR2(80), INITIAL_SIZE NUMBER, "
                      "TARGET_SIZE NUMBER, FINAL_SIZE NUMBER, STATUS VARCHAR2(9), START_TIME DATE, END_TIME DATE",
                      memoryResizeOps, Release::R111});
}

}  // namespace orx::engine::workload
