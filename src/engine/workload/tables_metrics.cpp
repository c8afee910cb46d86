/*
 * Serves a single metric group of ten per-second rates drawn from instance statistics. METRICGROUP
 * and METRICNAME list the fixed definitions. METRIC builds a second InstanceState at the start of
 * the window, then divides each statistic's increase by the window's length in seconds. All three
 * tables share systemGroup, so each metric id lines up with its group.
 */
#include "engine/workload/dynamic_table.h"

#include <cmath>

namespace orx::engine::workload {
namespace {

// The window is one minute, cut short when the instance started less than a minute ago.
constexpr double metricSeconds = 60;
constexpr int systemGroup = 2;

struct MetricDefinition {
    int id;
    std::string name;
    std::string unit;
    std::string statistic;  // per second of this statistic over the interval
};

const std::vector<MetricDefinition>& metricDefinitions() {
    // Built once. The vector's order sets the row order of both METRICNAME and METRIC.
    static const std::vector<MetricDefinition> all = {
        {2000, "Logical Reads Per Sec", "Reads Per Second", stat::logicalReads},
        {2001, "Physical Reads Per Sec", "Reads Per Second", stat::physicalReads},
        {2002, "User Commits Per Sec", "Commits Per Second", "user commits"},
        {2003, "Redo Generated Per Sec", "Bytes Per Second", "redo size"},
        {2004, "User Calls Per Sec", "Calls Per Second", "user calls"},
        {2005, "Executions Per Sec", "Executes Per Second", stat::executeCount},
        {2006, "Hard Parse Count Per Sec", "Parses Per Second", stat::parseHard},
        {2007, "Logons Per Sec", "Logons Per Second", "logons cumulative"},
        {2008, "CPU Usage Per Sec", "CentiSeconds Per Second", stat::cpuUsed},
        {2009, "Enqueue Waits Per Sec", "Waits Per Second", "enqueue waits"},
    };
    return all;
}

std::vector<Row> metricGroups(const InstanceState&) {
    return {{number(systemGroup), text("System Metrics Long Duration"), number(6000), number(60)}};
}

std::vector<Row> metricNames(const InstanceState&) {
    std::vector<Row> rows;
    for (const MetricDefinition& m : metricDefinitions())
        rows.push_back({number(systemGroup), text("System Metrics Long Duration"), number(m.id), text(m.name), text(m.unit)});
    return rows;
}

std::vector<Row> metrics(const InstanceState& state) {
    // Times are in days, so 60 seconds is 60/86400.
    const double begin = std::max(state.identity().startupTime, state.now() - metricSeconds / 86400);
    // The same identity evaluated at the start of the window supplies the baseline for each
    // statistic.
    const InstanceState before(state.identity(), begin);
    // The one-second floor avoids dividing by zero when the startup is now. An instance started 20
    // seconds ago gets a 20-second window.
    const double seconds = std::max(1.0, (state.now() - begin) * 86400);
    std::vector<Row> rows;
    for (const MetricDefinition& m : metricDefinitions()) {
        const double value = static_cast<double>(state.statistic(m.statistic) - before.statistic(m.statistic)) / seconds;
        // INTSIZE_CSEC is the window in centiseconds, so a full 60-second window gives 6000.
        rows.push_back({date(begin), date(state.now()), number(static_cast<std::int64_t>(seconds * 100)), number(systemGroup),
                        number(state.identity().instanceNumber), number(0), number(m.id), text(m.name),
                        real(std::round(value * 1000) / 1000), text(m.unit)});
    }
    return rows;
}

}  // namespace

void addMetricTables(std::vector<DynamicTable>& tables) {
    tables.push_back({"METRICGROUP", "GROUP_ID NUMBER, NAME VARCHAR2(64), INTERVAL_SIZE NUMBER, MAX_INTERVAL NUMBER", metricGroups,
                      Release::R101});
    tables.push_back({"METRICNAME", "GROUP_ID NUMBER, GROUP_NAME VARCHAR2(64), METRIC_ID NUMBER, METRIC_NAME VARCHAR2(64), METRIC_UNIT VARCHAR2(64)",
                      metricNames, Release::R101});
    tables.push_back({"METRIC",
                      "BEGIN_TIME DATE, END_TIME DATE, INTSIZE_CSEC NUMBER, GROUP_ID NUMBER, ENTITY_ID NUMBER, ENTITY_SEQUENCE NUMBER, "
                      "METRIC_ID NUMBER, METRIC_NAME VARCHAR2(64), VALUE NUMBER, METRIC_UNIT VARCHAR2(64)",
                      metrics, Release::R101});
}

}  // namespace orx::engine::workload
