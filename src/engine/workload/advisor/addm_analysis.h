#pragma once

#include "engine/workload/advisor/advisor_tasks.h"
#include "engine/workload/advisor/interval_figures.h"

#include <vector>

namespace orx::engine::workload::advisor {

// Names the incidents of an interval by what they leave in the figures. The thresholds sit well
// above what ordinary office and batch work produce (row locks stay under a seventh of DB time,
// log switches under one percent, no query reads a million blocks per execution), so a quiet
// interval names none of them, and far below the share an incident takes of its hour.
inline constexpr double significantShare = 0.10;     // a wait class worth a finding
inline constexpr double significantSqlShare = 0.05;  // a statement worth tuning
inline constexpr double lockStormShare = 0.20;       // of DB time in row lock waits
inline constexpr double logSwitchShare = 0.05;       // of DB time in log file switch waits
inline constexpr double runawayGetsPerExecution = 1e6;

// ADDM's findings for the interval, most impact first, each problem followed by its symptoms.
// Plans come from the stored plans of the statements named, when there are any.
std::vector<Finding> analyseInterval(Connection& db, const IntervalFigures& figures);

// The table a statement scans in full: from its stored plan, else the table most read from disk
// in the interval.
std::string scannedTable(Connection& db, const IntervalFigures& figures, const SqlTime& sql);

}  // namespace orx::engine::workload::advisor
