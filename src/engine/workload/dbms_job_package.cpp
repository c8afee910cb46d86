#include "engine/workload/supplied_packages.h"

#include "engine/session/engine_session_impl.h"
#include "engine/values/ora_error.h"
#include "engine/workload/table_rows.h"

#include <chrono>

namespace orx::engine::workload {
namespace {

using plsql::NativeCall;
using plsql::NativeParameter;
using plsql::NativeRoutine;

// Oracle's "never again" for a job whose interval is null.
constexpr double neverDay = 766645;  // 4000-01-01

NativeParameter in(const char* name, ValueType type) { return {name, type, BindDirection::In, std::nullopt}; }
NativeParameter optional(const char* name, ValueType type, Value value = Value()) { return {name, type, BindDirection::In, std::move(value)}; }

NativeRoutine procedure(std::vector<NativeParameter> parameters, std::function<void(NativeCall&)> body) {
    return NativeRoutine{std::move(parameters), false, ValueType::Null, [body = std::move(body)](NativeCall& call) {
                             body(call);
                             return Value();
                         }};
}

bool isTrue(const Value& v) { return !v.isNull() && (v.asText() == "TRUE" || v.asText() == "1"); }

// The date an interval expression gives now; the expression is Oracle SQL over SYSDATE.
Value evaluateInterval(Session& session, const Value& interval) {
    if (interval.isNull() || interval.asText() == "null" || interval.asText() == "NULL") return Value::date(neverDay);
    const Value next = queryRow(session, "SELECT " + interval.asText() + " FROM dual", {}).at(0);
    if (next.isNull()) return Value::date(neverDay);
    if (next.type() != ValueType::Date) throw OraError(23420, "interval must evaluate to a time in the future");
    return next;
}

// The job of the session's user; ORA-23421 when there is none.
NamedValues ownJob(Session& session, const Value& job) {
    const auto rows = queryNamedRows(session, "SELECT * FROM sys.job$ WHERE job = :job AND powner = USER", {{"JOB", job}});
    if (rows.empty()) throw OraError(23421, "job number " + job.asText() + " is not a job in the job queue");
    return rows.front();
}

void update(Session& session, const Value& job, const std::string& assignments, NamedValues binds) {
    ownJob(session, job);
    binds["JOB"] = job;
    execute(session, "UPDATE sys.job$ SET " + assignments + " WHERE job = :job", binds);
}

void submit(NativeCall& call) {
    auto& a = call.args;
    evaluateInterval(call.session, a[3]);  // a wrong interval is refused before the job exists
    const Value job = queryRow(call.session, "SELECT sys.jobseq.NEXTVAL FROM dual", {}).at(0);
    const Value next = a[2].isNull() ? Value::date(sysdate(call.session)) : a[2];
    execute(call.session,
            "INSERT INTO sys.job$ (job, lowner, powner, cowner, next_date, total, interval#, failures, flag, what, field1) "
            "VALUES (:job, USER, USER, USER, :next_date, 0, :interval, 0, 0, :what, :instance)",
            {{"JOB", job}, {"NEXT_DATE", next}, {"INTERVAL", a[3].isNull() ? Value::text("null") : a[3]}, {"WHAT", a[1]},
             {"INSTANCE", a[5].isNull() ? Value::integer(0) : a[5]}});
    a[0] = job;
}

void run(NativeCall& call) {
    const NamedValues job = ownJob(call.session, call.args[0]);
    const double started = sysdate(call.session);
    const auto clock = std::chrono::steady_clock::now();
    call.session.prepare("BEGIN " + job.at("WHAT").asText() + " END;")->execute();
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - clock).count();
    execute(call.session,
            "UPDATE sys.job$ SET last_date = :started, this_date = NULL, next_date = :next_date, total = NVL(total, 0) + :seconds, "
            "failures = 0, flag = flag - MOD(flag, 2) WHERE job = :job",
            {{"STARTED", Value::date(started)}, {"NEXT_DATE", evaluateInterval(call.session, job.at("INTERVAL#"))},
             {"SECONDS", Value::number(seconds)}, {"JOB", call.args[0]}});
}

}  // namespace

void addDbmsJob(plsql::NativePackages& packages) {
    packages.add("DBMS_JOB.SUBMIT",
                 procedure({{"JOB", ValueType::Number, BindDirection::Out, std::nullopt}, in("WHAT", ValueType::Text),
                            optional("NEXT_DATE", ValueType::Date), optional("INTERVAL", ValueType::Text, Value::text("null")),
                            optional("NO_PARSE", ValueType::Text, Value::text("FALSE")), optional("INSTANCE", ValueType::Number, Value::integer(0)),
                            optional("FORCE", ValueType::Text, Value::text("FALSE"))},
                           submit));
    packages.add("DBMS_JOB.REMOVE", procedure({in("JOB", ValueType::Number)}, [](NativeCall& call) {
                     ownJob(call.session, call.args[0]);
                     execute(call.session, "DELETE FROM sys.job$ WHERE job = :job", {{"JOB", call.args[0]}});
                 }));
    packages.add("DBMS_JOB.CHANGE",
                 procedure({in("JOB", ValueType::Number), in("WHAT", ValueType::Text), in("NEXT_DATE", ValueType::Date),
                            in("INTERVAL", ValueType::Text), optional("INSTANCE", ValueType::Number), optional("FORCE", ValueType::Text)},
                           [](NativeCall& call) {
                               auto& a = call.args;
                               if (!a[3].isNull()) evaluateInterval(call.session, a[3]);
                               update(call.session, a[0],
                                      "what = NVL(:what, what), next_date = NVL(:next_date, next_date), interval# = NVL(:interval, interval#), "
                                      "field1 = NVL(:instance, field1)",
                                      {{"WHAT", a[1]}, {"NEXT_DATE", a[2]}, {"INTERVAL", a[3]}, {"INSTANCE", a[4]}});
                           }));
    packages.add("DBMS_JOB.WHAT", procedure({in("JOB", ValueType::Number), in("WHAT", ValueType::Text)}, [](NativeCall& call) {
                     update(call.session, call.args[0], "what = :what", {{"WHAT", call.args[1]}});
                 }));
    packages.add("DBMS_JOB.NEXT_DATE", procedure({in("JOB", ValueType::Number), in("NEXT_DATE", ValueType::Date)}, [](NativeCall& call) {
                     update(call.session, call.args[0], "next_date = :next_date", {{"NEXT_DATE", call.args[1]}});
                 }));
    packages.add("DBMS_JOB.INTERVAL", procedure({in("JOB", ValueType::Number), in("INTERVAL", ValueType::Text)}, [](NativeCall& call) {
                     evaluateInterval(call.session, call.args[1]);
                     update(call.session, call.args[0], "interval# = :interval", {{"INTERVAL", call.args[1]}});
                 }));
    packages.add("DBMS_JOB.BROKEN",
                 procedure({in("JOB", ValueType::Number), in("BROKEN", ValueType::Text), optional("NEXT_DATE", ValueType::Date)},
                           [](NativeCall& call) {
                               const bool broken = isTrue(call.args[1]);
                               update(call.session, call.args[0],
                                      broken ? "flag = flag - MOD(flag, 2) + 1, next_date = :never" : "flag = flag - MOD(flag, 2), next_date = :next_date",
                                      {{"NEVER", Value::date(neverDay)},
                                       {"NEXT_DATE", call.args[2].isNull() ? Value::date(sysdate(call.session)) : call.args[2]}});
                           }));
    packages.add("DBMS_JOB.RUN", procedure({in("JOB", ValueType::Number), optional("FORCE", ValueType::Text)}, run));
}

}  // namespace orx::engine::workload
