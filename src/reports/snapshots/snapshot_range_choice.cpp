/*
 * Holds the database list, the chosen database's snapshots and the start and finish positions for
 * one history kind. Each list is read anew through a SnapshotCatalogue made on the session.
 */
#include "reports/snapshots/snapshot_range_choice.h"

#include "reports/snapshots/snapshot_catalogue.h"

#include <algorithm>

namespace orx::reports {

SnapshotRangeChoice::SnapshotRangeChoice(db::DbSession& session, bool awr) : session_(session), awr_(awr) {}

void SnapshotRangeChoice::load(const std::optional<DatabaseEntry>& preferred, std::optional<qint64> startId,
                               std::optional<qint64> finishId) {
    databases_ = SnapshotCatalogue(session_, awr_).databases();
    // The preferred entry is matched by dbid and instance number only. With no match, the first
    // database is taken, or -1 for an empty list.
    const auto found = preferred ? std::ranges::find_if(databases_,
                                                        [&](const DatabaseEntry& entry) {
                                                            return entry.dbid == preferred->dbid &&
                                                                   entry.instanceNumber == preferred->instanceNumber;
                                                        })
                                 : databases_.end();
    selectDatabase(found != databases_.end() ? static_cast<int>(found - databases_.begin()) : (databases_.empty() ? -1 : 0));
    // selectDatabase clears both positions, so the given ids are placed only after it runs. An id
    // missing from the list leaves -1.
    start_ = positionOf(startId);
    finish_ = positionOf(finishId);
}

void SnapshotRangeChoice::selectDatabase(int index) {
    database_ = index >= 0 && index < static_cast<int>(databases_.size()) ? index : -1;
    snapshots_ = database_ < 0 ? std::vector<Snapshot>{} : SnapshotCatalogue(session_, awr_).snapshots(databases_[database_]);
    start_ = finish_ = -1;
}

std::optional<DatabaseEntry> SnapshotRangeChoice::database() const {
    if (database_ < 0) return std::nullopt;
    return databases_[database_];
}

std::optional<Snapshot> SnapshotRangeChoice::at(int index) const {
    // setStart and setFinish accept any index, so out-of-range positions are turned into nullopt
    // here.
    if (index < 0 || index >= static_cast<int>(snapshots_.size())) return std::nullopt;
    return snapshots_[index];
}

int SnapshotRangeChoice::positionOf(std::optional<qint64> snapId) const {
    if (!snapId) return -1;
    const auto found = std::ranges::find(snapshots_, *snapId, &Snapshot::snapId);
    return found == snapshots_.end() ? -1 : static_cast<int>(found - snapshots_.begin());
}

}  // namespace orx::reports
