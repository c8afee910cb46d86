/*
 * Tests the SQL Tuning Advisor wrapper in two parts: its static helpers for task names and report
 * text, and runs against a four-hour 10.2 AWR history opened as SYS. Because snapshots_ is newest
 * first, each run tunes the statement with the largest elapsed time between the fourth-newest and
 * the newest snapshot.
 */
#include "transfer/awr/sql_tuning_advisor.h"

#include "repository/db/db_error.h"

#include "awr_tools_fixture.h"

namespace orx::testing {
namespace {

using transfer::SqlTuningAdvisor;

TEST(SqlTuningTaskNames, AreThePlainOracleNamesOfTheUser) {
    EXPECT_EQ(SqlTuningAdvisor::defaultTaskName("scott"), "ORX_TUNE_SCOTT");
    // A 40-character user name still gives a default task name of exactly 30 characters.
    EXPECT_EQ(SqlTuningAdvisor::defaultTaskName(QString(40, u'A')).size(), 30);
    for (const char* good : {"ORX_TUNE_SCOTT", "T1", "A$B#C"}) EXPECT_TRUE(SqlTuningAdvisor::isValidTaskName(good)) << good;
    // The last bad name has 31 characters, one more than the longest name the test expects to be
    // valid.
    for (const char* bad : {"", "1TASK", "A B", "X'; drop", "TOO_LONG_A_NAME_FOR_ORACLE_1234"})
        EXPECT_FALSE(SqlTuningAdvisor::isValidTaskName(bad)) << bad;
    // Each text is trimmed of blanks and line breaks at both ends, and the two are joined by one
    // empty line.
    EXPECT_EQ(SqlTuningAdvisor::recommendationsText("  select 1 from dual \n", "\n advice \n"), "select 1 from dual\n\nadvice");
}

class SqlTuningAdvisorTest : public AwrToolsFixture {
protected:
    void SetUp() override { open("10.2.0.4.0", 4); }
    QString topStatement() {
        // The inner query orders by elapsed time, so rownum = 1 takes the top statement of the
        // interval; value() returns an empty string when the interval has no rows.
        return value(QString("select sql_id from (select sql_id from dba_hist_sqlstat where snap_id > %1 and snap_id <= %2 "
                             "order by elapsed_time_delta desc) where rownum = 1")
                         .arg(snapshots_[3].snapId)
                         .arg(snapshots_[0].snapId));
    }
};

// A second run under the same name replaces the first task; another name is another task.
TEST_F(SqlTuningAdvisorTest, RunsReplaceTheirOwnTaskOnly) {
    const QString sqlId = topStatement();
    ASSERT_FALSE(sqlId.isEmpty());
    SqlTuningAdvisor advisor(*session_);
    // The report of a run is expected to name the tuned statement.
    const QString first = advisor.run("ORX_TUNE_SYS", snapshots_[3].snapId, snapshots_[0].snapId, sqlId);
    EXPECT_TRUE(first.contains(sqlId)) << first.left(300).toStdString();
    EXPECT_FALSE(advisor.run("ORX_TUNE_SYS", snapshots_[3].snapId, snapshots_[0].snapId, sqlId).isEmpty());
    EXPECT_FALSE(advisor.run("ORX_TUNE_OTHER", snapshots_[3].snapId, snapshots_[0].snapId, sqlId).isEmpty());
    // Three runs under two names leave exactly two tasks, so the repeated name replaced its task
    // instead of adding one.
    EXPECT_EQ(value("select count(*) from dba_advisor_tasks where task_name like 'ORX_TUNE_%'"), "2");
}

TEST_F(SqlTuningAdvisorTest, AStatementOutsideTheIntervalIsOraclesError) {
    SqlTuningAdvisor advisor(*session_);
    // An SQL id that does not occur in the interval is reported as the database's own DbError, not
    // as an empty report.
    EXPECT_THROW(advisor.run("ORX_TUNE_SYS", snapshots_[3].snapId, snapshots_[0].snapId, "nosuchsqlid00"), db::DbError);
}

}  // namespace
}  // namespace orx::testing
