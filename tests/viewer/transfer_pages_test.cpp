// The logic of the pages "Copy STATSPACK Data", "Export STATSPACK Data To File" and "Import
// STATSPACK Data From File", on real STATSPACK schemas of the embedded engine.
#include "viewer/models/copy_page_model.h"
#include "viewer/models/export_page_model.h"
#include "viewer/models/import_page_model.h"

#include "prompt/scripted_prompts.h"
#include "repository/db/db_statement.h"

#include "../support/repository_fixture.h"
#include "../support/workload_instance.h"

#include <QFile>
#include <QTemporaryDir>

#include <numeric>

#include <gtest/gtest.h>

namespace orx::testing {
namespace {

// FIRST's DBID, checked again as the dbid of the copy plan's request.
constexpr qint64 kFirstDbid = 1001;

// Three open STATSPACK repositories: FIRST (four hours of history) and SECOND (one hour) of
// release 10.2, and OLDER of release 9.2, which no 10.2 page offers.
class TransferPagesTest : public ::testing::Test {
protected:
    // Runs once for the suite: the three instances are shared by every test, so a test that
    // changes data must undo it.
    static void SetUpTestSuite() {
        ASSERT_TRUE(dir().isValid());
        createWorkloadInstance(root(), {.name = "FIRST", .version = "10.2.0.4.0", .dbid = kFirstDbid, .hours = 4});
        createWorkloadInstance(root(), {.name = "SECOND", .version = "10.2.0.4.0", .dbid = 2002, .hours = 1});
        createWorkloadInstance(root(), {.name = "OLDER", .version = "9.2.0.8.0", .dbid = 3003, .hours = 1});
    }
    // The function-local static keeps the directory, and the instances in it, alive across all
    // tests of the suite.
    static QTemporaryDir& dir() {
        static QTemporaryDir shared;
        return shared;
    }
    static std::filesystem::path root() { return dir().path().toStdString(); }

    // Fresh sessions for each test, in the fixed order FIRST, OLDER, SECOND that first(), older()
    // and second() index.
    void SetUp() override {
        for (const char* name : {"FIRST", "OLDER", "SECOND"})
            sessions_.push_back(openSession(root(), QStringLiteral("perfstat/perfstat@") + QLatin1String(name)));
    }

    db::DbSession& first() { return *sessions_[0]; }
    db::DbSession& older() { return *sessions_[1]; }
    db::DbSession& second() { return *sessions_[2]; }
    // One choice per session in sessions_ order, labelled user@server, for example
    // "perfstat@FIRST".
    std::vector<StatspackRepositoryChoice> openRepositories() {
        std::vector<StatspackRepositoryChoice> open;
        for (const auto& session : sessions_) open.push_back({session->userName() + u'@' + session->server(), session.get()});
        return open;
    }
    // Row indices 0 to n-1, for example {0, 1, 2, 3, 4} for five snapshots, to select the whole
    // list.
    static std::vector<int> allRows(const TransferSnapshotList& list) {
        std::vector<int> rows(list.snapshots().size());
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    }

    ScriptedPrompts prompts_;
    std::vector<std::unique_ptr<db::DbSession>> sessions_;
};

TEST_F(TransferPagesTest, CopyNeedsASecondRepositoryOfTheSameRelease) {
    std::vector<StatspackRepositoryChoice> open = openRepositories();
    // Without SECOND, FIRST has no other repository of its release, so open refuses with one
    // prompt and returns null.
    open.pop_back();  // FIRST and OLDER: of different releases
    EXPECT_EQ(CopyPageModel::open(prompts_, open, first()), nullptr);
    EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("There is only one active connection to STATSPACK repository.")});
}

TEST_F(TransferPagesTest, CopyOffersTheRepositoriesOfTheSelectedOnesReleaseWithItAsSource) {
    // Only the 10.2 repositories are offered, in session order; SECOND, the selected one, is the
    // source at index 1, and no target is set yet.
    const auto model = CopyPageModel::open(prompts_, openRepositories(), second());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(accountsOf(model->repositories()),
              (QStringList{QStringLiteral("perfstat@FIRST"), QStringLiteral("perfstat@SECOND")}));
    EXPECT_EQ(model->source(), 1);
    EXPECT_EQ(model->target(), std::nullopt);
    // SECOND holds one database: chosen at once, its snapshots listed newest first.
    EXPECT_EQ(model->snapshots().databaseTexts(), QStringList{QStringLiteral("SECOND:1")});
    ASSERT_EQ(model->snapshots().database(), 0);
    const std::vector<reports::Snapshot> snapshots = model->snapshots().snapshots();
    ASSERT_GE(snapshots.size(), 2u);
    // Newest first: the first snapshot has the larger id.
    EXPECT_GT(snapshots.front().snapId, snapshots.back().snapId);

    // Choosing FIRST reloads both the databases and the snapshots, and FIRST's four hours list
    // more than SECOND's one.
    model->chooseSource(0);
    EXPECT_EQ(model->snapshots().databaseTexts(), QStringList{QStringLiteral("FIRST:1")});
    EXPECT_GT(model->snapshots().snapshots().size(), snapshots.size());
    EXPECT_TRUE(prompts_.texts().isEmpty());
}

TEST_F(TransferPagesTest, CopyProceedChecksInOrderThenAsks) {
    const auto model = CopyPageModel::open(prompts_, openRepositories(), first());
    ASSERT_NE(model, nullptr);
    // Clears the log, expects proceed to give no plan and exactly one prompt with the given text.
    const auto refusedWith = [&](const char* text) {
        prompts_.clear();
        EXPECT_FALSE(model->proceed().has_value());
        EXPECT_EQ(prompts_.texts(), QStringList{QString::fromLatin1(text)});
    };
    // Each step mends the previous refusal and meets the next one.
    model->chooseSource(std::nullopt);
    refusedWith("Source STATSPACK repository is not selected.");
    model->chooseSource(0);
    refusedWith("Target STATSPACK repository is not selected.");
    // Target 0 is the same as the source; this passes the target check and is refused only at the
    // last check.
    model->chooseTarget(0);
    model->snapshots().chooseDatabase(std::nullopt);
    refusedWith("Source database is not selected.");
    model->snapshots().chooseDatabase(0);
    refusedWith("No snapshots selected to copy.");
    model->snapshots().selectSnapshots({2, 0});
    refusedWith("Please, select different source and target STATSPACK repositories.");
    model->chooseTarget(1);

    prompts_.clear();
    // Answering no to the confirmation gives no plan, with the question as the only prompt.
    prompts_.answer(false);
    EXPECT_FALSE(model->proceed().has_value());
    EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("Are you sure to proceed to copy operation?")});

    model->removeSource = true;
    model->ignoreErrors = true;
    prompts_.answer(true);
    const auto plan = model->proceed();
    ASSERT_TRUE(plan.has_value());
    const auto& snapshots = model->snapshots().snapshots();
    EXPECT_EQ(plan->source, &first());
    EXPECT_EQ(plan->target, &second());
    // The request names FIRST's database, instance 1.
    EXPECT_EQ(plan->request.dbid, kFirstDbid);
    EXPECT_EQ(plan->request.instanceNumber, 1);
    EXPECT_EQ(plan->request.snapshots,
              (QStringList{QString::number(snapshots[0].snapId), QString::number(snapshots[2].snapId)}));
    // overwrite was never set, so it stays false.
    EXPECT_FALSE(plan->request.overwrite);
    EXPECT_TRUE(plan->request.removeSource);
    EXPECT_TRUE(plan->request.ignoreErrors);
}

TEST_F(TransferPagesTest, SnapshotsThatLeftTheSourceLeaveTheListOnlyWhenRemovedThere) {
    const auto model = CopyPageModel::open(prompts_, openRepositories(), first());
    ASSERT_NE(model, nullptr);
    model->chooseTarget(1);
    model->snapshots().selectSnapshots({0});
    prompts_.answer(true);
    auto plan = model->proceed();
    ASSERT_TRUE(plan.has_value());
    const size_t listed = model->snapshots().snapshots().size();
    // Deletes the planned snapshot from FIRST directly, as if the copy had removed it.
    db::DbStatement remove(first());
    remove.setSql(QStringLiteral("delete from stats$snapshot where snap_id = ") + plan->request.snapshots.front());
    remove.execute();

    // With removeSource off, the list is kept unchanged even though the row is gone.
    model->runEnded(plan.value());
    EXPECT_EQ(model->snapshots().snapshots().size(), listed);
    plan->request.removeSource = true;
    // With removeSource on, the list is reloaded from the source and loses the deleted snapshot:
    // listed - 1.
    model->runEnded(plan.value());
    EXPECT_EQ(model->snapshots().snapshots().size(), listed - 1);
    // Rolls back the delete so the shared FIRST keeps all its snapshots for the other tests.
    first().rollback();
}

TEST_F(TransferPagesTest, ExportStartsOnTheSelectedRepositoryAndChecksInOrder) {
    // Export lists the selected repository first, SECOND then FIRST, without OLDER, and starts
    // with SECOND as the source.
    ExportPageModel model(prompts_, openRepositories(), second());
    EXPECT_EQ(accountsOf(model.repositories()),
              (QStringList{QStringLiteral("perfstat@SECOND"), QStringLiteral("perfstat@FIRST")}));
    ASSERT_EQ(model.source(), 0);
    const auto refusedWith = [&](const char* text) {
        prompts_.clear();
        EXPECT_FALSE(model.proceed().has_value());
        EXPECT_EQ(prompts_.texts(), QStringList{QString::fromLatin1(text)});
    };
    model.snapshots().chooseDatabase(std::nullopt);
    refusedWith("Source database is not selected.");
    model.snapshots().chooseDatabase(0);
    refusedWith("Please, select snapshots to export.");
    model.snapshots().selectSnapshots(allRows(model.snapshots()));
    refusedWith("Please, select export file name.");

    // An empty pick stands for a cancelled dialog: browse returns false.
    prompts_.pickFile({});  // the dialog cancelled
    EXPECT_FALSE(model.browse());
    prompts_.pickFile(QStringLiteral("/tmp/second.xml"));
    ASSERT_TRUE(model.browse());
    EXPECT_EQ(model.fileName, QStringLiteral("/tmp/second.xml"));
    prompts_.clear();
    prompts_.answer(true);
    model.removeSource = true;
    const auto plan = model.proceed();
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("Are you sure to proceed to export operation?")});
    EXPECT_EQ(plan->source, &second());
    EXPECT_EQ(plan->request.fileName, QStringLiteral("/tmp/second.xml"));
    // All rows are selected, so the request carries every listed snapshot id.
    EXPECT_EQ(plan->request.snapshots, model.snapshots().selectedSnapshotIds());
    EXPECT_EQ(plan->request.snapshots.size(), static_cast<qsizetype>(model.snapshots().snapshots().size()));
    EXPECT_TRUE(plan->request.removeSource);
}

TEST_F(TransferPagesTest, ImportChecksTargetThenFileThenAsks) {
    ImportPageModel model(prompts_, openRepositories(), older());
    // OLDER is the only 9.2 repository, so it is the only target offered.
    EXPECT_EQ(accountsOf(model.repositories()), QStringList{QStringLiteral("perfstat@OLDER")});
    const auto refusedWith = [&](const char* text) {
        prompts_.clear();
        EXPECT_FALSE(model.proceed().has_value());
        EXPECT_EQ(prompts_.texts(), QStringList{QString::fromLatin1(text)});
    };
    model.chooseTarget(std::nullopt);
    refusedWith("Target STATSPACK repository connection is not selected.");
    model.chooseTarget(0);
    refusedWith("Please, select import file name.");
    // The path is picked but not yet created, so the existence check refuses it.
    QTemporaryDir files;
    const QString file = files.filePath(QStringLiteral("older.xml"));
    prompts_.pickFile(file);
    ASSERT_TRUE(model.browse());
    refusedWith("Import file does not exist.");
    // An empty file is enough to pass; the contents are not checked before the confirmation.
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.close();

    prompts_.clear();
    prompts_.answer(true);
    model.overwrite = true;
    const auto plan = model.proceed();
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("Are you sure to proceed to import operation?")});
    EXPECT_EQ(plan->target, &older());
    EXPECT_EQ(plan->request.fileName, file);
    EXPECT_TRUE(plan->request.overwrite);
    // ignoreErrors was never set, so it stays false.
    EXPECT_FALSE(plan->request.ignoreErrors);
}

}  // namespace
}  // namespace orx::testing
