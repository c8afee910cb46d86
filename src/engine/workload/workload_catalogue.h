#pragma once

#include "engine/workload/workload_model.h"

#include <array>
#include <string>
#include <vector>

namespace orx::engine::workload {

// Events (or units) per second of full load, one figure per channel.
using Rates = std::array<double, channelCount>;

struct StatisticDefinition {
    int number;
    std::string name;
    int statClass;  // v$sysstat.class bit mask
    Rates rates;    // zero for the statistics computed from others
};

struct EventDefinition {
    int number;
    std::string name;
    std::string waitClass;
    Rates waits;          // waits per load-second; idle events wait per elapsed second (first rate)
    double averageMillis; // mean wait
    bool idle;
    bool background;      // waited by background processes, so no part of DB time
};

struct SqlDefinition {
    std::string text;
    std::string module;
    std::string segment;   // the table it mostly reads
    int commandType;       // 2 insert, 3 select, 6 update, 7 delete, 47 PL/SQL
    Rates executions;      // per load-second
    double getsPerExecution;
    double diskShare;      // share of gets that miss the cache
    double rowsPerExecution;
    double cpuMicrosPerGet;
};

struct SegmentDefinition {
    std::string owner;
    std::string name;
    std::string type;  // TABLE or INDEX
    std::string tablespace;
};

struct LatchDefinition {
    int number;
    std::string name;
    double getsPerLogicalRead;
    double missShare;
};

struct NamedRates {
    std::string name;
    Rates rates;
};

// Statistic names the instance state computes from other figures rather than from rates.
namespace stat {
inline constexpr const char* logicalReads = "session logical reads";
inline constexpr const char* dbBlockGets = "db block gets";
inline constexpr const char* consistentGets = "consistent gets";
inline constexpr const char* physicalReads = "physical reads";
inline constexpr const char* executeCount = "execute count";
inline constexpr const char* parseTotal = "parse count (total)";
inline constexpr const char* parseHard = "parse count (hard)";
inline constexpr const char* cpuUsed = "CPU used by this session";
inline constexpr const char* parseCpu = "parse time cpu";
inline constexpr const char* recursiveCpu = "recursive cpu usage";
inline constexpr const char* logonsCurrent = "logons current";
inline constexpr const char* cursorsCurrent = "opened cursors current";
}  // namespace stat

const std::vector<StatisticDefinition>& statistics();
const std::vector<EventDefinition>& events();
const std::vector<SqlDefinition>& sqlStatements();
const std::vector<SegmentDefinition>& segments();
const std::vector<LatchDefinition>& latches();
// Buffer busy waits by block class; their sum is the buffer busy waits event.
const std::vector<NamedRates>& waitClasses();
const std::vector<NamedRates>& libraryNamespaces();  // gets per load-second
const std::vector<NamedRates>& rowCacheParameters(); // gets per load-second
const std::vector<NamedRates>& enqueueTypes();       // requests per load-second

}  // namespace orx::engine::workload
