#pragma once

#include <QString>
#include <QtGlobal>

namespace orx::db {
class DbSession;
}

namespace orx::repository {

// Every function deletes the named rows together with the statistic properties hanging off them
// and each property's baselines, schedules, favourites and alert history. None commits: they run
// inside the caller's transaction, so a removal is all or nothing.

// One statistic property and its children.
void removeProperty(db::DbSession& repository, qint64 propertyId);
// The properties made from one report, and their children; the report row itself stays.
void removeReportDependents(db::DbSession& repository, qint64 reportId);
// The reports of one report set (version key, AWR or STATSPACK) with everything made from them.
void removeReportSet(db::DbSession& repository, const QString& versionKey, bool awr);
// The properties of one registered database (every instance of the dbid) and their children.
void removeDatabaseDependents(db::DbSession& repository, qint64 dbid);

}  // namespace orx::repository
