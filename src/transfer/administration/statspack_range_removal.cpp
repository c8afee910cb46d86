/*
 * Removes the snapshots from a start to a finish snapshot of one database chosen in
 * SnapshotRangeChoice. refused checks the choice, and remove picks one of three paths. AWR mode
 * drops the range through dbms_workload_repository. A "11.1." schema calls statspack.purge. Other
 * schemas delete from Stats$Snapshot, and also from stats$undostat where hasSeparateUndoStatistics
 * says so. Every statement of one removal runs in one transaction, and afterwards the choice
 * selects its database again so the snapshot lists are read anew.
 */
#include "transfer/administration/statspack_range_removal.h"

#include "prompt/prompt_service.h"
#include "repository/db/db_statement.h"
#include "repository/db/db_transaction.h"
#include "transfer/statspack_version_probe.h"

namespace orx::transfer {
namespace {

const QString kSnapshotRangeDelete = QStringLiteral(
    "Begin\n  Delete From Stats$Snapshot\n  Where\n    DbId     = :DbId And\n    Instance_Number = :Inst_Num And\n"
    "    Snap_Id >= :StartSnap And\n    Snap_Id <= :EndSnap;\nend;");
const QString kUndoRangeDelete =
    QStringLiteral("Begin Delete From stats$undostat Where dbid = :dbid and instance_number = :inst_num and \n"
                   " snap_id >= :st and snap_id <= :fin; end;");
const QString kPurge = QStringLiteral("Begin statspack.purge( :st,:fin,true,true,:dbid,:inst_num ); end;");
const QString kAwrRangeDrop =
    QStringLiteral("Begin\n dbms_workload_repository.drop_snapshot_range(:low_snap_id,:high_snap_id,:dbid);\nend;");

// The bounds are set under every name the blocks use for them: StartSnap/EndSnap, st/fin and
// low_snap_id/high_snap_id. This lets one helper serve every block. For example, first 10 and last
// 20 sets all three start names to 10 and all three end names to 20.
void runRange(db::DbSession& session, const QString& block, const reports::DatabaseEntry& database, qint64 first,
              qint64 last) {
    db::DbStatement statement(session);
    statement.setSql(block);
    statement.setInteger(QStringLiteral("DbId"), database.dbid);
    statement.setInteger(QStringLiteral("Inst_Num"), database.instanceNumber);
    for (const char* name : {"StartSnap", "st", "low_snap_id"}) statement.setInteger(QString::fromLatin1(name), first);
    for (const char* name : {"EndSnap", "fin", "high_snap_id"}) statement.setInteger(QString::fromLatin1(name), last);
    statement.execute();
}

}  // namespace

StatspackRangeRemoval::StatspackRangeRemoval(db::DbSession& session, PromptService& prompts, bool awr)
    : session_(session), prompts_(prompts), awr_(awr), choice_(session, awr) {}

// Returns true when refused, after a warning. The lambda returns true so that each check fits on
// one line.
bool StatspackRangeRemoval::refused() {
    const auto warn = [this](const char* text) {
        prompts_.message(QString::fromLatin1(text), PromptKind::Warning);
        return true;
    };
    if (!choice_.database()) return warn("Database is not selected.");
    if (!choice_.start()) return warn("Start snapshot is not selected.");
    if (!choice_.finish()) return warn("Finish snapshot is not selected.");
    // The finish must be strictly after the start, so start 15 with finish 15 is refused as well.
    if (choice_.finish()->snapId <= choice_.start()->snapId) return warn("Invalid snapshot interval is selected.");
    return false;
}

bool StatspackRangeRemoval::remove() {
    if (refused() || !prompts_.confirm(QStringLiteral("Are you sure?"))) return false;
    // The database and the bounds are copied before the transaction, so the lambda does not depend
    // on the choice.
    const reports::DatabaseEntry database = *choice_.database();
    const qint64 first = choice_.start()->snapId;
    const qint64 last = choice_.finish()->snapId;
    const QString key = database.versionPrefix;
    db::inTransaction(session_, [&] {
        // These returns leave only the lambda; the reselection and the message below still follow.
        if (awr_) return runRange(session_, kAwrRangeDrop, database, first, last);
        if (key == QStringLiteral("11.1.")) return runRange(session_, kPurge, database, first, last);
        runRange(session_, kSnapshotRangeDelete, database, first, last);
        if (hasSeparateUndoStatistics(key)) runRange(session_, kUndoRangeDelete, database, first, last);
    });
    // Selecting the same index again re-reads that database's snapshots, so the removed snapshots
    // drop out of the lists.
    choice_.selectDatabase(choice_.databaseIndex());
    prompts_.message(awr_ ? QStringLiteral("Selected snapshot data successfully removed from the AWR repository.")
                          : QStringLiteral("Selected snapshot data successfully removed from the STATSPACK repository."));
    return true;
}

}  // namespace orx::transfer
