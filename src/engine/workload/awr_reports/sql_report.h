#pragma once

#include "engine/workload/awr_reports/interval_figures.h"
#include "engine/workload/awr_reports/report_layout.h"

#include <string>

namespace orx::engine::workload::awr_reports {

// The AWR SQL report of one statement in an interval: its figures per plan, in total and per
// execution, its full text and the stored plan rows dba_hist_sql_plan holds for it.
Report sqlReport(const IntervalFigures& figures, const std::string& sqlId);

}  // namespace orx::engine::workload::awr_reports
