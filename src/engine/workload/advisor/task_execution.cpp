/*
 * Runs an advisor task and renders its report, choosing between ADDM and SQL Tuning by the task's
 * advisor. executeTask requires an initial task, takes the start time first, and records the
 * findings with it. The ADDM path also stores the resolved ids, DB time and interval times as task
 * parameters, which addmHeader later reads back and requires. Tuning reports instead read the
 * statement and its stored plan from the repository again each time they are built.
 */
#include "engine/workload/advisor/task_execution.h"

#include "engine/values/ora_error.h"
#include "engine/workload/advisor/addm_analysis.h"
#include "engine/workload/advisor/report_text.h"
#include "engine/workload/advisor/sql_tuning.h"

#include <charconv>

namespace orx::engine::workload::advisor {
namespace {

std::string table(const char* name) { return quoteIdentifier(storageName("SYS", name)); }

// An unset or empty parameter takes the fallback or raises ORA-13600. The number must fill the
// whole text, so "12x" raises ORA-13636.
double numberParameter(const Task& task, const std::string& name, std::optional<double> fallback = std::nullopt) {
    const auto text = task.parameter(name);
    if (!text || text->empty()) {
        if (fallback) return *fallback;
        throw OraError(13600, "error encountered in Advisor\nThe parameter " + name + " of task " + task.name + " is not set.");
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size())
        throw OraError(13636, "The specified value provided for parameter " + name + " is not valid for this advisor.");
    return value;
}

// The cast truncates toward zero: "3.9" gives 3.
std::int64_t integerParameter(const Task& task, const std::string& name, std::optional<double> fallback = std::nullopt) {
    return static_cast<std::int64_t>(numberParameter(task, name, fallback));
}

// DB_ID and INSTANCE default to the catalog's own identity; the two snapshot ids have no default.
SnapshotInterval addmInterval(EngineSession& session, const Task& task) {
    const InstanceIdentity identity = session.catalog().identity();
    return {integerParameter(task, "DB_ID", static_cast<double>(identity.dbid)), integerParameter(task, "INSTANCE", identity.instanceNumber),
            integerParameter(task, "START_SNAPSHOT"), integerParameter(task, "END_SNAPSHOT")};
}

// Tuning tasks name their snapshots BEGIN_SNAP and END_SNAP, not ADDM's START_SNAPSHOT and
// END_SNAPSHOT.
SnapshotInterval tuningInterval(EngineSession& session, const Task& task) {
    const InstanceIdentity identity = session.catalog().identity();
    return {integerParameter(task, "DB_ID", static_cast<double>(identity.dbid)), integerParameter(task, "INSTANCE", identity.instanceNumber),
            integerParameter(task, "BEGIN_SNAP"), integerParameter(task, "END_SNAP")};
}

// A PLAN_HASH_VALUE that is 0 or unset lets any plan of the statement match.
SqlTime tunedStatement(EngineSession& session, const Task& task) {
    return statementInInterval(session.connection(), tuningInterval(session, task), task.parameter("SQL_ID").value_or(""),
                               integerParameter(task, "PLAN_HASH_VALUE", 0));
}

void executeAddm(EngineSession& session, TaskStore& store, const Task& task, double started) {
    const SnapshotInterval interval = addmInterval(session, task);
    const IntervalFigures figures = readInterval(session.connection(), interval);
    // readInterval and analyseInterval run before any store call, so if either throws, the task
    // store is not touched.
    const auto findings = analyseInterval(session.connection(), figures);
    // The resolved ids are written back so that addmHeader, which has no defaults for them, reads
    // the same instance. DB time is stored in microseconds and divided by 1e6 there.
    store.setParameter(task, "DB_ID", std::to_string(interval.dbid));
    store.setParameter(task, "INSTANCE", std::to_string(interval.instance));
    store.setParameter(task, "DB_ELAPSED_TIME", fixed(figures.dbTimeSeconds * 1e6, 0));
    store.setParameter(task, "START_TIME", fixed(figures.beginTime, 12));
    store.setParameter(task, "END_TIME", fixed(figures.endTime, 12));
    store.recordExecution(task, started, findings);
}

void executeTuning(EngineSession& session, TaskStore& store, const Task& task, double started) {
    const SqlTime sql = tunedStatement(session, task);
    const auto plan = readStoredPlan(session.connection(), tuningInterval(session, task).dbid, sql.sqlId, sql.planHash);
    store.recordExecution(task, started, tuneStatement(sql, plan, task.id));
}

AddmHeader addmHeader(EngineSession& session, const Task& task) {
    AddmHeader h;
    h.dbid = integerParameter(task, "DB_ID");
    h.instance = integerParameter(task, "INSTANCE");
    h.beginSnap = integerParameter(task, "START_SNAPSHOT");
    h.endSnap = integerParameter(task, "END_SNAPSHOT");
    h.beginTime = numberParameter(task, "START_TIME");
    h.endTime = numberParameter(task, "END_TIME");
    h.dbTimeSeconds = numberParameter(task, "DB_ELAPSED_TIME") / 1e6;
    // Only DBIO_EXPECTED has a default here, 10000; the other parameters must have been stored by
    // executeAddm.
    h.dbioExpectedMicros = numberParameter(task, "DBIO_EXPECTED", 10000);
    // Only the first row, the latest startup of the instance, is used; with no row the four names
    // stay empty.
    Statement row = session.connection().prepare("SELECT db_name, instance_name, host_name, version FROM " + table("WRM$_DATABASE_INSTANCE") +
                                                     " WHERE dbid = ? AND instance_number = ? ORDER BY startup_time DESC",
                                                 h.dbid, h.instance);
    if (row.step()) {
        h.dbName = row.optionalText(0).value_or("");
        h.instanceName = row.optionalText(1).value_or("");
        h.hostName = row.optionalText(2).value_or("");
        h.version = row.optionalText(3).value_or("");
    }
    return h;
}

}  // namespace

void executeTask(EngineSession& session, TaskStore& store, const Task& task) {
    store.requireInitial(task);
    // The start time is taken before the work, so the recorded execution covers both reading and
    // analysis.
    const double started = statementTime(session);
    if (task.advisor == addmAdvisor) return executeAddm(session, store, task, started);
    if (task.advisor == sqlTuningAdvisor) return executeTuning(session, store, task, started);
    throw OraError(13613, "The requested operation is not supported for this advisor object.");
}

std::string taskReport(EngineSession& session, TaskStore& store, const Task& task, const std::string& type, ReportLevel level) {
    // Only TEXT or text is accepted; other spellings such as Text raise ORA-13600.
    if (type != "TEXT" && type != "text") throw OraError(13600, "error encountered in Advisor\nThe report type \"" + type + "\" is not supported; use TEXT.");
    if (task.advisor == sqlTuningAdvisor) {
        // An unexecuted tuning task still gets a report without its statement, while an unexecuted
        // ADDM task raises ORA-13600 below.
        if (task.status == "INITIAL") return tuningReport(task, nullptr, {}, {}, level);
        // The statement and plan are read again at report time, so the report shows the repository
        // as it is now, not as it was at execution.
        const SqlTime sql = tunedStatement(session, task);
        return tuningReport(task, &sql, store.findings(task),
                            readStoredPlan(session.connection(), tuningInterval(session, task).dbid, sql.sqlId, sql.planHash), level);
    }
    if (task.advisor != addmAdvisor) throw OraError(13613, "The requested operation is not supported for this advisor object.");
    if (task.status == "INITIAL")
        throw OraError(13600, "error encountered in Advisor\nThe task " + task.name + " has not been executed; it has no results to report.");
    return addmReport(task, addmHeader(session, task), store.findings(task), level);
}

}  // namespace orx::engine::workload::advisor
