#pragma once

#include <QString>

namespace orx::db {
class DbSession;
}

namespace orx {

// The repository counts as installed exactly when the owner's schema holds WORX_REPORTS.
bool isRepositoryInstalled(db::DbSession& session);
// Whether `table` (any case) is among the session user's tables.
bool userTableExists(db::DbSession& session, const QString& table);

// A repository of an older release lacks the kind flag columns. Brings it up to date through the
// script runner and commits; false when there was nothing to do.
bool upgradeRepositoryIfNeeded(db::DbSession& session);
// The upgrade as one script.
QString repositoryUpgradeScript();

}  // namespace orx
