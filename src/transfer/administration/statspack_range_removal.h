#pragma once

#include "reports/snapshots/snapshot_range_choice.h"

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

    // The database, start and finish the removal takes.
    reports::SnapshotRangeChoice& choice() { return choice_; }
    const reports::SnapshotRangeChoice& choice() const { return choice_; }

    // The checks, the confirmation and the removal; the database's snapshots are read again after
    // it. False when refused or not confirmed. SQL errors throw DbError with nothing removed.
    bool remove();

private:
    bool refused();

    db::DbSession& session_;
    PromptService& prompts_;
    bool awr_;
    reports::SnapshotRangeChoice choice_;
};

}  // namespace orx::transfer
