/*
 * Keeps the page's view of the session user's STATSPACK snapshot job in step with user_jobs, and
 * changes that job through dbms_job. load reads the lowest-numbered job whose procedure text
 * matches statspack.snap, or fills defaults when there is none. Before changing the job, remove
 * and run check again that it is still there, so a job that went away elsewhere is reported
 * instead of acted on. submit, remove and run each ask the user first, run their SQL inside
 * db::inTransaction, and then call load so the shown fields match the queue.
 */
#include "transfer/administration/statspack_job.h"

#include "prompt/prompt_service.h"
#include "repository/db/db_query.h"
#include "repository/db/db_statement.h"
#include "repository/db/db_transaction.h"

namespace orx::transfer {
namespace {

// The user may have jobs of his own besides STATSPACK's; only the one taking snapshots is ours.
const QString kStatspackJobCondition = QStringLiteral("upper(what) like '%STATSPACK.SNAP%'");

// The text is trimmed first and gets a semicolon only when it has none, so " statspack.snap " and
// "statspack.snap;" both become "statspack.snap;".
QString withSemicolon(const QString& procedure) {
    const QString text = procedure.trimmed();
    return text.endsWith(u';') ? text : text + u';';
}

// This is the client-side form of kStatspackJobCondition and also ignores case, so "begin
// STATSPACK.Snap; end;" passes the check just as the SQL condition would match it.
bool callsStatspackSnap(const QString& procedure) {
    return procedure.contains(QLatin1String("statspack.snap"), Qt::CaseInsensitive);
}

}  // namespace

StatspackJob::StatspackJob(db::DbSession& session, PromptService& prompts, std::function<void()> historyChanged)
    : session_(session), prompts_(prompts), historyChanged_(std::move(historyChanged)) {}

void StatspackJob::load() {
    db::DbQuery query(session_);
    // The inner query sorts by job, and the outer rownum keeps the first row. Oracle assigns
    // rownum before the order by of the same query, so the nesting is what makes this the
    // lowest-numbered matching job.
    query.setSql(QStringLiteral("select * from (select * from user_jobs where %1 order by job asc) where rownum <= 1")
                     .arg(kStatspackJobCondition));
    query.open();
    // With no job, the shown columns are cleared and the editable fields get the defaults: one
    // snapshot every hour.
    if (query.eof()) {
        job_.reset();
        broken_.clear();
        lastDate_.clear();
        nextDate_.clear();
        totalTime_.clear();
        procedure_ = QStringLiteral("STATSPACK.SNAP;");
        db::DbQuery now(session_);
        // The job runs on the database's clock, so its first run is an hour from the database's now.
        now.setSql(QStringLiteral("select sysdate + 1/24 from dual"));
        now.open();
        nextJobDate_ = now.field(0).asDateTime();
        interval_ = QStringLiteral("SYSDATE + 1/24");
        return;
    }
    job_ = query.field(QStringLiteral("Job")).asInteger();
    broken_ = query.field(QStringLiteral("Broken")).asText();
    lastDate_ = query.field(QStringLiteral("Last_Date")).asText();
    nextDate_ = query.field(QStringLiteral("Next_Date")).asText();
    const db::FieldValue& total = query.field(QStringLiteral("Total_Time"));
    // A NULL Total_Time shows as empty instead of a bare " seconds.".
    totalTime_ = total.isNull() ? QString() : total.asText() + QStringLiteral(" seconds.");
    const QString what = query.field(QStringLiteral("What")).asText();
    // An empty What falls back to the same default procedure as a missing job.
    procedure_ = what.isEmpty() ? QStringLiteral("STATSPACK.SNAP;") : what;
    // Next_Date is read twice: as text for the read-only column and as a date-time for the
    // editable field.
    nextJobDate_ = query.field(QStringLiteral("Next_Date")).asDateTime();
    interval_ = query.field(QStringLiteral("Interval")).asText();
}

QString StatspackJob::status() const {
    return job_ ? QStringLiteral("Job %1 submitted").arg(*job_) : QStringLiteral("Job not submitted");
}

QString StatspackJob::submitCaption() const {
    return job_ ? QStringLiteral("Change Job") : QStringLiteral("Submit Job");
}

// The checks run in order and the first failure is the only warning the user sees.
bool StatspackJob::fieldsAreValid() {
    QString refusal;
    if (!nextJobDate_.isValid()) refusal = QStringLiteral("Invalid next date is specified.");
    else if (interval_.trimmed().isEmpty()) refusal = QStringLiteral("Invalid interval is specified.");
    else if (procedure_.trimmed().isEmpty()) refusal = QStringLiteral("Invalid procedure name is specified.");
    // Another procedure would become a job this page no longer recognises as its own.
    else if (!callsStatspackSnap(procedure_)) refusal = QStringLiteral("The procedure to submit must call STATSPACK.SNAP.");
    if (refusal.isEmpty()) return true;
    prompts_.message(refusal, PromptKind::Warning);
    return false;
}

// The job must match both its number and the STATSPACK condition. A job whose procedure no longer
// calls statspack.snap therefore counts as gone and is never removed.
bool StatspackJob::jobStillScheduled() {
    if (!job_) return false;
    db::DbQuery query(session_);
    query.setSql(QStringLiteral("select * from user_jobs where job = :job and %1").arg(kStatspackJobCondition));
    query.setInteger(QStringLiteral("job"), *job_);
    query.open();
    return !query.eof();
}

// Precondition: job_ is set. Both callers check jobStillScheduled first.
void StatspackJob::removeJob() {
    db::DbStatement remove(session_);
    remove.setSql({QStringLiteral("begin"), QStringLiteral("  dbms_job.remove(:JOB);"), QStringLiteral("end;")});
    remove.setInteger(QStringLiteral("JOB"), *job_);
    remove.execute();
}

// The reload comes before the warning, so the page already shows the queue as it is when the user
// reads the message.
void StatspackJob::jobVanished() {
    load();
    prompts_.message(QStringLiteral("The STATSPACK job is no longer in the job queue."), PromptKind::Warning);
}

bool StatspackJob::submit() {
    if (!fieldsAreValid()) return false;
    if (!prompts_.confirm(QStringLiteral("Are you sure to submit STATSPACK job?"))) return false;
    db::inTransaction(session_, [&] {
        // The block's own commit takes the removal with it: the job is replaced or kept, never lost.
        if (jobStillScheduled()) removeJob();
        // The job is bound to the session's instance, read from v$instance inside the same block.
        db::DbStatement submit(session_);
        submit.setSql({QStringLiteral("Declare"), QStringLiteral("  jobno number;"), QStringLiteral("  instno number;"),
                       QStringLiteral("begin"), QStringLiteral("  select instance_number into instno from v$instance;"),
                       QStringLiteral("  dbms_job.submit(jobno, :what , :next_date , :interval , TRUE, instno);"),
                       QStringLiteral("  commit;"), QStringLiteral("end;")});
        // Procedure and interval are trimmed before they are sent; the next date goes as entered.
        submit.setText(QStringLiteral("what"), withSemicolon(procedure_));
        submit.setDateTime(QStringLiteral("next_date"), nextJobDate_);
        submit.setText(QStringLiteral("interval"), interval_.trimmed());
        submit.execute();
    });
    // Reloading picks up the number dbms_job gave the new job, through the same lowest-number rule
    // as any load.
    load();
    prompts_.message(QStringLiteral("Job successfully submitted."));
    return true;
}

bool StatspackJob::remove() {
    if (!job_) return false;
    if (!prompts_.confirm(QStringLiteral("Are you sure to remove STATSPACK job?"))) return false;
    bool removed = false;
    db::inTransaction(session_, [&] {
        // The check and the removal share one transaction, and removed records whether the job was
        // found.
        removed = jobStillScheduled();
        if (removed) removeJob();
    });
    if (!removed) {
        jobVanished();
        return false;
    }
    load();
    prompts_.message(QStringLiteral("Job has been successfully removed."));
    return true;
}

// The job is checked before it runs, so a job that went away gets the vanished message instead of
// a call to dbms_job.run.
bool StatspackJob::run() {
    if (!job_) return false;
    if (!prompts_.confirm(QStringLiteral("Are you sure to run STATSPACK job now?"))) return false;
    if (!jobStillScheduled()) {
        jobVanished();
        return false;
    }
    db::inTransaction(session_, [&] {
        db::DbStatement run(session_);
        run.setSql(QStringLiteral("begin dbms_job.run(:job); end;"));
        run.setInteger(QStringLiteral("job"), *job_);
        run.execute();
    });
    load();
    // The callback runs after the reload and before the success message.
    if (historyChanged_) historyChanged_();
    prompts_.message(QStringLiteral("Job has been successfully executed."));
    return true;
}

}  // namespace orx::transfer
