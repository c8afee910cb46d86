/*
 * Checks the export and import commands of orxcli against two STATSPACK instances built once per
 * suite in a shared temporary directory. SRC holds three hours of 10.2 history and TGT starts
 * empty. Export writes an XML file into a per-test directory, import loads that file into TGT, and
 * targetSnapshots counts the snapshots TGT holds. TGT persists for the whole suite, so what one
 * test imports is still there in later tests.
 */
#include "../../transfer/statspack_instances.h"
#include "orxcli_process.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orx {
namespace {

using Outcome = testing::OrxcliOutcome;

// orxcli export of a 3-hour 10.2 history (SRC, dbid 4711) and import into an empty schema (TGT).
class OrxcliSpexportTest : public ::testing::Test {
protected:
    // The instances are built once for the whole suite; TGT keeps its contents between tests until
    // TearDownTestSuite deletes the directory.
    static void SetUpTestSuite() {
        root_ = std::make_unique<QTemporaryDir>();
        testing::createWorkloadInstance(root(), {.name = "SRC", .version = "10.2.0.4.0", .dbid = 4711, .hours = 3});
        testing::createEmptyStatspack(root(), "TGT");
    }
    static void TearDownTestSuite() { root_.reset(); }
    static std::filesystem::path root() { return root_->path().toStdString(); }

    // No repository login is passed; each command gives its own connect string with --from or
    // --to.
    static Outcome orxcli(const QStringList& arguments) { return testing::runOrxcli(root(), arguments); }

    static qint64 targetSnapshots() {
        auto target = testing::openSession(root(), QStringLiteral("perfstat/perfstat@TGT"));
        return testing::countOf(*target, QStringLiteral("select count(*) from stats$snapshot"));
    }

    // files_ belongs to each test object, so output files are deleted when the test ends.
    QString path(const QString& name) const { return files_.filePath(name); }

    static inline std::unique_ptr<QTemporaryDir> root_;
    QTemporaryDir files_;
};

// Selects database 4711, instance 1 on SRC, and is shared by the export cases.
const QStringList kFrom = {QStringLiteral("--from"), QStringLiteral("perfstat/perfstat@SRC"), QStringLiteral("--dbid"),
                           QStringLiteral("4711"), QStringLiteral("--inst"), QStringLiteral("1")};

TEST_F(OrxcliSpexportTest, ExportThenImportAndImportAgain) {
    const QString file = path(QStringLiteral("two.xml"));
    // The range --begin 2 --end 3 selects snapshots 2 and 3, which the import output and the count
    // of 2 below confirm.
    const Outcome exported = orxcli(QStringList{QStringLiteral("export")} + kFrom +
                                    QStringList{QStringLiteral("--begin"), QStringLiteral("2"), QStringLiteral("--end"),
                                                QStringLiteral("3"), QStringLiteral("--out"), file});
    ASSERT_EQ(exported.status, 0) << exported.err.toStdString();
    EXPECT_TRUE(exported.out.contains(QStringLiteral("\nExport operation finished at "))) << exported.out.toStdString();
    // The output must not contain a line holding only a dot.
    EXPECT_FALSE(exported.out.contains(QStringLiteral("\n.\n")));
    EXPECT_TRUE(exported.err.isEmpty()) << exported.err.toStdString();
    ASSERT_TRUE(QFile::exists(file));

    const QStringList import = {QStringLiteral("import"), QStringLiteral("--to"), QStringLiteral("perfstat/perfstat@TGT"),
                                QStringLiteral("--file"), file};
    const Outcome imported = orxcli(import);
    ASSERT_EQ(imported.status, 0) << imported.out.toStdString() << imported.err.toStdString();
    EXPECT_TRUE(imported.out.contains(QStringLiteral("Snapshot list in export file:  2 3\n")));
    EXPECT_EQ(targetSnapshots(), 2);

    // Importing the same file again violates a unique key (ORA-00001) and exits with 1. The count
    // stays at 2, so the failed import left nothing behind.
    const Outcome again = orxcli(import);
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.out.contains(QStringLiteral("Copy terminated because of error: \"ORA-00001")));
    EXPECT_EQ(again.err, QStringLiteral("orxcli: The import did not complete: nothing was imported.\n"));
    EXPECT_EQ(targetSnapshots(), 2);

    // With --overwrite, the existing snapshots 2 and 3 are replaced, so the count stays at 2
    // instead of growing to 4.
    const Outcome overwritten = orxcli(import + QStringList{QStringLiteral("--overwrite")});
    EXPECT_EQ(overwritten.status, 0) << overwritten.out.toStdString();
    EXPECT_EQ(targetSnapshots(), 2);
}

// The cases are an unknown snapshot id, a mix of --snaps with a range, a wrong password, and a
// missing import file. Usage errors exit with 2 and other refusals with 1, and the output file
// must never be created.
TEST_F(OrxcliSpexportTest, RefusedRequests) {
    const QString file = path(QStringLiteral("refused.xml"));
    const struct {
        QStringList arguments;
        int status;
        QString error;
    } cases[] = {
        {QStringList{QStringLiteral("export")} + kFrom + QStringList{QStringLiteral("--snaps"), QStringLiteral("2,999"), QStringLiteral("--out"), file},
         1, QStringLiteral("orxcli: Snapshot 999 of database 4711 instance 1 is not in the STATSPACK repository.\n")},
        {QStringList{QStringLiteral("export")} + kFrom + QStringList{QStringLiteral("--snaps"), QStringLiteral("2"), QStringLiteral("--begin"),
                                                                     QStringLiteral("1"), QStringLiteral("--end"), QStringLiteral("3"),
                                                                     QStringLiteral("--out"), file},
         2, QStringLiteral("orxcli: give either --snaps ID[,ID...] or --begin ID --end ID\n")},
        {QStringList{QStringLiteral("export"), QStringLiteral("--from"), QStringLiteral("perfstat/wrong@SRC"), QStringLiteral("--dbid"),
                     QStringLiteral("4711"), QStringLiteral("--inst"), QStringLiteral("1"), QStringLiteral("--snaps"), QStringLiteral("2"),
                     QStringLiteral("--out"), file},
         1, QStringLiteral("ORA-01017: invalid username/password; logon denied\n")},
        {QStringList{QStringLiteral("import"), QStringLiteral("--to"), QStringLiteral("perfstat/perfstat@TGT"), QStringLiteral("--file"),
                     path(QStringLiteral("missing.xml"))},
         1, QStringLiteral("orxcli: Import file does not exist.\n")},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.arguments.join(u' ').toStdString());
        const Outcome outcome = orxcli(refused.arguments);
        EXPECT_EQ(outcome.status, refused.status);
        // Only the start of the message is compared, because the error output may continue after
        // it.
        EXPECT_TRUE(outcome.err.startsWith(refused.error)) << outcome.err.toStdString();
        EXPECT_FALSE(QFile::exists(file));
    }
}

}  // namespace
}  // namespace orx
