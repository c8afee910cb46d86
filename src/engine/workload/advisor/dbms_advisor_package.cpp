/*
 * Registers DBMS_ADVISOR's native routines on top of TaskStore. Each procedure builds a TaskStore
 * on the calling session, looks up the task by name with find, and hands it to the store or to
 * executeTask, all inside a committed unit. CREATE_TASK has two overloads: one returns the id and
 * the final name through OUT arguments, the other takes a required name. SET_TASK_PARAMETER is
 * registered once for a number value and once for a text value. GET_TASK_REPORT is a CLOB function
 * whose parameter list grows from Release::R111 on.
 */
#include "engine/workload/supplied_packages.h"

#include "engine/values/ora_error.h"
#include "engine/workload/advisor/task_execution.h"

namespace orx::engine::workload {
namespace {

using advisor::TaskStore;
using plsql::NativeCall;
using plsql::NativeParameter;
using plsql::optionalIn;
using plsql::requiredIn;
using plsql::NativeRoutine;


// NULL becomes "". A NULL task name therefore reaches create as empty and gets a generated name,
// and a NULL owner makes find fall back to the session user.
std::string textOf(const Value& value) { return value.isNull() ? std::string() : value.asText(); }

// Wraps a body in plsql::committedUnit with a fresh TaskStore for each call. The routine itself
// returns an empty Value.
NativeRoutine procedure(std::vector<NativeParameter> parameters, std::function<void(NativeCall&, TaskStore&)> body) {
    return NativeRoutine{std::move(parameters), false, ValueType::Null, plsql::committedUnit([body = std::move(body)](NativeCall& call) {
                             TaskStore store(call.session);
                             body(call, store);
                             return Value();
                         })};
}

// create_task(advisor_name, task_id OUT, task_name IN OUT, ...): an empty name gets TASK_<id>.
void addCreateTask(plsql::NativePackages& packages) {
    // The trailing parameters shared by both CREATE_TASK overloads, appended after each overload's
    // own leading ones.
    const std::vector<NativeParameter> tail = {optionalIn("TEMPLATE", ValueType::Text), optionalIn("IS_TEMPLATE", ValueType::Text, Value::text("FALSE")),
                                               optionalIn("HOW_CREATED", ValueType::Text)};
    std::vector<NativeParameter> withId = {requiredIn("ADVISOR_NAME", ValueType::Text),
                                           {"TASK_ID", ValueType::Number, BindDirection::Out, std::nullopt},
                                           {"TASK_NAME", ValueType::Text, BindDirection::InOut, std::nullopt},
                                           optionalIn("TASK_DESC", ValueType::Text)};
    withId.insert(withId.end(), tail.begin(), tail.end());
    // Argument positions: 0 is the advisor, 1 is the OUT id, 2 is the IN OUT name, 3 is the
    // description. Writing the generated name back into slot 2 means a NULL name passed in returns
    // as, say, TASK_12.
    packages.add("DBMS_ADVISOR.CREATE_TASK", procedure(withId, [](NativeCall& call, TaskStore& store) {
                     auto& a = call.args;
                     const advisor::Task task = store.create(textOf(a[0]), textOf(a[2]), textOf(a[3]));
                     a[1] = Value::integer(task.id);
                     a[2] = Value::text(task.name);
                 }));
    std::vector<NativeParameter> named = {requiredIn("ADVISOR_NAME", ValueType::Text), requiredIn("TASK_NAME", ValueType::Text), optionalIn("TASK_DESC", ValueType::Text)};
    named.insert(named.end(), tail.begin(), tail.end());
    // This overload has no id slot, so a NULL name is refused with ORA-13600 instead of being
    // given a generated name.
    packages.add("DBMS_ADVISOR.CREATE_TASK", procedure(named, [](NativeCall& call, TaskStore& store) {
                     if (call.args[1].isNull()) throw OraError(13600, "error encountered in Advisor\nThe task name must not be empty.");
                     store.create(textOf(call.args[0]), textOf(call.args[1]), textOf(call.args[2]));
                 }));
}

}  // namespace

void addDbmsAdvisor(plsql::NativePackages& packages, Release release) {
    addCreateTask(packages);
    // Both registrations store the value through textOf, so a number value is kept as its text
    // form.
    for (const ValueType valueType : {ValueType::Number, ValueType::Text})
        packages.add("DBMS_ADVISOR.SET_TASK_PARAMETER",
                     procedure({requiredIn("TASK_NAME", ValueType::Text), requiredIn("PARAMETER", ValueType::Text), requiredIn("VALUE", valueType)},
                               [](NativeCall& call, TaskStore& store) {
                                   store.setParameter(store.find(textOf(call.args[0])), textOf(call.args[1]), textOf(call.args[2]));
                               }));
    // The task is resolved before executeTask runs, so an unknown name raises ORA-13605 from find.
    packages.add("DBMS_ADVISOR.EXECUTE_TASK", procedure({requiredIn("TASK_NAME", ValueType::Text)}, [](NativeCall& call, TaskStore& store) {
                     advisor::executeTask(call.session, store, store.find(textOf(call.args[0])));
                 }));
    packages.add("DBMS_ADVISOR.RESET_TASK", procedure({requiredIn("TASK_NAME", ValueType::Text)}, [](NativeCall& call, TaskStore& store) {
                     store.reset(store.find(textOf(call.args[0])));
                 }));
    packages.add("DBMS_ADVISOR.DELETE_TASK", procedure({requiredIn("TASK_NAME", ValueType::Text)}, [](NativeCall& call, TaskStore& store) {
                     store.remove(store.find(textOf(call.args[0])));
                 }));
    // Argument positions used below: 0 is the name, 1 is the type, 2 is the level, 4 is the owner.
    // LEVEL defaults to TYPICAL, and reportLevel rejects any level other than BASIC, TYPICAL or
    // ALL.
    std::vector<NativeParameter> report = {requiredIn("TASK_NAME", ValueType::Text), optionalIn("TYPE", ValueType::Text, Value::text("TEXT")),
                                           optionalIn("LEVEL", ValueType::Text, Value::text("TYPICAL")),
                                           optionalIn("SECTION", ValueType::Text, Value::text("ALL")), optionalIn("OWNER_NAME", ValueType::Text)};
    // These are appended after OWNER_NAME, so the owner stays at position 4 in every release.
    if (release >= Release::R111) {
        report.push_back(optionalIn("EXECUTION_NAME", ValueType::Text));
        report.push_back(optionalIn("OBJECT_ID", ValueType::Number));
    }
    // A function returning a CLOB, registered without the committedUnit wrapper because it only
    // reads.
    packages.add("DBMS_ADVISOR.GET_TASK_REPORT", NativeRoutine{report, true, ValueType::Clob, [](NativeCall& call) {
                                                                   auto& a = call.args;
                                                                   TaskStore store(call.session);
                                                                   const advisor::Task task = store.find(textOf(a[0]), textOf(a[4]));
                                                                   return Value::clob(advisor::taskReport(call.session, store, task, textOf(a[1]),
                                                                                                          advisor::reportLevel(textOf(a[2]))));
                                                               }});
}

}  // namespace orx::engine::workload
