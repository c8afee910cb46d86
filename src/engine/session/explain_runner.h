#pragma once

#include "engine/session/engine_session_impl.h"

namespace orx::engine {

// EXPLAIN PLAN: the plan of the statement as this session would run it, written into the plan
// table (PLAN_TABLE as the user resolves it, or the INTO table) in the session's transaction.
// ORA-02404 when the plan table cannot be found; the statement's own errors (ORA-00942 for a table
// the user may not read, ...) as running it would give them.
void explainPlan(EngineSession& session, const sql::ExplainStatement& explain);

}  // namespace orx::engine
