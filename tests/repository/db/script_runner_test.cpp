/*
 * Exercises ScriptRunner on the engine fixture's session. A script comes in as lines or as a file.
 * Each statement reaches the notice callback. A failing statement goes to the error handler, and
 * the ErrorAction it returns decides whether the run goes on or the DbError is thrown out of
 * run(). The run() helper wraps the policy so that every failure is recorded. It then catches the
 * error that stopped the run and copies the run and failure counters into fields that the tests
 * compare.
 */
#include "db_fixture.h"

#include "repository/db/script_runner.h"

#include <QFile>

namespace orx::db::testing {
namespace {

class ScriptRunnerTest : public EngineFixture {
protected:
    // Runs the script, collecting the notices and errors; returns the error that stopped it.
    std::optional<DbError> run(const QStringList& lines, ScriptRunner::ErrorHandler policy) {
        ScriptRunner runner(*app_);
        runner.setLines(lines);
        runner.setStatementNotice([&](const QString& statement) { notices.append(statement); });
        runner.setErrorHandler([&, policy](const DbError& error, const QString& statement) {
            errors.append(error.message() + " for SQL: " + statement);
            return policy(error, statement);
        });
        // Stays empty when every failure was continued, so has_value() tells an aborted run from a
        // finished one.
        std::optional<DbError> stopped;
        try {
            runner.run();
        } catch (const DbError& error) {
            stopped = error;
        }
        // The counters are read after the try block, so they still hold when run() threw and show
        // how far a stopped run got.
        run_ = runner.statementsRun();
        failed_ = runner.statementsFailed();
        return stopped;
    }

    // The nine lines give five statements. REM is a command and is not counted, and the lone slash
    // ends the PL/SQL block. The drop fails with ORA-00942 while t1 does not exist, and the second
    // insert gives two values to a one-column table.
    const QStringList tablesScript = {
        "REM tables of the test",
        "drop table t1;",
        "create table t1 (n number);",
        "insert into t1 values (1);",
        "insert into t1 values (1, 2);",
        "Begin",
        "insert into t1 values (3);",
        "end;",
        "/",
    };

    QStringList notices;
    QStringList errors;
    int run_ = 0;
    int failed_ = 0;
};

TEST_F(ScriptRunnerTest, ContinuesAfterDropErrorsAndStopsAtOthers) {
    // The drop policy continues the drop's failure and aborts at the two-value insert. That gives
    // four statements run, two of them failed, and the block never reaches the notices.
    const auto stopped = run(tablesScript, ScriptRunner::continueAfterDropErrors);
    ASSERT_TRUE(stopped.has_value());
    EXPECT_EQ(notices, QStringList({"drop table t1", "create table t1 (n number)", "insert into t1 values (1)",
                                    "insert into t1 values (1, 2)"}));
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[0], "ORA-00942: table or view does not exist for SQL: drop table t1");
    EXPECT_EQ(errors[1], stopped->message() + " for SQL: insert into t1 values (1, 2)");
    EXPECT_GT(stopped->code(), 0);
    EXPECT_EQ(run_, 4);
    EXPECT_EQ(failed_, 2);
    EXPECT_EQ(column(*app_, "select n from t1"), QStringList{"1"});
}

TEST_F(ScriptRunnerTest, AlwaysContinueRunsEveryStatement) {
    // Every statement runs, both failures included. The block's notice keeps its lines joined by
    // newlines, without the slash.
    EXPECT_FALSE(run(tablesScript, ScriptRunner::alwaysContinue).has_value());
    EXPECT_EQ(run_, 5);
    EXPECT_EQ(failed_, 2);
    EXPECT_EQ(notices.last(), "Begin\ninsert into t1 values (3);\nend;");
    EXPECT_EQ(column(*app_, "select n from t1 order by n"), QStringList({"1", "3"}));
}

// Only a drop of a table or a user is continued, whatever its case. A drop view with the same
// error, and any statement that is not a drop, aborts.
TEST_F(ScriptRunnerTest, DropPolicyLooksAtTheStatementText) {
    const DbError error(942, "table or view does not exist");
    EXPECT_EQ(ScriptRunner::continueAfterDropErrors(error, "Drop User orx cascade"), ScriptRunner::ErrorAction::Continue);
    EXPECT_EQ(ScriptRunner::continueAfterDropErrors(error, "drop table x"), ScriptRunner::ErrorAction::Continue);
    EXPECT_EQ(ScriptRunner::continueAfterDropErrors(error, "drop view x"), ScriptRunner::ErrorAction::Abort);
    EXPECT_EQ(ScriptRunner::continueAfterDropErrors(error, "create table x (a number)"), ScriptRunner::ErrorAction::Abort);
}

// The semicolon inside the procedure's string literal does not split it, and the slash lines end
// each unit. That gives three statements, and the two calls leave two rows.
TEST_F(ScriptRunnerTest, RunsAFileWithProgramUnits) {
    const QString path = dir_.filePath("units.sql");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("create table log_lines (line varchar2(100));\n"
               "create or replace procedure note(p_text varchar2) is\n"
               "begin\n"
               "  insert into log_lines values (p_text || ';');\n"
               "end;\n"
               "/\n"
               "begin note('one'); note('two'); end;\n"
               "/\n");
    file.close();
    ScriptRunner runner(*app_);
    runner.loadFile(path);
    runner.run();
    EXPECT_EQ(runner.statementsRun(), 3);
    EXPECT_EQ(column(*app_, "select line from log_lines order by line"), QStringList({"one;", "two;"}));
    // Loading a file that does not exist throws DbError instead of giving an empty script.
    EXPECT_THROW(runner.loadFile(dir_.filePath("missing.sql")), DbError);
}

}  // namespace
}  // namespace orx::db::testing
