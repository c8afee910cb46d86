#pragma once

#include "engine/workload/advisor/addm_report.h"
#include "engine/workload/advisor/advisor_tasks.h"

#include <string>

namespace orx::engine::workload::advisor {

// Runs a task of ADDM (over START_SNAPSHOT..END_SNAPSHOT of DB_ID/INSTANCE, by default the
// instance's own) or of the SQL Tuning Advisor (SQL_ID in BEGIN_SNAP..END_SNAP) and keeps its
// findings. ORA-13630 for a task with results, ORA-13613 for the other advisors.
void executeTask(EngineSession& session, TaskStore& store, const Task& task);

// The text report of an executed task as its advisor writes it; only TEXT is offered.
std::string taskReport(EngineSession& session, TaskStore& store, const Task& task, const std::string& type, ReportLevel level);

}  // namespace orx::engine::workload::advisor
