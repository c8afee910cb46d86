/*
 * Implements DBMS_JOB natively over the SYS.JOB$ table, with one routine registered per Oracle
 * procedure and its parameter list. Most bodies first confirm the job belongs to the session user
 * through ownJob, then call beforeWrite and issue one INSERT, UPDATE or DELETE. Interval text is
 * checked by evaluating it as a SELECT from dual before it is stored. RUN executes the job's WHAT
 * text as an anonymous block and then records the run time, elapsed seconds and next date.
 */
#include "engine/workload/supplied_packages.h"

#include "engine/session/engine_session_impl.h"
#include "engine/values/ora_error.h"
#include "engine/workload/table_rows.h"

#include <chrono>

namespace orx::engine::workload {
namespace {

using plsql::NativeCall;
using plsql::NativeParameter;
using plsql::optionalIn;
using plsql::requiredIn;
using plsql::NativeRoutine;

// Oracle's "never again" for a job whose interval is null.
constexpr double neverDay = 767011;  // 4000-01-01


// Wraps a body as a procedure, not a function, with a null result type. The body's effect comes
// only through the call's arguments and the database.
NativeRoutine procedure(std::vector<NativeParameter> parameters, std::function<void(NativeCall&)> body) {
    return NativeRoutine{std::move(parameters), false, ValueType::Null, [body = std::move(body)](NativeCall& call) {
                             body(call);
                             return Value();
                         }};
}

// Only the texts TRUE and 1 count as true. Null and any other text, including lowercase true,
// count as false.
bool isTrue(const Value& v) { return !v.isNull() && (v.asText() == "TRUE" || v.asText() == "1"); }

// The date an interval expression gives now; the expression is Oracle SQL over SYSDATE.
Value evaluateInterval(Session& session, const Value& interval) {
    // A SQL null and both spellings of the text null all mean "never again".
    if (interval.isNull() || interval.asText() == "null" || interval.asText() == "NULL") return Value::date(neverDay);
    // The interval text is pasted into the query, so any SQL expression over SYSDATE is evaluated
    // with the session clock. For example, SYSDATE + 1/24 yields one hour from now.
    const Value next = queryRow(session, "SELECT " + interval.asText() + " FROM dual", {}).at(0);
    if (next.isNull()) return Value::date(neverDay);
    // A result that is not a DATE, such as the number from '1', is refused with ORA-23420.
    if (next.type() != ValueType::Date) throw OraError(23420, "interval must evaluate to a time in the future");
    return next;
}

// The queue lives in SYS.JOB$, which the package reaches with its owner's rights, as Oracle's
// definer-rights package does: the caller needs no grant on it.
const std::string jobTable = quoteIdentifier("SYS.JOB$");

struct Job {
    std::string what;
    std::string interval;
};

// The job of the session's user; ORA-23421 when there is none.
Job ownJob(EngineSession& session, const Value& job) {
    // Matching powner as well as the job number means another user's job is reported with the same
    // ORA-23421 as a missing one.
    Statement query = session.connection().prepare("SELECT what, \"INTERVAL#\" FROM " + jobTable + " WHERE job = ? AND powner = ?",
                                                    job.asInteger(), session.user());
    if (!query.step()) throw OraError(23421, "job number " + job.asText() + " is not a job in the job queue");
    return {query.text(0), query.text(1)};
}

template <class... Args>
void change(EngineSession& session, const Value& job, const std::string& assignments, const Args&... values) {
    // Ownership is checked first, so a missing or foreign job raises before beforeWrite or the
    // UPDATE. The values bind in the order given, and the job number binds last for the WHERE
    // placeholder.
    ownJob(session, job);
    session.beforeWrite();
    session.connection().run("UPDATE " + jobTable + " SET " + assignments + " WHERE job = ?", values..., job.asInteger());
}

// Null becomes nullopt so it binds as SQL NULL, which the COALESCE in CHANGE turns into "keep the
// current value".
std::optional<double> dayOf(const Value& value) { return value.isNull() ? std::nullopt : std::optional<double>(value.asDayNumber()); }
std::optional<std::string> textOf(const Value& value) { return value.isNull() ? std::nullopt : std::optional<std::string>(value.asText()); }

// Numbers come from SYS.JOBSEQ as in Oracle, so a removed job's number is not handed to the next
// one: whoever still holds the old number must not reach the new job with it. Numbers a queue from
// before the sequence already uses are skipped.
std::int64_t newJobNumber(EngineSession& session) {
    for (;;) {
        const std::int64_t job = session.catalog().nextValue("SYS", "JOBSEQ");
        // A number that SYS.JOB$ already holds is skipped and the sequence is read again, until a
        // free number appears.
        if (!session.connection().queryInteger("SELECT 1 FROM " + jobTable + " WHERE job = ?", job)) return job;
    }
}

void submit(NativeCall& call) {
    auto& a = call.args;
    EngineSession& session = call.session;
    // The result is discarded; this call only raises if the interval is refused.
    evaluateInterval(session, a[3]);  // a wrong interval is refused before the job exists
    session.beforeWrite();
    const std::int64_t job = newJobNumber(session);
    // Argument indices follow the SUBMIT parameter list: a[1] is WHAT, and a[2] is NEXT_DATE,
    // which defaults to now. a[3] is the interval, stored as the text null when absent, and a[5]
    // is INSTANCE, stored in field1 and defaulting to 0. The total and failures counters start at
    // zero.
    session.connection().run("INSERT INTO " + jobTable +
                                 " (job, lowner, powner, cowner, next_date, total, \"INTERVAL#\", failures, flag, what, field1) "
                                 "VALUES (?, ?, ?, ?, ?, 0, ?, 0, 0, ?, ?)",
                             job, session.user(), session.user(), session.user(), a[2].isNull() ? sysdate(session) : a[2].asDayNumber(),
                             a[3].isNull() ? std::string("null") : a[3].asText(), a[1].asText(), a[5].isNull() ? 0 : a[5].asInteger());
    // JOB is the Out parameter at index 0, so the new number reaches the caller through it.
    a[0] = Value::integer(job);
}

void run(NativeCall& call) {
    EngineSession& session = call.session;
    const Job job = ownJob(session, call.args[0]);
    const double started = sysdate(session);
    const auto clock = std::chrono::steady_clock::now();
    // If the block throws, the UPDATE below never runs, so the row keeps its previous dates and
    // counters.
    session.prepare("BEGIN " + job.what + " END;")->execute();
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - clock).count();
    // The interval is evaluated after the block has run, so an expression over SYSDATE counts from
    // the clock at that point.
    const double next = evaluateInterval(session, Value::text(job.interval)).asDayNumber();
    // flag - flag % 2 clears the low bit that BROKEN sets, so 3 becomes 2. The total grows by the
    // elapsed seconds measured with the steady clock.
    change(session, call.args[0], "last_date = ?, this_date = NULL, next_date = ?, total = COALESCE(total, 0) + ?, failures = 0, flag = flag - flag % 2",
           started, next, seconds);
}

}  // namespace

void addDbmsJob(plsql::NativePackages& packages) {
    // Positions in this list fix the indices submit reads: JOB 0, WHAT 1, NEXT_DATE 2, INTERVAL 3,
    // NO_PARSE 4, INSTANCE 5, FORCE 6.
    packages.add("DBMS_JOB.SUBMIT",
                 procedure({{"JOB", ValueType::Number, BindDirection::Out, std::nullopt}, requiredIn("WHAT", ValueType::Text),
                            optionalIn("NEXT_DATE", ValueType::Date), optionalIn("INTERVAL", ValueType::Text, Value::text("null")),
                            optionalIn("NO_PARSE", ValueType::Text, Value::text("FALSE")), optionalIn("INSTANCE", ValueType::Number, Value::integer(0)),
                            optionalIn("FORCE", ValueType::Text, Value::text("FALSE"))},
                           submit));
    packages.add("DBMS_JOB.REMOVE", procedure({requiredIn("JOB", ValueType::Number)}, [](NativeCall& call) {
                     ownJob(call.session, call.args[0]);
                     call.session.beforeWrite();
                     call.session.connection().run("DELETE FROM " + jobTable + " WHERE job = ?", call.args[0].asInteger());
                 }));
    packages.add("DBMS_JOB.CHANGE",
                 procedure({requiredIn("JOB", ValueType::Number), requiredIn("WHAT", ValueType::Text), requiredIn("NEXT_DATE", ValueType::Date),
                            requiredIn("INTERVAL", ValueType::Text), optionalIn("INSTANCE", ValueType::Number), optionalIn("FORCE", ValueType::Text)},
                           [](NativeCall& call) {
                               auto& a = call.args;
                               // Only a non-null interval is checked; a null one keeps the stored
                               // interval through the COALESCE.
                               if (!a[3].isNull()) evaluateInterval(call.session, a[3]);
                               change(call.session, a[0],
                                      "what = COALESCE(?, what), next_date = COALESCE(?, next_date), \"INTERVAL#\" = COALESCE(?, \"INTERVAL#\"), "
                                      "field1 = COALESCE(?, field1)",
                                      textOf(a[1]), dayOf(a[2]), textOf(a[3]),
                                      a[4].isNull() ? std::nullopt : std::optional<std::int64_t>(a[4].asInteger()));
                           }));
    packages.add("DBMS_JOB.WHAT", procedure({requiredIn("JOB", ValueType::Number), requiredIn("WHAT", ValueType::Text)}, [](NativeCall& call) {
                     change(call.session, call.args[0], "what = ?", textOf(call.args[1]));
                 }));
    packages.add("DBMS_JOB.NEXT_DATE", procedure({requiredIn("JOB", ValueType::Number), requiredIn("NEXT_DATE", ValueType::Date)}, [](NativeCall& call) {
                     change(call.session, call.args[0], "next_date = ?", call.args[1].asDayNumber());
                 }));
    packages.add("DBMS_JOB.INTERVAL", procedure({requiredIn("JOB", ValueType::Number), requiredIn("INTERVAL", ValueType::Text)}, [](NativeCall& call) {
                     evaluateInterval(call.session, call.args[1]);
                     change(call.session, call.args[0], "\"INTERVAL#\" = ?", textOf(call.args[1]));
                 }));
    packages.add("DBMS_JOB.BROKEN",
                 procedure({requiredIn("JOB", ValueType::Number), requiredIn("BROKEN", ValueType::Text), optionalIn("NEXT_DATE", ValueType::Date)},
                           [](NativeCall& call) {
                               if (isTrue(call.args[1])) {
                                   // Sets the low bit and moves next_date to neverDay, so flag 2
                                   // becomes 3 and flag 3 stays 3.
                                   change(call.session, call.args[0], "flag = flag - flag % 2 + 1, next_date = ?", neverDay);
                                   return;
                               }
                               // Unbroken without a date, the job becomes due at the current
                               // SYSDATE.
                               const double next = call.args[2].isNull() ? sysdate(call.session) : call.args[2].asDayNumber();
                               change(call.session, call.args[0], "flag = flag - flag % 2, next_date = ?", next);
                           }));
    packages.add("DBMS_JOB.RUN", procedure({requiredIn("JOB", ValueType::Number), optionalIn("FORCE", ValueType::Text)}, run));
}

}  // namespace orx::engine::workload
