/*
 * Deletes chosen STATSPACK snapshots of one database and instance by running a PL/SQL delete block
 * once per snapshot id. The block runs first against stats$snapshot, then against stats$undostat,
 * the second only for version keys that hasSeparateUndoStatistics accepts.
 */
#include "transfer/snapshot_deletion.h"

#include "repository/db/db_statement.h"
#include "transfer/statspack_version_probe.h"

namespace orx::transfer {
namespace {

// One statement is prepared and the database and instance binds are set once. Only the snapshot
// bind changes per execution, so a list of n ids runs the block n times.
void deleteEach(db::DbSession& session, const QString& block, qint64 dbid, int instanceNumber, const QStringList& snapIds) {
    db::DbStatement statement(session);
    statement.setSql(block);
    statement.setInteger(QStringLiteral("DbId"), dbid);
    statement.setInteger(QStringLiteral("Inst_Num"), instanceNumber);
    for (const QString& snapId : snapIds) {
        statement.setInteger(QStringLiteral("Snap_Id"), snapId.toLongLong());
        statement.execute();
    }
}

}  // namespace

void deleteSnapshots(db::DbSession& session, qint64 dbid, int instanceNumber, const QStringList& snapIds,
                     const QString& versionKey) {
    deleteEach(session,
               QStringLiteral("Begin Delete From Stats$Snapshot Where \n DbId = :DbId And Instance_Number = :Inst_Num And \n"
                              " Snap_Id = :Snap_Id; end;"),
               dbid, instanceNumber, snapIds);
    if (!hasSeparateUndoStatistics(versionKey)) return;
    deleteEach(session,
               QStringLiteral("Begin Delete From stats$undostat Where dbid = :dbid and instance_number = :inst_num and "
                              "snap_id = :snap_id; end;"),
               dbid, instanceNumber, snapIds);
}

}  // namespace orx::transfer
