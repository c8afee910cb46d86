#pragma once

#include "engine/workload/advisor/advisor_tasks.h"

#include <string>
#include <vector>

namespace orx::engine::workload::advisor {

enum class ReportLevel { Basic, Typical, All };

// BASIC, TYPICAL or ALL (any case); ORA-13600 for another level.
ReportLevel reportLevel(const std::string& level);

// What the report's header says of the analysed interval.
struct AddmHeader {
    std::int64_t dbid = 0, instance = 0, beginSnap = 0, endSnap = 0;
    double beginTime = 0, endTime = 0, dbTimeSeconds = 0, dbioExpectedMicros = 10000;
    std::string dbName, instanceName, hostName, version;
};

// ADDM's text report: the header, the findings numbered with their impact, recommendations with
// actions, and, from TYPICAL on, rationale, symptoms and the additional information; ALL adds the
// statements' texts and the terms used.
std::string addmReport(const Task& task, const AddmHeader& header, const std::vector<Finding>& findings, ReportLevel level);

}  // namespace orx::engine::workload::advisor
