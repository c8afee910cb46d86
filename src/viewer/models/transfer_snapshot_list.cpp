/*
 * Keeps the databases of one repository session, the index of the chosen one, that database's
 * snapshots and the rows of them the user selected. load replaces the database list and calls
 * chooseDatabase, which checks the index and calls reloadSnapshots. Each of these steps clears the
 * selection, so selected rows always index the current snapshot list. Both lists are read through
 * a SnapshotCatalogue built on the stored session, which must stay valid while a database is
 * chosen.
 */
#include "viewer/models/transfer_snapshot_list.h"

#include "reports/snapshots/snapshot_catalogue.h"

#include <algorithm>

namespace orx {

void TransferSnapshotList::load(db::DbSession* repository) {
    repository_ = repository;
    databases_ = repository ? reports::SnapshotCatalogue(*repository, false).databases()
                            : std::vector<reports::DatabaseEntry>{};
    // With exactly one database it is chosen as index 0; with none or several, nothing is chosen
    // and the snapshot list is emptied.
    chooseDatabase(databases_.size() == 1 ? std::optional<int>(0) : std::nullopt);
}

void TransferSnapshotList::chooseDatabase(std::optional<int> index) {
    // An out-of-range index counts as no choice, so chosenDatabase can index databases_ without a
    // check.
    if (index && (*index < 0 || *index >= static_cast<int>(databases_.size()))) index.reset();
    database_ = index;
    reloadSnapshots();
}

void TransferSnapshotList::reloadSnapshots() {
    // The old rows would point into the list about to be replaced.
    selected_.clear();
    const reports::DatabaseEntry* entry = chosenDatabase();
    // A chosen database exists only after load with a non-null session, so repository_ is set
    // whenever entry is.
    snapshots_ = entry ? reports::SnapshotCatalogue(*repository_, false).snapshots(*entry, true)
                       : std::vector<reports::Snapshot>{};
}

const reports::DatabaseEntry* TransferSnapshotList::chosenDatabase() const {
    return database_ ? &databases_[static_cast<size_t>(*database_)] : nullptr;
}

QStringList TransferSnapshotList::databaseTexts() const {
    QStringList texts;
    for (const reports::DatabaseEntry& entry : databases_) texts.append(entry.key);
    return texts;
}

QStringList TransferSnapshotList::snapshotTexts() const {
    QStringList texts;
    for (const reports::Snapshot& snapshot : snapshots_) texts.append(snapshot.display);
    return texts;
}

void TransferSnapshotList::selectSnapshots(const std::vector<int>& rows) {
    selected_.clear();
    for (const int row : rows)
        if (row >= 0 && row < static_cast<int>(snapshots_.size())) selected_.push_back(row);
    // With 5 snapshots, rows {3, -1, 1, 3, 9} become {1, 3}: out-of-range rows are dropped, then
    // sorting and unique remove duplicates.
    std::sort(selected_.begin(), selected_.end());
    selected_.erase(std::unique(selected_.begin(), selected_.end()), selected_.end());
}

QStringList TransferSnapshotList::selectedSnapshotIds() const {
    QStringList ids;
    // selected_ is ascending, so the ids come out in list order.
    for (const int row : selected_) ids.append(QString::number(snapshots_[static_cast<size_t>(row)].snapId));
    return ids;
}

}  // namespace orx
