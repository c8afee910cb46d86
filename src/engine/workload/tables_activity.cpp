/*
 * Builds the activity views as DynamicTable entries. Each row function reads an InstanceState
 * (statistics, event figures, time and CPU counters) and returns rows in the column order
 * registered for it in addActivityTables. Identifiers come from names through idOf, so the same
 * name yields the same id in every view, and wait classes are numbered by their place in a fixed
 * list. Many figures are derived from others by fixed ratios rather than read directly.
 */
#include "engine/workload/dynamic_table.h"

#include <cmath>

namespace orx::engine::workload {
// std::hash masked to 31 bits, so ids are non-negative and equal for equal names within one
// standard library; distinct names may collide.
std::int64_t idOf(const std::string& name) { return static_cast<std::int64_t>(std::hash<std::string>{}(name) & 0x7fffffff); }

namespace {

int waitClassNumber(const std::string& waitClass) {
    static const std::vector<std::string> classes = {"Other", "Application", "Configuration", "Administrative", "Concurrency",
                                                     "Commit", "Idle", "Network", "User I/O", "System I/O"};
    for (std::size_t i = 0; i < classes.size(); ++i)
        if (classes[i] == waitClass) return static_cast<int>(i);
    // Unknown classes fall back to 0, the same number as "Other".
    return 0;
}

std::vector<Row> sysstat(const InstanceState& state) {
    std::vector<Row> rows;
    for (const StatisticDefinition& d : statistics())
        rows.push_back({number(d.number), text(d.name), number(d.statClass), number(state.statistic(d.name)), number(idOf(d.name))});
    return rows;
}

std::vector<Row> statname(const InstanceState&) {
    std::vector<Row> rows;
    for (const StatisticDefinition& d : statistics())
        rows.push_back({number(d.number), text(d.name), number(d.statClass), number(idOf(d.name))});
    return rows;
}

std::vector<Row> systemEvent(const InstanceState& state) {
    std::vector<Row> rows;
    for (const EventFigures& f : state.events()) {
        // Events with no waits are left out, which also keeps the average wait below from dividing
        // by zero.
        if (f.waits == 0) continue;
        const auto& d = *f.definition;
        // Microseconds divided by 10000 give centiseconds, e.g. 2500000 micros over 50 waits gives
        // TIME_WAITED 250 and AVERAGE_WAIT 5.
        const double centis = static_cast<double>(f.timeWaitedMicros) / 10000;
        rows.push_back({text(d.name), number(f.waits), number(f.timeouts), number(static_cast<std::int64_t>(centis)),
                        real(std::round(centis / static_cast<double>(f.waits) * 100) / 100), number(f.timeWaitedMicros),
                        number(idOf(d.name)), number(idOf(d.waitClass)), number(waitClassNumber(d.waitClass)), text(d.waitClass)});
    }
    return rows;
}

std::vector<Row> eventName(const InstanceState&) {
    std::vector<Row> rows;
    for (const EventDefinition& d : events())
        rows.push_back({number(d.number), number(idOf(d.name)), text(d.name), text("file#"), text("block#"), text("blocks"),
                        number(idOf(d.waitClass)), number(waitClassNumber(d.waitClass)), text(d.waitClass)});
    return rows;
}

std::vector<Row> waitstat(const InstanceState& state) {
    std::vector<Row> rows;
    for (const NamedRates& blockClass : waitClasses()) {
        const std::int64_t count = state.bufferBusyWaits(blockClass);
        // TIME is nine tenths of COUNT, truncated: 25 waits give 22.
        rows.push_back({text(blockClass.name), number(count), number(count * 9 / 10)});
    }
    return rows;
}

std::vector<Row> enqueueStat(const InstanceState& state) {
    std::vector<Row> rows;
    for (const NamedRates& type : enqueueTypes()) {
        const std::int64_t requests = state.count(type.rates, "enq:" + type.name);
        // Only TX takes its waits from the "enqueue waits" statistic; other types assume one wait
        // per 900 requests. Cumulative wait time is 380 per TX wait or 4 per other wait, and every
        // request counts as successful, so FAILED_REQ# is 0.
        const std::int64_t waits = type.name == "TX" ? state.statistic("enqueue waits") : requests / 900;
        rows.push_back({number(state.identity().instanceNumber), text(type.name), number(requests), number(waits), number(requests),
                        number(0), number(waits * (type.name == "TX" ? 380 : 4))});
    }
    return rows;
}

std::vector<Row> sysTimeModel(const InstanceState& state) {
    const std::int64_t dbTime = state.dbTimeMicros();
    // The parse statistic is multiplied by 10000 to share the scale of the microsecond figures.
    // SQL execute time is what DB time leaves after parsing, hard parse is a quarter of parsing,
    // and PL/SQL is a thirtieth of DB time.
    const std::int64_t parse = state.statistic("parse time elapsed") * 10000;
    const std::int64_t background = state.backgroundCpuMicros();
    const std::vector<std::pair<std::string, std::int64_t>> figures = {
        {"DB time", dbTime},
        {"DB CPU", state.dbCpuMicros()},
        {"sql execute elapsed time", dbTime - parse},
        {"parse time elapsed", parse},
        {"hard parse elapsed time", parse / 4},
        {"PL/SQL execution elapsed time", dbTime / 30},
        {"connection management call elapsed time", state.statistic("logons cumulative") * 2500},
        {"background cpu time", background},
        {"background elapsed time", background * 3},
    };
    std::vector<Row> rows;
    for (const auto& [name, value] : figures) rows.push_back({number(idOf(name)), text(name), number(value)});
    return rows;
}

std::vector<Row> osstat(const InstanceState& state) {
    const int cpus = state.cpuCount();
    // Capacity is elapsed seconds times 100 times the CPU count. Busy is total CPU micros in
    // hundredths of a second, raised by 30% and capped at capacity so IDLE_TIME stays
    // non-negative. E.g. 2 CPUs over 600 s give 120000; 500000000 CPU micros give 65000 busy,
    // 55000 idle, 52000 user and 13000 sys.
    const auto capacity = static_cast<std::int64_t>(state.work().elapsedSeconds * 100 * cpus);
    const std::int64_t busy = std::min(capacity, (state.dbCpuMicros() + state.backgroundCpuMicros()) / 10000 * 13 / 10);
    const std::int64_t user = busy * 4 / 5;
    const std::vector<std::tuple<std::string, double, bool>> figures = {
        {"NUM_CPUS", cpus, false},
        {"IDLE_TIME", static_cast<double>(capacity - busy), true},
        {"BUSY_TIME", static_cast<double>(busy), true},
        {"USER_TIME", static_cast<double>(user), true},
        {"SYS_TIME", static_cast<double>(busy - user), true},
        {"IOWAIT_TIME", static_cast<double>(state.statistic(stat::physicalReads) / 20), true},
        {"LOAD", std::round(state.currentLoad() * cpus * 40) / 100, false},
        {"PHYSICAL_MEMORY_BYTES", static_cast<double>(cpus) * 4294967296.0, false},
    };
    std::vector<Row> rows;
    int id = 0;
    // OSSTAT_ID is the figure's position in the list above; COMMENTS is always empty.
    for (const auto& [name, value, cumulative] : figures)
        rows.push_back({text(name), real(value), number(id++), text(""), text(cumulative ? "YES" : "NO")});
    return rows;
}

// Waits spread over power-of-two buckets around the event's mean.
std::vector<Row> eventHistogram(const InstanceState& state) {
    std::vector<Row> rows;
    for (const EventFigures& f : state.events()) {
        if (f.waits == 0) continue;
        const double mean = f.definition->averageMillis;
        std::int64_t left = f.waits;
        // Buckets run 1, 2, 4 up to 4096, stopping once no waits are left. Buckets below the mean
        // take 15% of what remains, those at or above it 60%, and bucket 4096 takes the rest, so
        // counts sum to the waits. E.g. mean 3 with 1000 waits gives 150, 127, 433 and 174 in
        // buckets 1, 2, 4 and 8.
        for (std::int64_t bucket = 1; bucket <= 4096 && left > 0; bucket *= 2) {
            const double share = bucket >= 4096 ? 1.0 : (static_cast<double>(bucket) >= mean ? 0.6 : 0.15);
            const auto count = bucket >= 4096 ? left : static_cast<std::int64_t>(static_cast<double>(left) * share);
            rows.push_back({number(f.definition->number), text(f.definition->name), number(bucket), number(count)});
            left -= count;
        }
    }
    return rows;
}

}  // namespace

// The last three tables carry Release::R101 as a fourth field; the others give none.
void addActivityTables(std::vector<DynamicTable>& tables) {
    tables.push_back({"SYSSTAT", "STATISTIC# NUMBER, NAME VARCHAR2(64), CLASS NUMBER, VALUE NUMBER, STAT_ID NUMBER", sysstat});
    tables.push_back({"STATNAME", "STATISTIC# NUMBER, NAME VARCHAR2(64), CLASS NUMBER, STAT_ID NUMBER", statname});
    tables.push_back({"SYSTEM_EVENT",
                      "EVENT VARCHAR2(64), TOTAL_WAITS NUMBER, TOTAL_TIMEOUTS NUMBER, TIME_WAITED NUMBER, AVERAGE_WAIT NUMBER, "
                      "TIME_WAITED_MICRO NUMBER, EVENT_ID NUMBER, WAIT_CLASS_ID NUMBER, WAIT_CLASS# NUMBER, WAIT_CLASS VARCHAR2(64)",
                      systemEvent});
    tables.push_back({"EVENT_NAME",
                      "EVENT# NUMBER, EVENT_ID NUMBER, NAME VARCHAR2(64), PARAMETER1 VARCHAR2(64), PARAMETER2 VARCHAR2(64), "
                      "PARAMETER3 VARCHAR2(64), WAIT_CLASS_ID NUMBER, WAIT_CLASS# NUMBER, WAIT_CLASS VARCHAR2(64)",
                      eventName});
    tables.push_back({"WAITSTAT", "CLASS VARCHAR2(18), COUNT NUMBER, TIME NUMBER", waitstat});
    tables.push_back({"ENQUEUE_STAT",
                      "INST_ID NUMBER, EQ_TYPE VARCHAR2(2), TOTAL_REQ# NUMBER, TOTAL_WAIT# NUMBER, SUCC_REQ# NUMBER, "
                      "FAILED_REQ# NUMBER, CUM_WAIT_TIME NUMBER",
                      enqueueStat});
    tables.push_back({"SYS_TIME_MODEL", "STAT_ID NUMBER, STAT_NAME VARCHAR2(64), VALUE NUMBER", sysTimeModel, Release::R101});
    tables.push_back({"OSSTAT", "STAT_NAME VARCHAR2(64), VALUE NUMBER, OSSTAT_ID NUMBER, COMMENTS VARCHAR2(64), CUMULATIVE VARCHAR2(3)",
                      osstat, Release::R101});
    tables.push_back({"EVENT_HISTOGRAM", "EVENT# NUMBER, EVENT VARCHAR2(64), WAIT_TIME_MILLI NUMBER, WAIT_COUNT NUMBER", eventHistogram,
                      Release::R101});
}

}  // namespace orx::engine::workload
