#pragma once

#include "engine/workload/awr_reports/interval_figures.h"
#include "engine/workload/awr_reports/report_layout.h"

namespace orx::engine::workload::awr_reports {

// The compare period report: two intervals side by side (load profile, efficiency, timed events,
// time model, SQL by elapsed time) with the difference of the second from the first.
Report diffReport(const IntervalFigures& first, const IntervalFigures& second);

}  // namespace orx::engine::workload::awr_reports
