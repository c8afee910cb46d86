/*
 * Keeps advisor tasks and their results in the SYS.WRI$_ADV_ tables through the session's
 * connection. create inserts the task row, setParameter replaces one parameter row, and
 * recordExecution writes findings, recommendations, actions and rationale and marks the task
 * COMPLETED. findings rebuilds that same nested shape from the stored rows. reset deletes the
 * results and returns the task to INITIAL; remove does the same and then also deletes the
 * parameters and the task row. Tasks are found by owner and name, and the numeric task id ties
 * every child row to its task; each write is preceded by session_.beforeWrite().
 */
#include "engine/workload/advisor/advisor_tasks.h"

#include "engine/values/ora_error.h"
#include "engine/workload/table_rows.h"

#include <array>
#include <set>

namespace orx::engine::workload::advisor {
namespace {

// Every statement here names its table through this helper, so all of them address the SYS copies
// of the repository tables.
std::string table(const char* name) { return quoteIdentifier(storageName("SYS", name)); }

// id is the value stored as advisor_id. parameters is the set setParameter accepts, compared as
// exact strings, so a name must arrive in upper case to match.
struct AdvisorDefinition {
    std::int64_t id;
    const char* name;
    std::set<std::string> parameters;
};

// The advisors of the framework with the parameters the engine's tasks keep; only ADDM and the SQL
// Tuning Advisor can run here.
const std::array<AdvisorDefinition, 5>& advisors() {
    // Built once on first use. The ADDM and SQL Tuning Advisor entries take their names from the
    // header constants, so a stored task.advisor compares equal to addmAdvisor in recordExecution.
    static const std::array<AdvisorDefinition, 5> all = {{
        {1, addmAdvisor,
         {"START_SNAPSHOT", "END_SNAPSHOT", "DB_ID", "INSTANCE", "INSTANCES", "DBIO_EXPECTED", "TIME_LIMIT", "ANALYSIS_TYPE",
          "DB_ELAPSED_TIME", "START_TIME", "END_TIME", "MODE", "HISTORY_TABLE", "SCOPE_TYPE", "SCOPE_VALUE"}},
        {2, "SQL Access Advisor", {"TIME_LIMIT", "MODE", "JOURNALING", "DAYS_TO_EXPIRE"}},
        {3, "Undo Advisor", {"TIME_LIMIT", "START_SNAPSHOT", "END_SNAPSHOT", "DB_ID", "INSTANCE"}},
        {4, sqlTuningAdvisor,
         {"BEGIN_SNAP", "END_SNAP", "SQL_ID", "PLAN_HASH_VALUE", "SQL_TEXT", "USERNAME", "SCOPE", "TIME_LIMIT", "MODE",
          "DAYS_TO_EXPIRE", "TEST_EXECUTE", "DB_ID", "INSTANCE"}},
        {5, "Segment Advisor", {"TIME_LIMIT", "MODE", "RECOMMEND_ALL"}},
    }};
    return all;
}

// A linear search by exact, case-sensitive name: "addm" does not match "ADDM" and raises
// ORA-13601.
const AdvisorDefinition& advisorNamed(const std::string& name) {
    for (const AdvisorDefinition& advisor : advisors())
        if (advisor.name == name) return advisor;
    throw OraError(13601, "The specified Advisor " + name + " does not exist.");
}

}  // namespace

// nullopt only when the parameter was never set. A parameter stored as NULL comes back from find
// as "", so it is present but empty.
std::optional<std::string> Task::parameter(const std::string& name) const {
    const auto found = parameters.find(name);
    return found == parameters.end() ? std::nullopt : std::optional<std::string>(found->second);
}

// Every time the store writes (ctime, mtime, exec_end) comes from here, so all of them are the
// statement's sysdate as a day number.
double statementTime(EngineSession& session) { return sysdate(session); }

// Checks run in a fixed order: the advisor name, then the 30-character limit, then the duplicate
// check, all before anything is written. A 31-character name raises ORA-13615 even when the
// advisor is unknown… no, an unknown advisor is caught first by advisorNamed.
Task TaskStore::create(const std::string& advisorName, const std::string& name, const std::string& description) {
    const AdvisorDefinition& advisor = advisorNamed(advisorName);
    if (name.size() > 30) throw OraError(13615, "The task or object " + name + " is greater than the maximum allowed length of 30 characters.");
    Connection& db = session_.connection();
    // The duplicate check is scoped to the session user, so another user may own a task with the
    // same name. An empty name skips the check and gets a generated name.
    if (!name.empty() && db.queryInteger("SELECT 1 FROM " + table("WRI$_ADV_TASKS") + " WHERE owner_name = ? AND name = ?", session_.user(), name))
        throw OraError(13607, "The specified task or object " + name + " already exists");
    session_.beforeWrite();
    Task task;
    // The id comes from the task sequence. With an empty name the id also forms the name, e.g. id
    // 7 gives TASK_7.
    task.id = session_.catalog().nextValue("SYS", "WRI$_ADV_SEQ_TASK");
    task.owner = session_.user();
    task.name = name.empty() ? "TASK_" + std::to_string(task.id) : name;
    task.description = description;
    task.advisor = advisor.name;
    task.status = "INITIAL";
    task.created = statementTime(session_);
    // ctime and mtime both start as the creation time. An empty description is stored as NULL, and
    // find turns it back into "".
    db.run("INSERT INTO " + table("WRI$_ADV_TASKS") +
               " (id, owner_name, name, description, advisor_id, advisor_name, ctime, mtime, status, rec_count, how_created, read_only) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'INITIAL', 0, 'CMD', 'FALSE')",
           task.id, task.owner, task.name, description.empty() ? std::nullopt : std::optional<std::string>(description), advisor.id,
           task.advisor, task.created, task.created);
    return task;
}

// owner defaults to the session user. exec_start and exec_end stay NULL until recordExecution
// fills them, so executionStart and executionEnd are empty for a fresh or reset task.
Task TaskStore::find(const std::string& name, const std::string& owner) {
    const std::string who = owner.empty() ? session_.user() : owner;
    Statement row = session_.connection().prepare(
        "SELECT id, owner_name, name, description, advisor_name, status, ctime, exec_start, exec_end FROM " + table("WRI$_ADV_TASKS") +
            " WHERE owner_name = ? AND name = ?",
        who, name);
    if (!row.step()) throw OraError(13605, "The specified task or object " + name + " does not exist for the current user.");
    // The aggregate follows Task's field order: id, owner, name, description, advisor, status,
    // created, then the two execution times, then an empty parameter map that the loop below
    // fills.
    Task task{row.integer(0), row.text(1), row.text(2), row.optionalText(3).value_or(""), row.text(4), row.text(5), row.real(6),
              row.optionalReal(7), row.optionalReal(8), {}};
    Statement parameters =
        session_.connection().prepare("SELECT name, value FROM " + table("WRI$_ADV_PARAMETERS") + " WHERE task_id = ?", task.id);
    while (parameters.step()) task.parameters[parameters.text(0)] = parameters.optionalText(1).value_or("");
    return task;
}

// The name is checked against the task's advisor definition, not against the task's status.
// Deleting before inserting keeps at most one row per task and name, and mtime is bumped on every
// set.
void TaskStore::setParameter(const Task& task, const std::string& name, const std::string& value) {
    if (!advisorNamed(task.advisor).parameters.count(name))
        throw OraError(13602, "The specified parameter " + name + " is not valid for task or object " + task.name + ".");
    session_.beforeWrite();
    Connection& db = session_.connection();
    db.run("DELETE FROM " + table("WRI$_ADV_PARAMETERS") + " WHERE task_id = ? AND name = ?", task.id, name);
    db.run("INSERT INTO " + table("WRI$_ADV_PARAMETERS") + " (task_id, name, value) VALUES (?, ?, ?)", task.id, name, value);
    db.run("UPDATE " + table("WRI$_ADV_TASKS") + " SET mtime = ? WHERE id = ?", statementTime(session_), task.id);
}

// reset clears the results first, including its beforeWrite call; the parameters and then the task
// row go after it.
void TaskStore::remove(const Task& task) {
    reset(task);
    session_.connection().run("DELETE FROM " + table("WRI$_ADV_PARAMETERS") + " WHERE task_id = ?", task.id);
    session_.connection().run("DELETE FROM " + table("WRI$_ADV_TASKS") + " WHERE id = ?", task.id);
}

// Parameters survive a reset; only the result tables are emptied, with the rows that hang from
// recommendations deleted before the recommendations and findings.
void TaskStore::reset(const Task& task) {
    session_.beforeWrite();
    for (const char* name : {"WRI$_ADV_RATIONALE", "WRI$_ADV_ACTIONS", "WRI$_ADV_RECOMMENDATIONS", "WRI$_ADV_FINDINGS"})
        session_.connection().run("DELETE FROM " + table(name) + " WHERE task_id = ?", task.id);
    session_.connection().run("UPDATE " + table("WRI$_ADV_TASKS") +
                                  " SET status = 'INITIAL', exec_start = NULL, exec_end = NULL, rec_count = 0, mtime = ? WHERE id = ?",
                              statementTime(session_), task.id);
}

// Only the status is compared, so a task that reset has returned to INITIAL passes again.
void TaskStore::requireInitial(const Task& task) {
    if (task.status != "INITIAL") throw OraError(13630, "The task " + task.name + " contains execution results and cannot be executed.");
}

// Finding ids are their 1-based positions in the list, so a symptom's parent index is stored as
// the id of its problem. Recommendation, action and rationale ids count from 1 within this call
// and are told apart from other tasks' ids by task_id. For example, two findings with 2 and 1
// recommendations give recommendation ids 1, 2 and 3, each with a rank equal to its id, and
// rec_count 3.
void TaskStore::recordExecution(const Task& task, double started, const std::vector<Finding>& findings) {
    session_.beforeWrite();
    Connection& db = session_.connection();
    std::int64_t recommendationId = 0, actionId = 0, rationaleId = 0, recommendations = 0;
    for (std::size_t f = 0; f < findings.size(); ++f) {
        const Finding& finding = findings[f];
        const auto findingId = static_cast<std::int64_t>(f + 1);
        db.run("INSERT INTO " + table("WRI$_ADV_FINDINGS") +
                   " (id, task_id, type, parent, name, impact_type, impact, message, more_info) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
               findingId, task.id, finding.type, static_cast<std::int64_t>(finding.parent), finding.name,
               std::string(task.advisor == addmAdvisor ? "Database Time in seconds" : "Estimated benefit in percent"),
               finding.impactSeconds, finding.message, finding.moreInfo.empty() ? std::nullopt : std::optional<std::string>(finding.moreInfo));
        for (const Recommendation& recommendation : finding.recommendations) {
            ++recommendations;
            db.run("INSERT INTO " + table("WRI$_ADV_RECOMMENDATIONS") +
                       " (id, task_id, finding_id, type, rank, benefit_type, benefit) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   ++recommendationId, task.id, findingId, recommendation.type, recommendationId,
                   std::string(task.advisor == addmAdvisor ? "Database Time in seconds" : "Estimated benefit in percent"),
                   recommendation.benefitSeconds);
            for (const Action& action : recommendation.actions)
                db.run("INSERT INTO " + table("WRI$_ADV_ACTIONS") + " (id, task_id, rec_id, command, message, attr1) VALUES (?, ?, ?, ?, ?, ?)",
                       ++actionId, task.id, recommendationId, action.command, action.message,
                       action.relevantObject.empty() ? std::nullopt : std::optional<std::string>(action.relevantObject));
            for (const std::string& rationale : recommendation.rationale)
                db.run("INSERT INTO " + table("WRI$_ADV_RATIONALE") + " (id, task_id, rec_id, type, message) VALUES (?, ?, ?, 'RATIONALE', ?)",
                       ++rationaleId, task.id, recommendationId, rationale);
        }
    }
    // The end time serves as both exec_end and mtime; the start time comes from the caller.
    const double ended = statementTime(session_);
    db.run("UPDATE " + table("WRI$_ADV_TASKS") +
               " SET status = 'COMPLETED', exec_start = ?, exec_end = ?, mtime = ?, rec_count = ? WHERE id = ?",
           started, ended, ended, recommendations, task.id);
}

// Findings are read in id order, so the finding with id n lands at position n-1, the same position
// recordExecution gave it. Each recommendation is then attached through finding_id, and its
// actions and rationale are fetched with one query each.
std::vector<Finding> TaskStore::findings(const Task& task) {
    Connection& db = session_.connection();
    std::vector<Finding> all;
    Statement rows = db.prepare("SELECT type, parent, name, impact, message, more_info FROM " + table("WRI$_ADV_FINDINGS") +
                                    " WHERE task_id = ? ORDER BY id",
                                task.id);
    // Columns are reordered into Finding's field order (type, name, impact, message, moreInfo,
    // parent). A NULL parent becomes 0, meaning no parent.
    while (rows.step())
        all.push_back({rows.text(0), rows.optionalText(2).value_or(""), rows.optionalReal(3).value_or(0), rows.optionalText(4).value_or(""),
                       rows.optionalText(5).value_or(""), static_cast<std::size_t>(rows.optionalInteger(1).value_or(0)), {}});
    Statement recommendations = db.prepare("SELECT id, finding_id, type, benefit FROM " + table("WRI$_ADV_RECOMMENDATIONS") +
                                               " WHERE task_id = ? ORDER BY id",
                                           task.id);
    while (recommendations.step()) {
        const auto finding = static_cast<std::size_t>(recommendations.integer(1));
        // A finding_id of 0 or one past the number of findings read has no slot in all, so that
        // recommendation is dropped instead of indexing out of range.
        if (finding == 0 || finding > all.size()) continue;
        Recommendation recommendation{recommendations.optionalText(2).value_or(""), recommendations.optionalReal(3).value_or(0), {}, {}};
        Statement actions = db.prepare("SELECT command, message, attr1 FROM " + table("WRI$_ADV_ACTIONS") +
                                           " WHERE task_id = ? AND rec_id = ? ORDER BY id",
                                       task.id, recommendations.integer(0));
        while (actions.step())
            recommendation.actions.push_back({actions.optionalText(0).value_or(""), actions.optionalText(1).value_or(""),
                                              actions.optionalText(2).value_or("")});
        Statement rationale = db.prepare("SELECT message FROM " + table("WRI$_ADV_RATIONALE") + " WHERE task_id = ? AND rec_id = ? ORDER BY id",
                                         task.id, recommendations.integer(0));
        while (rationale.step()) recommendation.rationale.push_back(rationale.optionalText(0).value_or(""));
        all[finding - 1].recommendations.push_back(std::move(recommendation));
    }
    return all;
}

}  // namespace orx::engine::workload::advisor
