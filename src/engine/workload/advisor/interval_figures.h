#pragma once

#include "engine/catalog/connection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orx::engine::workload::advisor {

struct SnapshotInterval {
    std::int64_t dbid = 0;
    std::int64_t instance = 0;
    std::int64_t begin = 0;
    std::int64_t end = 0;
};

// Foreground time of one wait event in the interval.
struct EventTime {
    std::string name;
    std::string waitClass;
    double waits = 0;
    double seconds = 0;
};

// A statement's figures summed over the interval's snapshots.
struct SqlTime {
    std::string sqlId;
    std::int64_t planHash = 0;
    std::string text;
    std::string module;
    std::string schema;
    int commandType = 0;
    double executions = 0, bufferGets = 0, diskReads = 0, rowsProcessed = 0, parseCalls = 0;
    double elapsedSeconds = 0, cpuSeconds = 0, userIoSeconds = 0, applicationSeconds = 0, concurrencySeconds = 0;

    double perExecution(double total) const { return executions > 0 ? total / executions : total; }
};

struct SegmentActivity {
    std::string owner;
    std::string name;
    std::string type;
    double physicalReads = 0;
    double tableScans = 0;
    double rowLockWaits = 0;
};

struct PlanLine {
    int id = 0;
    int depth = 0;
    std::string operation;
    std::string options;
    std::string objectOwner;
    std::string objectName;
    std::string filterPredicates;
    std::string accessPredicates;
    double cost = 0;
    double cardinality = 0;
    bool hasCost = false;
};

// What the AWR recorded between two snapshots of one instance, read straight from SYS's WRH$ and
// WRM$ tables (the advisors read them with their owner's rights).
struct IntervalFigures {
    SnapshotInterval interval;
    double beginTime = 0, endTime = 0;  // day numbers
    std::string dbName, instanceName, hostName, version;
    double dbTimeSeconds = 0;
    double dbCpuSeconds = 0;
    std::vector<EventTime> events;         // foreground, not idle; most time first
    std::vector<SqlTime> sql;              // most elapsed time first
    std::vector<SegmentActivity> segments; // most physical reads first

    double elapsedSeconds() const { return (endTime - beginTime) * 86400; }
    double eventSeconds(const std::string& name) const;
    double waitClassSeconds(const std::string& waitClass) const;
    // Wait classes with their foreground time, most time first.
    std::vector<std::pair<std::string, double>> waitClasses() const;
};

// ORA-13769 when either snapshot is missing; ORA-13600 when the end does not follow the begin or
// the instance was restarted between them (the counters started again).
IntervalFigures readInterval(Connection& db, const SnapshotInterval& interval);
// The stored plan of a statement (dba_hist_sql_plan), its first plan when planHash is 0.
std::vector<PlanLine> readStoredPlan(Connection& db, std::int64_t dbid, const std::string& sqlId, std::int64_t planHash);

}  // namespace orx::engine::workload::advisor
