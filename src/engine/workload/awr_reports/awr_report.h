#pragma once

#include "engine/workload/awr_reports/interval_figures.h"
#include "engine/workload/awr_reports/report_layout.h"

#include <string>
#include <utility>
#include <vector>

namespace orx::engine::workload::awr_reports {

// The AWR report of one interval: header, load profile, instance efficiency, top 5 timed events,
// time model, SQL ordered by elapsed time, CPU time, gets and reads, instance activity,
// tablespace and file I/O, and segments by logical reads.
Report awrReport(const IntervalFigures& figures);

// Pieces the compare and SQL reports share with it.
ReportTable databaseTable(const IntervalFigures& figures);
ReportTable snapshotTable(const IntervalFigures& figures, const std::string& title = {});
// Load profile figures as interval totals, by their names in the report.
std::vector<std::pair<std::string, double>> loadProfile(const IntervalFigures& figures);
// Instance efficiency percentages (NaN where the interval has nothing to divide by).
std::vector<std::pair<std::string, double>> efficiencyPercentages(const IntervalFigures& figures);
// The wait events and the CPU of the interval, the longest `count` first.
std::vector<EventFigures> topTimedEvents(const IntervalFigures& figures, std::size_t count);
// "CPU time" as 10g names it in the report, "DB CPU" from 11g.
std::string cpuEventName(const IntervalFigures& figures);

}  // namespace orx::engine::workload::awr_reports
