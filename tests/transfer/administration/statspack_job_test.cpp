/*
 * Tests StatspackJob, the page over PERFSTAT's DBMS_JOB entry that runs STATSPACK.SNAP, on a 10.2
 * demo instance. SetUp opens the instance and loads the page once. Helpers add an unrelated job,
 * read a user_jobs row as one pipe-joined string, and submit with a queued yes. The tests cover
 * the defaults, input checks, replacing only the STATSPACK job, a failed change, removal, running
 * and reverting. They check both the prompts_ texts and the rows in user_jobs and stats$snapshot.
 */
#include "transfer/administration/statspack_job.h"

#include "repository/db/db_error.h"
#include "admin_fixture.h"

namespace orx::testing {
namespace {

using transfer::StatspackJob;

class StatspackJobTest : public AdminFixture {
protected:
    void SetUp() override {
        open("10.2.0.4.0");
        // The callback counts how often the page signals a history change; load reads the current
        // job, if there is one, before each test.
        job_ = std::make_unique<StatspackJob>(session(), prompts_, [this] { ++historyChanges_; });
        job_->load();
    }
    // A job of PERFSTAT's that has nothing to do with STATSPACK, submitted before the page's.
    void submitForeignJob() {
        run("declare j number; begin dbms_job.submit(j, 'null;', sysdate + 1, 'SYSDATE + 1'); end;");
        // Reloads so the page sees the new queue, where this job does not count as the page's own.
        job_->load();
    }
    QString jobRow(const QString& condition) {
        // Joins the job number, procedure, next run in a fixed format, interval and instance with
        // '|', so one string comparison checks the whole row.
        return value("select job || '|' || what || '|' || to_char(next_date, 'YYYY-MM-DD HH24:MI:SS') || '|' || interval || "
                     "'|' || instance from user_jobs where " + condition);
    }
    // Submits what the page shows, confirmed.
    void submitShown() {
        prompts_.answer(true);
        ASSERT_TRUE(job_->submit());
    }

    std::unique_ptr<StatspackJob> job_;
    int historyChanges_ = 0;
    // A fixed next run, used wherever a test needs a definite date to compare back.
    const QDateTime nextRun_{QDate(2026, 3, 3), QTime(6, 30)};
};

TEST_F(StatspackJobTest, WithoutAJobThePageOffersTheDefaults) {
    EXPECT_FALSE(job_->hasJob());
    EXPECT_EQ(job_->status(), "Job not submitted");
    EXPECT_EQ(job_->submitCaption(), "Submit Job");
    EXPECT_EQ(job_->procedure(), "STATSPACK.SNAP;");
    EXPECT_EQ(job_->interval(), "SYSDATE + 1/24");
    // An hour from the database's clock, which has moved on a little since.
    const QDateTime inAnHour =
        QDateTime::fromString(value("select to_char(sysdate + 1/24, 'YYYY-MM-DD HH24:MI:SS') from dual"), "yyyy-MM-dd HH:mm:ss");
    // Allows up to 60 seconds between the default that load computed and this query.
    EXPECT_LE(std::abs(job_->nextJobDate().secsTo(inAnHour)), 60);
    EXPECT_EQ(job_->totalExecutionTime(), "");
}

TEST_F(StatspackJobTest, SubmitAddsTheProcedureWithItsSemicolonBoundToTheInstance) {
    // The procedure is given without a semicolon; the stored what below shows that the page
    // appends one.
    job_->setProcedure("statspack.snap(i_snap_level => 5)");
    job_->setNextJobDate(nextRun_);
    job_->setInterval("SYSDATE + 1/48");
    submitShown();
    EXPECT_EQ(prompts_.texts(), QStringList({"Are you sure to submit STATSPACK job?", "Job successfully submitted."}));
    const QString number = value("select max(job) from user_jobs");
    // The condition 1 = 1 selects the only job in the queue; the final field, 1, is the instance
    // the job is bound to.
    EXPECT_EQ(jobRow("1 = 1"), number + "|statspack.snap(i_snap_level => 5);|2026-03-03 06:30:00|SYSDATE + 1/48|1");
    ASSERT_TRUE(job_->hasJob());
    EXPECT_EQ(job_->submitCaption(), "Change Job");
    EXPECT_EQ(job_->status(), "Job " + number + " submitted");
    EXPECT_EQ(job_->procedure(), "statspack.snap(i_snap_level => 5);");
    EXPECT_EQ(job_->nextJobDate(), nextRun_);
    EXPECT_EQ(job_->broken(), "N");
    // A freshly submitted job has run for no time, shown as "0 seconds.".
    EXPECT_EQ(job_->totalExecutionTime(), "0 seconds.");
}

TEST_F(StatspackJobTest, RefusesIncompleteFieldsBeforeAsking) {
    struct Case {
        QDateTime next;
        QString interval;
        QString procedure;
        QString message;
    };
    // Each case breaks one field; the recorded texts hold only the refusal, so no confirmation was
    // asked.
    const Case cases[] = {
        {{}, "SYSDATE + 1", "STATSPACK.SNAP;", "Invalid next date is specified."},
        {nextRun_, "  ", "STATSPACK.SNAP;", "Invalid interval is specified."},
        {nextRun_, "SYSDATE + 1", "", "Invalid procedure name is specified."},
        {nextRun_, "SYSDATE + 1", "dbms_stats.gather_schema_stats('SCOTT');", "The procedure to submit must call STATSPACK.SNAP."},
    };
    for (const Case& c : cases) {
        // Clears the recorded texts so that each case sees only its own message.
        prompts_.clear();
        job_->setNextJobDate(c.next);
        job_->setInterval(c.interval);
        job_->setProcedure(c.procedure);
        EXPECT_FALSE(job_->submit());
        EXPECT_EQ(prompts_.texts(), QStringList{c.message});
    }
    EXPECT_EQ(value("select count(*) from user_jobs"), "0");
}

TEST_F(StatspackJobTest, ChangeReplacesOnlyTheStatspackJob) {
    submitForeignJob();
    const QString foreign = jobRow("what = 'null;'");
    EXPECT_FALSE(job_->hasJob()) << "the user's other job is not STATSPACK's";
    submitShown();
    // job() yields an optional job number, which holds a value after the successful submit.
    const qint64 first = *job_->job();
    job_->setInterval("SYSDATE + 2/24");
    submitShown();
    // Changing the job resubmits it under a new number instead of altering it in place, and
    // exactly one STATSPACK job remains afterwards.
    EXPECT_NE(*job_->job(), first);
    EXPECT_EQ(value("select count(*) from user_jobs where upper(what) like '%STATSPACK.SNAP%'"), "1");
    EXPECT_EQ(value("select interval from user_jobs where job = " + QString::number(*job_->job())), "SYSDATE + 2/24");
    // The foreign job's whole row, next date and interval included, is unchanged.
    EXPECT_EQ(jobRow("what = 'null;'"), foreign);
}

TEST_F(StatspackJobTest, FailedChangeKeepsTheJobItWasToReplace) {
    submitShown();
    const QString before = jobRow("1 = 1");
    job_->setInterval("no_such_function(1)");
    prompts_.answer(true);
    // The invalid interval makes submit throw db::DbError, and the queue still holds the original
    // job exactly as it was.
    EXPECT_THROW(job_->submit(), db::DbError);
    EXPECT_EQ(jobRow("1 = 1"), before);
}

TEST_F(StatspackJobTest, RemoveTakesAwayTheStatspackJobOnly) {
    submitForeignJob();
    submitShown();
    prompts_.clear();
    // A declined confirmation removes nothing, so both jobs remain.
    prompts_.answer(false);
    EXPECT_FALSE(job_->remove());
    EXPECT_EQ(value("select count(*) from user_jobs"), "2");
    prompts_.answer(true);
    EXPECT_TRUE(job_->remove());
    EXPECT_EQ(prompts_.texts(), QStringList({"Are you sure to remove STATSPACK job?", "Are you sure to remove STATSPACK job?",
                                             "Job has been successfully removed."}));
    EXPECT_EQ(value("select what from user_jobs"), "null;");
    EXPECT_FALSE(job_->hasJob());
    EXPECT_FALSE(job_->remove()) << "nothing to remove";
}

TEST_F(StatspackJobTest, JobReplacedElsewhereIsNotRemovedUnderItsOldNumber) {
    submitShown();
    const QString number = QString::number(*job_->job());
    // Someone else swapped the job's procedure for an unrelated one since the page read it.
    run("begin dbms_job.what(" + number + ", 'null;'); end;");
    prompts_.clear();
    prompts_.answer(true);
    EXPECT_FALSE(job_->remove());
    EXPECT_EQ(prompts_.lastText(), "The STATSPACK job is no longer in the job queue.");
    EXPECT_EQ(value("select what from user_jobs where job = " + number), "null;");
    EXPECT_FALSE(job_->hasJob());
}

TEST_F(StatspackJobTest, RunTakesASnapshotAndRecordsTheExecution) {
    job_->setProcedure("statspack.snap(i_snap_level => 6, i_ucomment => 'by the job')");
    submitShown();
    const QString snapshots = value("select count(*) from stats$snapshot");
    prompts_.clear();
    prompts_.answer(true);
    // Running executes the submitted procedure at once, so the newest snapshot carries level 6 and
    // the comment from its arguments, and the history callback fires once.
    ASSERT_TRUE(job_->run());
    EXPECT_EQ(value("select count(*) from stats$snapshot"), QString::number(snapshots.toInt() + 1));
    EXPECT_EQ(value("select snap_level || ',' || ucomment from stats$snapshot where snap_id = (select max(snap_id) from stats$snapshot)"),
              "6,by the job");
    EXPECT_EQ(historyChanges_, 1);
    EXPECT_EQ(prompts_.texts(), QStringList({"Are you sure to run STATSPACK job now?", "Job has been successfully executed."}));
    EXPECT_FALSE(job_->lastExecutionDate().isEmpty());
    EXPECT_TRUE(job_->totalExecutionTime().endsWith(" seconds."));
}

TEST_F(StatspackJobTest, RevertShowsTheSubmittedJobAgain) {
    submitShown();
    job_->setProcedure("");
    job_->setInterval("SYSDATE + 7");
    // Reverting reloads the fields from the submitted job and drops the unsaved edits; the
    // procedure shows the semicolon the page added when it submitted.
    job_->revert();
    EXPECT_EQ(job_->procedure(), "STATSPACK.SNAP;");
    EXPECT_EQ(job_->interval(), "SYSDATE + 1/24");
}

}  // namespace
}  // namespace orx::testing
