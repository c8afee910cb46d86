#pragma once

#include "reports/snapshots/database_entry.h"
#include "reports/snapshots/snapshot.h"

#include <optional>
#include <vector>

namespace orx::db {
class DbSession;
}

namespace orx::reports {

// A database of a STATSPACK or AWR history and a start and a finish snapshot of it, as the
// administration and AWR tool pages choose them: the databases listed once, the chosen one's
// snapshots newest first, positions -1 for none.
class SnapshotRangeChoice {
public:
    SnapshotRangeChoice(db::DbSession& session, bool awr);

    // Reads the databases; `preferred` (the main window's database) is chosen when the history
    // holds it, else the first; then the snapshots of the ids given, where the list has them.
    void load(const std::optional<DatabaseEntry>& preferred = std::nullopt, std::optional<qint64> startId = std::nullopt,
              std::optional<qint64> finishId = std::nullopt);
    const std::vector<DatabaseEntry>& databases() const { return databases_; }
    int databaseIndex() const { return database_; }
    // Chooses a database (-1: none) and reads its snapshots; no start or finish.
    void selectDatabase(int index);
    const std::vector<Snapshot>& snapshots() const { return snapshots_; }
    void setStart(int index) { start_ = index; }
    void setFinish(int index) { finish_ = index; }
    int startIndex() const { return start_; }
    int finishIndex() const { return finish_; }

    std::optional<DatabaseEntry> database() const;
    std::optional<Snapshot> start() const { return at(start_); }
    std::optional<Snapshot> finish() const { return at(finish_); }

private:
    std::optional<Snapshot> at(int index) const;
    int positionOf(std::optional<qint64> snapId) const;

    db::DbSession& session_;
    bool awr_;
    std::vector<DatabaseEntry> databases_;
    std::vector<Snapshot> snapshots_;
    int database_ = -1;
    int start_ = -1;
    int finish_ = -1;
};

}  // namespace orx::reports
