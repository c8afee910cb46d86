#pragma once

#include "reports/snapshots/database_entry.h"
#include "reports/snapshots/snapshot.h"

#include <chrono>
#include <vector>

namespace orx::db {
class DbSession;
}

namespace orx::reports {

// What the STATSPACK tables or the AWR views of one monitored database say about the databases and
// snapshots they hold. Every statement runs in that database's session.
class SnapshotCatalogue {
public:
    SnapshotCatalogue(db::DbSession& database, bool awr) : database_(database), awr_(awr) {}

    bool isAwr() const { return awr_; }
    db::DbSession& session() const { return database_; }

    // The release prefix reports are chosen by: that of the most recently started instance of the
    // history, else the server's own.
    QString repositoryVersionPrefix() const;
    // One entry per instance key, in the order the history returns them, of the repository's release
    // only (several startups of one instance give one entry).
    std::vector<DatabaseEntry> databases() const;
    // Newest first. `withSeconds` shows seconds in the display text (STATSPACK copy and export).
    std::vector<Snapshot> snapshots(const DatabaseEntry& database, bool withSeconds = false) const;
    // Takes one snapshot of the kind's history.
    void takeSnapshot() const;
    // The two snapshots an empty history starts with, `pause` apart.
    void takeInitialSnapshots(std::chrono::milliseconds pause) const;
    // "Two initial STATSPACK snapshots have been taken." or the AWR text.
    QString initialSnapshotsMessage() const;
    // What the page says when the history is still empty.
    QString emptyHistoryMessage() const;

private:
    db::DbSession& database_;
    bool awr_;
};

}  // namespace orx::reports
