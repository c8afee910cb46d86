#pragma once

#include <QtGlobal>

namespace orx::db {
class DbSession;
}

namespace orx::reports {

// Deletes the statistic properties made from a report and every row keyed by those properties
// (baselines, schedules, favourites, alert history), in the caller's open transaction.
void removeReportDependents(db::DbSession& repository, qint64 reportId);

}  // namespace orx::reports
