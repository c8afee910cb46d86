#pragma once

#include "engine/plsql/native_packages.h"
#include "engine/workload/release.h"

namespace orx::engine::workload::awr_reports {

// dbms_workload_repository's report table functions as the release has them: awr_report_text/html
// from 10.1; ash_report_text/html, awr_diff_report_text/html and awr_sql_report_text/html from
// 10.2 (ash_report with l_plsql_entry from 11.1). Each returns lines in the column OUTPUT.
void addReportFunctions(plsql::NativePackages& packages, Release release);

}  // namespace orx::engine::workload::awr_reports
