/*
 * Runs orxcli addm as a child process over a stretch of DB102's latest startup in its AWR history.
 * It checks the printed report at each level, the refusals with their exit statuses and messages,
 * and that no advisor task is left in the database. Db102OrxcliTest's suite setup registers DB102
 * in the repository first.
 */
#include "db102_orxcli_test.h"

#include <map>

namespace orx {
namespace {

using orx::testing::ReportHistory;
using Outcome = testing::OrxcliOutcome;

// orxcli addm on DB102's AWR history, registered in REPO as the program tests register it.
class OrxcliAddmTest : public testing::Db102OrxcliTest {
protected:
    // Reads through the AWR logon, since dba_hist_snapshot and dba_advisor_tasks are queried here.
    static qint64 number(const QString& sql) { return Db102OrxcliTest::number(sql, true); }

    // Seven hours of DB102's AWR history after its restart.
    static std::pair<qint64, qint64> interval() {
        const qint64 first = number(QStringLiteral(
            "select min(snap_id) from dba_hist_snapshot where startup_time = (select max(startup_time) from dba_hist_snapshot)"));
        // The interval starts two and ends nine snapshots after the latest startup's first one; a
        // first snapshot of 50 gives 52 to 59.
        return {first + 2, first + 9};
    }
};

TEST_F(OrxcliAddmTest, PrintsTheReportAtEachLevelAndLeavesNoTaskBehind) {
    const auto [begin, end] = interval();
    const QStringList command{"addm", "--db", "DB102", "--begin", QString::number(begin), "--end", QString::number(end)};
    std::map<QString, QString> reports;
    for (const QString level : {"BASIC", "TYPICAL", "ALL"}) {
        const Outcome run = orxcli(command + QStringList{"--level", level});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        reports[level] = run.out;
        EXPECT_TRUE(run.out.contains(QStringLiteral("DETAILED ADDM REPORT FOR TASK 'TASK_"))) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("Snapshot Range: from %1 to %2").arg(begin).arg(end)));
        EXPECT_TRUE(run.out.contains(QStringLiteral("Task Owner: SYS")));
    }
    // Only the level tells the three reports apart: BASIC leaves out the RATIONALE lines that
    // TYPICAL prints, and ALL adds the TERMINOLOGY section.
    EXPECT_FALSE(reports["BASIC"].contains(QStringLiteral("RATIONALE:")));
    EXPECT_TRUE(reports["TYPICAL"].contains(QStringLiteral("RATIONALE:")));
    EXPECT_TRUE(reports["ALL"].contains(QStringLiteral("TERMINOLOGY")));
    // Without --level the report carries TERMINOLOGY, the same as ALL.
    const Outcome byDefault = orxcli(command);
    ASSERT_EQ(byDefault.status, 0) << byDefault.err.toStdString();
    EXPECT_TRUE(byDefault.out.contains(QStringLiteral("TERMINOLOGY")));
    // Counted after all four runs: none of them may leave an advisor task in the database.
    EXPECT_EQ(number(QStringLiteral("select count(*) from dba_advisor_tasks")), 0);
}

TEST_F(OrxcliAddmTest, RefusesWhatThePageRefuses) {
    const auto [begin, end] = interval();
    struct Case {
        QStringList arguments;
        int status;
        const char* message;
    };
    // Reversed snapshots and an unknown end snapshot exit 1; an unknown level is a usage error,
    // exit 2, naming the allowed levels.
    for (const Case& c : {Case{{"--begin", QString::number(end), "--end", QString::number(begin)}, 1, "Invalid snapshot interval is selected."},
                          Case{{"--begin", QString::number(begin), "--end", "999999"}, 1, ""},
                          Case{{"--begin", QString::number(begin), "--end", QString::number(end), "--level", "MOST"}, 2, "BASIC, TYPICAL or ALL"}}) {
        const Outcome run = orxcli(QStringList{"addm", "--db", "DB102"} + c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        // The unknown-end case's message is empty and is contained in any text, so for that case
        // only the status is checked.
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.message))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_EQ(number(QStringLiteral("select count(*) from dba_advisor_tasks")), 0);
}

}  // namespace
}  // namespace orx
