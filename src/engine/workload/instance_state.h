#pragma once

#include "engine/catalog/instance_identity.h"
#include "engine/workload/workload_catalogue.h"
#include "engine/workload/workload_model.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orx::engine::workload {

struct SqlFigures {
    const SqlDefinition* definition;
    std::string sqlId;
    std::int64_t hashValue;
    std::int64_t executions, bufferGets, diskReads, rowsProcessed, parseCalls, sorts, fetches;
    std::int64_t cpuMicros, elapsedMicros;
};

struct EventFigures {
    const EventDefinition* definition;
    std::int64_t waits, timeouts, timeWaitedMicros;
};

// Everything the v$ views show for one instance at one moment: cumulative figures since the
// instance's startup and gauges of the load at that moment.
class InstanceState {
public:
    InstanceState(const InstanceIdentity& identity, double now);

    const InstanceIdentity& identity() const { return identity_; }
    const WorkloadModel& model() const { return model_; }
    const Work& work() const { return work_; }
    double now() const { return now_; }

    // The cumulative count for per-load-second rates, scaled by the instance's size and a factor
    // that is fixed per key.
    std::int64_t count(const Rates& rates, const std::string& key) const;
    // Load of the current hour, all channels together.
    double currentLoad() const;

    std::int64_t statistic(const std::string& name) const;
    const std::map<std::string, std::int64_t>& statistics() const { return statistics_; }
    const std::vector<SqlFigures>& sql() const { return sql_; }
    const std::vector<EventFigures>& events() const { return events_; }
    std::int64_t bufferBusyWaits(const NamedRates& blockClass) const;
    std::int64_t eventWaits(const std::string& name) const;

    std::int64_t dbCpuMicros() const { return statistic(stat::cpuUsed) * 10000; }
    std::int64_t dbTimeMicros() const;
    std::int64_t backgroundCpuMicros() const;
    int cpuCount() const;

private:
    void computeSql();
    void computeStatistics();
    void computeEvents();

    InstanceIdentity identity_;
    WorkloadModel model_;
    double now_;
    Work work_;
    double size_;
    std::vector<SqlFigures> sql_;
    std::map<std::string, std::int64_t> statistics_;
    std::vector<EventFigures> events_;
};

}  // namespace orx::engine::workload
