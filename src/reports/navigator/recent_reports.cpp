/*
 * Keeps opened report ids newest first, capped at kLimit; a repeated id changes nothing.
 */
#include "reports/navigator/recent_reports.h"

namespace orx::reports {

bool RecentReports::opened(qint64 reportId) {
    if (ids_.contains(reportId)) return false;
    ids_.prepend(reportId);
    while (ids_.size() > kLimit) ids_.removeLast();
    return true;
}

}  // namespace orx::reports
