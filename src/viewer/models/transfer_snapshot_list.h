#pragma once

#include "reports/snapshots/database_entry.h"
#include "reports/snapshots/snapshot.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace orx::db {
class DbSession;
}

namespace orx {

// "Source Database" and the snapshots to take from it, as the copy and export pages list them:
// the databases of one STATSPACK repository, and the snapshots of the chosen one, newest first.
class TransferSnapshotList {
public:
    // Reads the repository's databases; a single one is chosen at once. Null clears the lists.
    void load(db::DbSession* repository);
    void chooseDatabase(std::optional<int> index);
    // Reads the chosen database's snapshots again (after its snapshots moved away).
    void reloadSnapshots();

    const std::vector<reports::DatabaseEntry>& databases() const { return databases_; }
    // Each database as "NAME:instance".
    QStringList databaseTexts() const;
    std::optional<int> database() const { return database_; }
    const reports::DatabaseEntry* chosenDatabase() const;

    const std::vector<reports::Snapshot>& snapshots() const { return snapshots_; }
    QStringList snapshotTexts() const;
    // The rows of snapshots() the user selected; out-of-range rows are ignored.
    void selectSnapshots(const std::vector<int>& rows);
    const std::vector<int>& selectedRows() const { return selected_; }
    // The selected snap_ids as decimal texts, in list order (newest first).
    QStringList selectedSnapshotIds() const;

private:
    db::DbSession* repository_ = nullptr;
    std::vector<reports::DatabaseEntry> databases_;
    std::optional<int> database_;
    std::vector<reports::Snapshot> snapshots_;
    std::vector<int> selected_;
};

}  // namespace orx
