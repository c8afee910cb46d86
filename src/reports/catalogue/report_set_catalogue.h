#pragma once

#include "reports/catalogue/report_set.h"

#include <vector>

namespace orx::reports {

// The nine installable sets the program carries, in loading order: STATSPACK 8.1.7, 9.0.1,
// 9.2.0, 10.1, 10.2, 11.1, then AWR 10.1, 10.2, 11.1. Read from the built-in lists once.
const std::vector<ReportSet>& prebuiltReportSets();

// The set of a version key and kind, or nullptr.
const ReportSet* prebuiltReportSet(const QString& versionKey, bool awr);

// A set list: "version", "kind" and "package" header lines, then one
// "category | seq | title | report" line per report; "#" starts a comment line. Throws
// std::runtime_error on a malformed line or a report text that is not built in.
ReportSet parseReportSetList(const QString& text);

}  // namespace orx::reports
