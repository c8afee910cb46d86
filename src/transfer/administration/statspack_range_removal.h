#pragma once

#include "reports/snapshots/database_entry.h"
#include "reports/snapshots/snapshot.h"

#include <optional>
#include <vector>

namespace orx {
class PromptService;
}
namespace orx::db {
class DbSession;
}

namespace orx::transfer {

// "Remove STATSPACK Data": the snapshots from a start to a finish snapshot of one database of a
// STATSPACK schema, removed in one transaction; in AWR mode ("Remove AWR Data") through
// dbms_workload_repository.drop_snapshot_range.
class StatspackRangeRemoval {
public:
    StatspackRangeRemoval(db::DbSession& session, PromptService& prompts, bool awr = false);

    // Reads the schema's databases; `preferred` (the main window's database) is chosen when the
    // schema holds it, else the first.
    void load(const std::optional<reports::DatabaseEntry>& preferred = std::nullopt);
    const std::vector<reports::DatabaseEntry>& databases() const { return databases_; }
    int databaseIndex() const { return database_; }
    // Chooses a database (-1: none) and reads its snapshots, newest first; no start or finish.
    void selectDatabase(int index);
    const std::vector<reports::Snapshot>& snapshots() const { return snapshots_; }
    // Positions in snapshots(), -1 for none.
    void setStart(int index) { start_ = index; }
    void setFinish(int index) { finish_ = index; }

    // The checks, the confirmation and the removal; the database's snapshots are read again after
    // it. False when refused or not confirmed. SQL errors throw DbError with nothing removed.
    bool remove();

private:
    bool refused();

    db::DbSession& session_;
    PromptService& prompts_;
    bool awr_;
    std::vector<reports::DatabaseEntry> databases_;
    std::vector<reports::Snapshot> snapshots_;
    int database_ = -1;
    int start_ = -1;
    int finish_ = -1;
};

}  // namespace orx::transfer
