#pragma once

#include "engine/explain/plan_step.h"
#include "engine/session/engine_session.h"
#include "engine/workload/release.h"
#include "engine/workload/table_rows.h"

namespace orx::engine::workload {

// The plan of a workload statement, made from its text and its figures per execution: a table is
// read through the index the workload keeps on it when an execution's buffer gets are few enough
// for index probes, else by a full scan.
explain::PlanStep workloadPlan(const std::string& text, double getsPerExecution, double rowsPerExecution, const explain::PlanStyle& style);

// The execution plans of the statements a snapshot captured, as STATSPACK (level 6 and above, from
// 9.2) and AWR keep them: each plan once under its plan_hash_value (v$sql's), made from the
// statement's text and its figures, plus STATSPACK's record of the plan's use in the snapshot.
// `binds` are the snapshot's keys: SNAP_ID, DBID, INSTANCE_NUMBER.
void captureStatspackPlans(Session& session, Release release, int level, const NamedValues& binds);
void captureAwrPlans(Session& session, const NamedValues& binds);

}  // namespace orx::engine::workload
