/*
 * Drives dbms_sqltune through the admin session. tune() drops any earlier ORX_TUNE_TASK, creates
 * and executes a task for a snapshot range and sql_id, and returns the text report. sqlIdOf()
 * finds, by text prefix, a statement that executed in the end snapshot. The tests check the report
 * of a runaway full scan, that a rerun replaces the task, that an indexed lookup gets no
 * recommendation, and the Oracle error codes raised for bad input.
 */
#include "advisor_fixture.h"

namespace orx::engine::workload::testing {
namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class SqlTuneTest : public AdvisorTest {
protected:
    // The SQL Tuning Advisor page: drop the earlier task ignoring errors, create and execute, report.
    std::string tune(std::int64_t begin, std::int64_t end, const std::string& sqlId) {
        // On a first run there is no task to drop, and the OraError (13605, as ErrorsAreOracles
        // shows) is swallowed; exceptions of any other type still propagate.
        try {
            run(*admin, "begin\n  dbms_sqltune.drop_tuning_task ('ORX_TUNE_TASK');\nend;");
        } catch (const OraError&) {
        }
        auto block = admin->prepare(
            "declare\n  l_task_id     varchar2(20);\nbegin\n"
            "  l_task_id := dbms_sqltune.create_tuning_task ( begin_snap => :begin_snap, end_snap => :end_snap, sql_id  => :sql_id, "
            "plan_hash_value  => NULL , scope => 'COMPREHENSIVE', time_limit => 1800 , task_name  => 'ORX_TUNE_TASK' );\n"
            "  dbms_sqltune.execute_tuning_task ('ORX_TUNE_TASK'); END;");
        block->setBind("BEGIN_SNAP", Value::integer(begin));
        block->setBind("END_SNAP", Value::integer(end));
        block->setBind("SQL_ID", Value::text(sqlId));
        block->execute();
        // The report is read after execute in the same session, under the same fixed task name.
        return scalar(*admin, "select dbms_sqltune.report_tuning_task ('ORX_TUNE_TASK') from dual").asText();
    }
    std::string sqlIdOf(std::int64_t end, const std::string& textPart) {
        // The text part goes into a quoted LIKE literal with a trailing %, so it must hold no
        // quote. Only statements with executions_delta > 0 in snapshot end match.
        return scalar(*admin, "SELECT s.sql_id FROM dba_hist_sqlstat s, dba_hist_sqltext t WHERE t.sql_id = s.sql_id AND s.snap_id = " +
                                  std::to_string(end) + " AND s.executions_delta > 0 AND t.sql_text LIKE '" + textPart + "%'")
            .asText();
    }
};

TEST_F(SqlTuneTest, TheRunawayScanGetsAnIndexAndASecondRunReplacesTheTask) {
    open("10.2.0.4.0");
    const auto [begin, end] = snapshotHour(hourOf(Channel::RunawayScan));
    const std::string sqlId = sqlIdOf(end, "SELECT /*+ FULL(o) */");
    ASSERT_FALSE(sqlId.empty());
    const std::string first = tune(begin, end, sqlId);
    SCOPED_TRACE(first);
    // The labels are padded to a fixed width, so the spaces before each colon must match the
    // report exactly.
    for (const char* part : {"GENERAL INFORMATION SECTION", "Tuning Task Name                  : ORX_TUNE_TASK", "Scope                             : COMPREHENSIVE",
                             "Time Limit(seconds)               : 1800", "Completion Status                 : COMPLETED", "FINDINGS SECTION (1 finding)",
                             "1- Index Finding", "on APP.ORDERS(\"ORDER_DATE\");", "EXPLAIN PLANS SECTION"})
        EXPECT_TRUE(contains(first, part)) << part;
    EXPECT_TRUE(contains(first, "SQL ID     : " + sqlId));
    // The figures it gives are the interval's.
    const std::int64_t executions =
        scalar(*admin, "SELECT SUM(executions_delta) FROM dba_hist_sqlstat WHERE sql_id = '" + sqlId + "' AND snap_id = " + std::to_string(end))
            .asInteger();
    EXPECT_TRUE(contains(first, "Executions           : " + std::to_string(executions)));
    // The page runs again with the same name: the earlier task is dropped and made anew.
    const std::int64_t firstId = scalar(*admin, "SELECT task_id FROM dba_advisor_tasks WHERE task_name = 'ORX_TUNE_TASK'").asInteger();
    const std::string second = tune(begin, end, sqlId);
    // A larger task_id with exactly one row under the name shows the rerun dropped and recreated
    // the task rather than reusing it.
    EXPECT_GT(scalar(*admin, "SELECT task_id FROM dba_advisor_tasks WHERE task_name = 'ORX_TUNE_TASK'").asInteger(), firstId);
    EXPECT_EQ(scalar(*admin, "SELECT COUNT(*) FROM dba_advisor_tasks WHERE task_name = 'ORX_TUNE_TASK'").asInteger(), 1);
    EXPECT_TRUE(contains(second, "1- Index Finding"));
}

TEST_F(SqlTuneTest, AnIndexedLookupNeedsNoChange) {
    open("11.1.0.7.0");
    const auto [begin, end] = snapshotHour(hourOf(Channel::Oltp));
    const std::string sqlId = sqlIdOf(end, "SELECT p.name, p.list_price FROM products");
    ASSERT_FALSE(sqlId.empty());
    const std::string report = tune(begin, end, sqlId);
    EXPECT_TRUE(contains(report, "There are no recommendations to improve the statement.")) << report;
}

TEST_F(SqlTuneTest, ErrorsAreOracles) {
    open("10.2.0.4.0");
    const auto [begin, end] = snapshotHour(hourOf(Channel::Oltp));
    // Dropping before any task exists raises 13605.
    EXPECT_EQ(oraCode([&] { run(*admin, "BEGIN dbms_sqltune.drop_tuning_task('ORX_TUNE_TASK'); END;"); }), 13605);
    // A statement that did not run in the interval, and snapshots that are not there; neither leaves a task.
    EXPECT_EQ(oraCode([&] { tune(begin, end, "0000000000000"); }), 13780);
    // Snapshots end+5 and end+6 lie past the last one taken, which raises 13769 rather than 13780.
    EXPECT_EQ(oraCode([&] { tune(end + 5, end + 6, sqlIdOf(end, "SELECT p.name")); }), 13769);
    // Counting every task, not just the named one, shows that neither failed create left anything
    // behind.
    EXPECT_EQ(scalar(*admin, "SELECT COUNT(*) FROM dba_advisor_tasks").asInteger(), 0);
}

}  // namespace
}  // namespace orx::engine::workload::testing
