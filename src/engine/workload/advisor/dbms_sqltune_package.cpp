/*
 * Registers DBMS_SQLTUNE's native routines. CREATE_TUNING_TASK first checks that the statement
 * exists in the given snapshot interval, then creates a SQL Tuning Advisor task, stores the
 * non-NULL arguments as its parameters, and returns the task name. EXECUTE, RESET and DROP share a
 * wrapper that resolves the TASK_NAME argument to a task before running the body.
 * REPORT_TUNING_TASK returns a CLOB, and its owner argument exists only from Release::R111 on.
 */
#include "engine/workload/supplied_packages.h"

#include "engine/values/ora_error.h"
#include "engine/workload/advisor/sql_tuning.h"
#include "engine/workload/advisor/task_execution.h"

namespace orx::engine::workload {
namespace {

using advisor::TaskStore;
using plsql::NativeCall;
using plsql::NativeParameter;
using plsql::optionalIn;
using plsql::requiredIn;
using plsql::NativeRoutine;


// NULL becomes "", so a NULL task name gets a generated name and a NULL description is stored as
// NULL.
std::string textOf(const Value& value) { return value.isNull() ? std::string() : value.asText(); }

// The defaults given to the SCOPE and TIME_LIMIT arguments in tail().
const char* const comprehensive = "COMPREHENSIVE";
constexpr std::int64_t defaultTimeLimit = 1800;

// The task a tuning run works in, with the parameters every overload sets. The statement is
// checked before the task exists, so a call for a statement that is not there leaves nothing.
std::string createTuningTask(NativeCall& call, const Value& taskName, const Value& description,
                             const std::vector<std::pair<std::string, Value>>& parameters) {
    // Parameters with a NULL value are skipped, and numbers are stored as text. TIME_LIMIT carries
    // its default of 1800, so it is stored unless the caller passes NULL explicitly.
    TaskStore store(call.session);
    const advisor::Task task = store.create(advisor::sqlTuningAdvisor, textOf(taskName), textOf(description));
    for (const auto& [name, value] : parameters)
        if (!value.isNull()) store.setParameter(task, name, value.asText());
    return task.name;
}

// create_tuning_task(begin_snap, end_snap, sql_id, ...): a statement the workload repository holds.
Value createFromRepository(NativeCall& call) {
    // Argument positions: 0 is the begin snapshot, 1 the end snapshot, 2 the sql_id, 3 the plan
    // hash, 4 the scope, 5 the time limit, 6 the task name, 7 the description.
    auto& a = call.args;
    // The dbid and instance number come from the session catalog's identity, so only this
    // instance's snapshots are searched.
    const InstanceIdentity identity = call.session.catalog().identity();
    const advisor::SnapshotInterval interval{identity.dbid, identity.instanceNumber, a[0].asInteger(), a[1].asInteger()};
    // A NULL plan hash is passed as 0. Any error this raises comes before create, so no task row
    // is written.
    advisor::statementInInterval(call.session.connection(), interval, textOf(a[2]), a[3].isNull() ? 0 : a[3].asInteger());
    return Value::text(createTuningTask(call, a[6], a[7],
                                        {{"BEGIN_SNAP", a[0]}, {"END_SNAP", a[1]}, {"SQL_ID", a[2]}, {"PLAN_HASH_VALUE", a[3]},
                                         {"SCOPE", a[4]}, {"TIME_LIMIT", a[5]}}));
}

// The arguments that follow the statement's identification, with their defaults, in the positions
// 4 to 7 that createFromRepository reads.
std::vector<NativeParameter> tail() {
    return {optionalIn("SCOPE", ValueType::Text, Value::text(comprehensive)), optionalIn("TIME_LIMIT", ValueType::Number, Value::integer(defaultTimeLimit)),
            optionalIn("TASK_NAME", ValueType::Text), optionalIn("DESCRIPTION", ValueType::Text)};
}

// Every wrapped procedure takes only TASK_NAME. The task is found under the session user before
// the body runs, inside a committed unit.
NativeRoutine procedure(std::function<void(NativeCall&, TaskStore&, const advisor::Task&)> body) {
    return NativeRoutine{{requiredIn("TASK_NAME", ValueType::Text)}, false, ValueType::Null,
                         plsql::committedUnit([body = std::move(body)](NativeCall& call) {
                             TaskStore store(call.session);
                             body(call, store, store.find(textOf(call.args[0])));
                             return Value();
                         })};
}

}  // namespace

void addDbmsSqltune(plsql::NativePackages& packages, Release release) {
    std::vector<NativeParameter> repository = {requiredIn("BEGIN_SNAP", ValueType::Number), requiredIn("END_SNAP", ValueType::Number), requiredIn("SQL_ID", ValueType::Text),
                                               optionalIn("PLAN_HASH_VALUE", ValueType::Number)};
    for (NativeParameter& p : tail()) repository.push_back(std::move(p));
    // Registered as a text function and wrapped in committedUnit, because it writes the task and
    // its parameters.
    packages.add("DBMS_SQLTUNE.CREATE_TUNING_TASK", NativeRoutine{repository, true, ValueType::Text, plsql::committedUnit(createFromRepository)});
    packages.add("DBMS_SQLTUNE.EXECUTE_TUNING_TASK", procedure([](NativeCall& call, TaskStore& store, const advisor::Task& task) {
                     advisor::executeTask(call.session, store, task);
                 }));
    packages.add("DBMS_SQLTUNE.RESET_TUNING_TASK",
                 procedure([](NativeCall&, TaskStore& store, const advisor::Task& task) { store.reset(task); }));
    packages.add("DBMS_SQLTUNE.DROP_TUNING_TASK",
                 procedure([](NativeCall&, TaskStore& store, const advisor::Task& task) { store.remove(task); }));
    // Positions: 0 is the name, 1 the type, 2 the level, 3 the section, 4 the object id, 5 the
    // result limit, and from Release::R111 on 6 is the owner.
    std::vector<NativeParameter> report = {requiredIn("TASK_NAME", ValueType::Text), optionalIn("TYPE", ValueType::Text, Value::text("TEXT")),
                                           optionalIn("LEVEL", ValueType::Text, Value::text("TYPICAL")),
                                           optionalIn("SECTION", ValueType::Text, Value::text("ALL")), optionalIn("OBJECT_ID", ValueType::Number),
                                           optionalIn("RESULT_LIMIT", ValueType::Number)};
    if (release >= Release::R111) {
        report.push_back(optionalIn("OWNER_NAME", ValueType::Text));
        report.push_back(optionalIn("EXECUTION_NAME", ValueType::Text));
    }
    packages.add("DBMS_SQLTUNE.REPORT_TUNING_TASK", NativeRoutine{report, true, ValueType::Clob, [](NativeCall& call) {
                                                                      auto& a = call.args;
                                                                      TaskStore store(call.session);
                                                                      // Before Release::R111 the list has only six
                                                                      // arguments, so the owner is empty and find uses the
                                                                      // session user.
                                                                      const std::string owner = a.size() > 6 ? textOf(a[6]) : std::string();
                                                                      const advisor::Task task = store.find(textOf(a[0]), owner);
                                                                      return Value::clob(advisor::taskReport(call.session, store, task, textOf(a[1]),
                                                                                                             advisor::reportLevel(textOf(a[2]))));
                                                                  }});
}

}  // namespace orx::engine::workload
