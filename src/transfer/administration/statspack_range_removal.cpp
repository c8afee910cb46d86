#include "transfer/administration/statspack_range_removal.h"

#include "prompt/prompt_service.h"
#include "reports/snapshots/snapshot_catalogue.h"
#include "repository/db/db_statement.h"
#include "repository/db/db_transaction.h"
#include "transfer/statspack_version_probe.h"

#include <algorithm>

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
    : session_(session), prompts_(prompts), awr_(awr) {}

void StatspackRangeRemoval::load(const std::optional<reports::DatabaseEntry>& preferred) {
    databases_ = reports::SnapshotCatalogue(session_, awr_).databases();
    const auto found = preferred ? std::ranges::find_if(databases_,
                                                        [&](const reports::DatabaseEntry& entry) {
                                                            return entry.dbid == preferred->dbid &&
                                                                   entry.instanceNumber == preferred->instanceNumber;
                                                        })
                                 : databases_.end();
    selectDatabase(found != databases_.end() ? static_cast<int>(found - databases_.begin()) : (databases_.empty() ? -1 : 0));
}

void StatspackRangeRemoval::selectDatabase(int index) {
    database_ = index >= 0 && index < static_cast<int>(databases_.size()) ? index : -1;
    snapshots_ = database_ < 0 ? std::vector<reports::Snapshot>{}
                               : reports::SnapshotCatalogue(session_, awr_).snapshots(databases_[database_]);
    start_ = finish_ = -1;
}

bool StatspackRangeRemoval::refused() {
    const auto warn = [this](const char* text) {
        prompts_.message(QString::fromLatin1(text), PromptKind::Warning);
        return true;
    };
    const int count = static_cast<int>(snapshots_.size());
    if (database_ < 0) return warn("Database is not selected.");
    if (start_ < 0 || start_ >= count) return warn("Start snapshot is not selected.");
    if (finish_ < 0 || finish_ >= count) return warn("Finish snapshot is not selected.");
    if (snapshots_[finish_].snapId <= snapshots_[start_].snapId) return warn("Invalid snapshot interval is selected.");
    return false;
}

bool StatspackRangeRemoval::remove() {
    if (refused() || !prompts_.confirm(QStringLiteral("Are you sure?"))) return false;
    const reports::DatabaseEntry database = databases_[database_];
    const qint64 first = snapshots_[start_].snapId;
    const qint64 last = snapshots_[finish_].snapId;
    const QString key = database.versionPrefix;
    db::inTransaction(session_, [&] {
        if (awr_) return runRange(session_, kAwrRangeDrop, database, first, last);
        if (key == QStringLiteral("11.1.")) return runRange(session_, kPurge, database, first, last);
        runRange(session_, kSnapshotRangeDelete, database, first, last);
        if (hasSeparateUndoStatistics(key)) runRange(session_, kUndoRangeDelete, database, first, last);
    });
    selectDatabase(database_);
    prompts_.message(awr_ ? QStringLiteral("Selected snapshot data successfully removed from the AWR repository.")
                          : QStringLiteral("Selected snapshot data successfully removed from the STATSPACK repository."));
    return true;
}

}  // namespace orx::transfer
