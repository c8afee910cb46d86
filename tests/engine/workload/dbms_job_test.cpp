/*
 * Tests the DBMS_JOB queue on a 10.2 instance named JOBS with STATSPACK. SetUp sets its clock to
 * 10:20. submit queues a job for the perfstat owner on the current instance, due at SYSDATE + 1/24
 * (11:20), commits, and returns the job number. runDueJobs then runs, as their owners, the jobs
 * whose next_date has been reached, and returns one record per run.
 */
#include "workload_fixture.h"

#include "engine/workload/job_queue.h"
#include "engine/workload/repository_install.h"

namespace orx::engine::workload::testing {
namespace {

class DbmsJobTest : public WorkloadTest {
protected:
    void SetUp() override {
        WorkloadTest::SetUp();
        perfstat = statspackInstance("JOBS", "10.2.0.4.0");
        auto admin = sys("JOBS");
        setSysdate(*admin, "2026-05-04-10:20:00");
    }

    std::int64_t submit(const std::string& what, const std::string& interval) {
        auto block = perfstat->prepare(
            "DECLARE jobno NUMBER; instno NUMBER; BEGIN SELECT instance_number INTO instno FROM v$instance; "
            "dbms_job.submit(jobno, :what, :next_date, :interval, TRUE, instno); :job := jobno; END;");
        block->setBind("WHAT", Value::text(what));
        // The next date is computed by the database from its own clock, so it follows setSysdate:
        // 10:20 + 1/24 day gives 11:20.
        block->setBind("NEXT_DATE", Value::date(scalar(*perfstat, "SELECT SYSDATE + 1/24 FROM dual").asDayNumber()), ValueType::Date);
        block->setBind("INTERVAL", Value::text(interval));
        block->setBind("JOB", Value(), ValueType::Number, BindDirection::Out);
        block->execute();
        // Commits so that runDueJobs, and the other sessions, see the new job.
        perfstat->commit();
        return block->bindValue("JOB").asInteger();
    }

    std::unique_ptr<Session> perfstat;
};

TEST_F(DbmsJobTest, RunExecutesTheJobAndSchedulesItByItsInterval) {
    const std::int64_t job = submit("statspack.snap;", "trunc(sysdate+1/24,'HH')");
    EXPECT_EQ(scalar(*perfstat, "SELECT what || '|' || interval || '|' || broken FROM user_jobs").asText(),
              "statspack.snap;|trunc(sysdate+1/24,'HH')|N");
    // Running the job by hand executes its WHAT once. Next the interval is evaluated: trunc(10:20
    // + 1 hour, 'HH') gives 11:00, and last_date becomes 10:20.
    run(*perfstat, "BEGIN dbms_job.run(" + std::to_string(job) + "); END;");
    EXPECT_EQ(scalar(*perfstat, "SELECT COUNT(*) FROM stats$snapshot").asInteger(), 1);
    EXPECT_EQ(scalar(*perfstat, "SELECT TO_CHAR(next_date, 'YYYY-MM-DD HH24:MI') || ' ' || TO_CHAR(last_date, 'HH24:MI') FROM user_jobs")
                  .asText(),
              "2026-05-04 11:00 10:20");
    EXPECT_FALSE(scalar(*perfstat, "SELECT total_time FROM user_jobs").isNull());
}

TEST_F(DbmsJobTest, TheQueueRunsDueJobsAsTheirOwnersAndCountsFailures) {
    const std::int64_t later = submit("statspack.snap;", "SYSDATE + 1/24");
    const std::int64_t failing = submit("no_such_procedure;", "SYSDATE + 1/24");
    // 1/1440 of a day is one minute, so only the failing job is due when the queue runs.
    run(*perfstat, "BEGIN dbms_job.next_date(" + std::to_string(failing) + ", SYSDATE - 1/1440); END;");
    perfstat->commit();
    const auto runs = runDueJobs(root, "JOBS");
    ASSERT_EQ(runs.size(), 1u);  // the other job is not due until an hour from now
    EXPECT_EQ(runs[0].job, failing);
    EXPECT_EQ(runs[0].owner, "PERFSTAT");
    // The failure is returned in the run record and counted in user_jobs, instead of being raised
    // to the caller.
    EXPECT_NE(runs[0].error.find("PLS-00201"), std::string::npos) << runs[0].error;
    EXPECT_EQ(scalar(*perfstat, "SELECT failures FROM user_jobs WHERE job = " + std::to_string(failing)).asInteger(), 1);
    run(*perfstat, "BEGIN dbms_job.next_date(" + std::to_string(later) + ", SYSDATE); END;");
    perfstat->commit();
    // The second pass returns two runs. The single snapshot comes from the statspack job, because
    // the other job still fails.
    const auto next = runDueJobs(root, "JOBS");
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(scalar(*perfstat, "SELECT COUNT(*) FROM stats$snapshot").asInteger(), 1);
}

TEST_F(DbmsJobTest, ChangesApplyToTheOwnersJobOnly) {
    const std::int64_t job = submit("statspack.snap;", "SYSDATE + 1/24");
    const std::string id = std::to_string(job);
    run(*perfstat, "BEGIN dbms_job.interval(" + id + ", 'SYSDATE + 1'); dbms_job.what(" + id + ", 'statspack.snap(i_snap_level => 7);'); END;");
    run(*perfstat, "BEGIN dbms_job.broken(" + id + ", TRUE); END;");
    EXPECT_EQ(scalar(*perfstat, "SELECT interval || '|' || broken || '|' || what FROM user_jobs").asText(),
              "SYSDATE + 1|Y|statspack.snap(i_snap_level => 7);");
    auto admin = sys("JOBS");
    // Sys is refused with 23421 when it removes perfstat's job, and the job is left in place.
    EXPECT_EQ(oraCode([&] { run(*admin, "BEGIN dbms_job.remove(" + id + "); END;"); }), 23421);
    run(*perfstat, "BEGIN dbms_job.remove(" + id + "); END;");
    EXPECT_EQ(scalar(*perfstat, "SELECT COUNT(*) FROM user_jobs").asInteger(), 0);
}

// A page that still shows a removed job's number must not reach the job submitted after it.
TEST_F(DbmsJobTest, ARemovedJobsNumberIsNotGivenAgain) {
    const std::int64_t first = submit("statspack.snap;", "SYSDATE + 1/24");
    run(*perfstat, "BEGIN dbms_job.remove(" + std::to_string(first) + "); END;");
    perfstat->commit();
    // Numbers keep rising after a removal, so a stale number can never name a newer job.
    EXPECT_GT(submit("statspack.snap;", "SYSDATE + 1/24"), first);
}

TEST_F(DbmsJobTest, AnIntervalThatIsNoDateIsRefused) {
    // The interval is checked when the job is submitted. A text literal that is not a date makes
    // submit fail, and no job gets queued.
    EXPECT_NE(oraCode([&] { submit("statspack.snap;", "'tomorrow'"); }), 0);
    EXPECT_EQ(scalar(*perfstat, "SELECT COUNT(*) FROM user_jobs").asInteger(), 0);
}

}  // namespace
}  // namespace orx::engine::workload::testing
