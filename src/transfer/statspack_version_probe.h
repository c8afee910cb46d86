#pragma once

#include <QString>

namespace orx::db {
class DbSession;
}

namespace orx::transfer {

// The version key of the STATSPACK schema a session reaches, told by the parameter count of its
// STATSPACK.STAT_CHANGES ("8.1.7", "9.0.1", "9.2.0", "10.1.", "10.2.", "11.1."); for an unknown
// count, or no such procedure, the first five characters of the server's version.
QString probeStatspackVersion(db::DbSession& session);

// Releases whose stats$undostat has no cascading key to stats$snapshot.
bool hasSeparateUndoStatistics(const QString& versionKey);

}  // namespace orx::transfer
