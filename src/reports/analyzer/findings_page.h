#pragma once

#include "reports/analyzer/report_findings.h"

#include <QString>

namespace orx::reports::analyzer {

// The findings as one standalone HTML page (styles inline, no outside files), every report text
// escaped. The <BODY> tag stands alone on its line so that the viewer can give the page its colour.
QString findingsPage(const StatspackReportFacts& facts, const std::vector<Finding>& findings);

}  // namespace orx::reports::analyzer
