#pragma once

#include <QString>
#include <QStringList>

namespace orx::db {
class DbSession;
}

namespace orx::transfer {

// Deletes the listed snapshots (decimal snap_id texts) of one database and instance: the
// stats$snapshot rows, whose dependent rows go through STATSPACK's cascading keys, and for the
// releases that need it (hasSeparateUndoStatistics) their stats$undostat rows. Commits nothing:
// the caller's transaction decides.
void deleteSnapshots(db::DbSession& session, qint64 dbid, int instanceNumber, const QStringList& snapIds,
                     const QString& versionKey);

}  // namespace orx::transfer
