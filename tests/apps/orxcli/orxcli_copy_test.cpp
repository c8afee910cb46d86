/*
 * Runs orxcli copy as a child process from the STATSPACK repository of TransferFixture's source to
 * a target and checks what lands in each. It covers a range copy with its console and log output,
 * and refusals that must leave both repositories unchanged. It also covers a copy with
 * --ignore-errors in which one snapshot's rows collide. No repository logon is passed, so only the
 * command line names the two repositories.
 */
#include "../../transfer/transfer_fixture.h"
#include "orxcli_process.h"

#include <QFile>

namespace orx {
namespace {

using Outcome = testing::OrxcliOutcome;

class OrxcliCopyTest : public testing::TransferFixture {
protected:
    Outcome orxcli(const QStringList& arguments) const { return testing::runOrxcli(root(), arguments); }

    // Every copy reads source database kSourceDbid, instance 1, through the SRC logon; `more` adds
    // the selection and the options.
    static QStringList copyArguments(const QString& target, const QStringList& more) {
        return QStringList{"copy", "--from", "perfstat/perfstat@SRC", "--to", target, "--dbid",
                           QString::number(testing::kSourceDbid), "--inst", "1"} +
               more;
    }

    QStringList snapshotsIn(db::DbSession& session) const {
        return column(session, QStringLiteral("select snap_id from stats$snapshot order by snap_id"));
    }
};

TEST_F(OrxcliCopyTest, CopiesARangeAndLogsEveryMessage) {
    const QString log = dir_.filePath(QStringLiteral("copy.log"));
    // --begin 3 --end 7 is inclusive, which gives five snapshots.
    const Outcome run = orxcli(copyArguments("perfstat/perfstat@TGT", {"--begin", "3", "--end", "7", "--log", log}));
    ASSERT_EQ(run.status, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_EQ(snapshotsIn(*target_), QStringList({"3", "4", "5", "6", "7"}));
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("Copy operation started at ")));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Copy operation finished at ")));
    EXPECT_TRUE(lines.contains(QStringLiteral("5 rows copied.")));
    // A line holding only a dot is a progress mark, which the log gets but standard output must
    // not.
    EXPECT_FALSE(lines.contains(QStringLiteral("."))) << "progress marks stay off standard output";
    EXPECT_TRUE(run.err.isEmpty()) << "no progress without a terminal: " << run.err.toStdString();

    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList logged = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(logged.contains(QStringLiteral(".")));
    // The log ends on the same finishing line as standard output.
    EXPECT_EQ(logged.last(), lines.last());
}

// The first argument is the target logon; the rest follow the fixed source options built by
// copyArguments.
struct RefusalCase {
    const char* name;
    QStringList arguments;  // after the source's logon and database
    int status;
    const char* error;      // on standard error
};

class OrxcliCopyRefusalTest : public OrxcliCopyTest, public ::testing::WithParamInterface<RefusalCase> {};

// Nothing is copied and nothing removed when the command is refused.
TEST_P(OrxcliCopyRefusalTest, RefusesWithoutChangingAnything) {
    // A target at another release, reached as OLD, for the OtherRelease case.
    createEmptyTarget("OLD", "9.2.0.8.0");
    const Outcome run = orxcli(copyArguments(GetParam().arguments.first(), GetParam().arguments.mid(1)));
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_TRUE(run.err.contains(QLatin1String(GetParam().error))) << run.err.toStdString();
    EXPECT_TRUE(snapshotsIn(*target_).isEmpty());
    // The source still holds 25 snapshots, so even the cases with --remove-source removed nothing.
    EXPECT_EQ(snapshotsIn(*source_).size(), 25);
}

// SameRepository's target differs from the source logon only in letter case and is still refused;
// the lambda turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrxcliCopyRefusalTest,
    ::testing::Values(
        RefusalCase{"OtherRelease", {"perfstat/perfstat@OLD", "--snaps", "1,2", "--remove-source"}, 1,
                    "The source STATSPACK repository is of version \"10.2.\" and the target of version \"9.2.0\""},
        RefusalCase{"UnknownSnapshot", {"perfstat/perfstat@TGT", "--snaps", "1,99", "--remove-source"}, 1,
                    "Snapshot 99 of database 4711 instance 1 is not in the STATSPACK repository."},
        RefusalCase{"SameRepository", {"PERFSTAT/perfstat@src", "--snaps", "1", "--remove-source"}, 1,
                    "Please, select different source and target STATSPACK repositories."},
        RefusalCase{"BothSelections", {"perfstat/perfstat@TGT", "--snaps", "1", "--begin", "1", "--end", "2"}, 2,
                    "give either --snaps ID[,ID...] or --begin ID --end ID"},
        RefusalCase{"WrongPassword", {"perfstat/wrong@TGT", "--snaps", "1"}, 1, "ORA-01017"},
        RefusalCase{"UnwritableLog", {"perfstat/perfstat@TGT", "--snaps", "1", "--log", "/nonexistent/copy.log"}, 1,
                    "Cannot write the log file /nonexistent/copy.log"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrxcliCopyTest, RowErrorsWithIgnoreErrorsExitOneAndKeepTheFailedSnapshots) {
    // A unique index on name per database and instance accepts one snapshot's sysstat rows and
    // then makes the next snapshot's rows fail with ORA-00001.
    execute(*target_, QStringLiteral("create unique index stats$sysstat_once on stats$sysstat (dbid, instance_number, name)"));
    const Outcome run = orxcli(copyArguments("perfstat/perfstat@TGT", {"--snaps", "2,1", "--ignore-errors", "--remove-source"}));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("Error: \"ORA-00001"))) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Not every row was copied."))) << run.err.toStdString();
    EXPECT_EQ(snapshotsIn(*target_), QStringList({"1", "2"}));
    // The snapshots are given as 2,1, yet snapshot 1 is expected to be complete and removed from
    // the source, while the failed snapshot 2 stays in both.
    EXPECT_EQ(snapshotsIn(*source_).first(), QStringLiteral("2")) << "only snapshot 1 copied completely";
}

}  // namespace
}  // namespace orx
