#pragma once

#include <functional>

namespace orx {
class PromptService;
}

namespace orx::db {
class DbSession;
}

namespace orx::transfer {

// "Take New Snapshot": after a confirmation, a STATSPACK snapshot with the stored parameters,
// committed. `historyChanged` runs before the closing message so that the viewer's snapshot lists
// show it. False when not confirmed; errors of the database reach the caller as DbError.
bool takeNewSnapshot(db::DbSession& session, PromptService& prompts, const std::function<void()>& historyChanged = {});
// The same for the Automatic Workload Repository: dbms_workload_repository.create_snapshot.
bool takeNewAwrSnapshot(db::DbSession& session, PromptService& prompts, const std::function<void()>& historyChanged = {});

}  // namespace orx::transfer
