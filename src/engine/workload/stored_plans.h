#pragma once

#include "engine/session/engine_session.h"
#include "engine/workload/release.h"
#include "engine/workload/table_rows.h"

namespace orx::engine::workload {

// The execution plans of the statements a snapshot captured, as STATSPACK (level 6 and above, from
// 9.2) and AWR keep them: each plan once under its plan_hash_value (v$sql's), made from the
// statement's text and its figures, plus STATSPACK's record of the plan's use in the snapshot.
// `binds` are the snapshot's keys: SNAP_ID, DBID, INSTANCE_NUMBER.
void captureStatspackPlans(Session& session, Release release, int level, const NamedValues& binds);
void captureAwrPlans(Session& session, const NamedValues& binds);

}  // namespace orx::engine::workload
