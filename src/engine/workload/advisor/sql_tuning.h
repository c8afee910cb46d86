#pragma once

#include "engine/workload/advisor/addm_report.h"
#include "engine/workload/advisor/advisor_tasks.h"
#include "engine/workload/advisor/interval_figures.h"

#include <string>
#include <vector>

namespace orx::engine::workload::advisor {

// A statement's figures in an interval (all its plans, or the one given); ORA-13769 for snapshots
// that are not there, ORA-13780 when the statement did not run in the interval.
SqlTime statementInInterval(Connection& db, const SnapshotInterval& interval, const std::string& sqlId, std::int64_t planHash);

// The SQL Tuning Advisor's findings for a statement, from its figures and its stored plan:
// a full scan of a large table asks for an index, a plan without costs or with row estimates far
// from what the statement returned for fresh statistics, a parse on most executions for bind
// variables. Index names carry the task's id, as Oracle's IDX$$_ names do.
std::vector<Finding> tuneStatement(const SqlTime& sql, const std::vector<PlanLine>& plan, std::int64_t taskId);

// The text report of report_tuning_task: general information, the statement and its figures, the
// findings with recommendations and rationale, and the stored plan.
std::string tuningReport(const Task& task, const SqlTime* sql, const std::vector<Finding>& findings, const std::vector<PlanLine>& plan,
                         ReportLevel level);

}  // namespace orx::engine::workload::advisor
