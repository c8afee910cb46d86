/*
 * Tests StatspackRemovalPage and StatspackInformationPage on a 10.2 workload instance named SP,
 * created in a temporary directory and opened as perfstat. Each test builds a page on that session
 * with scripted prompts and a runner that calls the action at once. It clicks buttons by caption
 * and checks the page's lists and emitted signals. The list sizes are compared with the
 * stats$snapshot row count, which is read through a separate query.
 */
#include "prompt/scripted_prompts.h"
#include "repository/db/db_query.h"
#include "viewer/statspack_information_page.h"
#include "viewer/statspack_removal_page.h"

#include "../support/workload_instance.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace orx {
namespace {

// The two removal pages on a 10.2 schema with six hourly snapshots, driven through their widgets.
class StatspackRemovalPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        testing::createWorkloadInstance(dir_.path().toStdString(), {.name = "SP", .version = "10.2.0.4.0", .hours = 5});
        session_ = testing::openSession(dir_.path().toStdString(), QStringLiteral("perfstat/perfstat@SP"));
    }

    // Reads the table directly, so the page's lists can be checked against what is really stored.
    qint64 snapshotCount() {
        db::DbQuery query(*session_);
        query.setSql(QStringLiteral("select count(*) from stats$snapshot"));
        query.open();
        return query.field(0).asInteger();
    }

    // Clicks the first button with the caption and stops; with no such button the test fails.
    static void click(QWidget* page, const QString& caption) {
        for (QPushButton* button : page->findChildren<QPushButton*>())
            if (button->text() == caption) return button->click();
        FAIL() << "no button " << caption.toStdString();
    }

    // Runs the action synchronously, so a removal has finished before the next assertion.
    static void run(const std::function<void()>& action) { action(); }

    QTemporaryDir dir_;
    std::unique_ptr<db::DbSession> session_;
    ScriptedPrompts prompts_;
};

TEST_F(StatspackRemovalPagesTest, RemovalPageRemovesTheChosenRangeAndListsWhatIsLeft) {
    StatspackRemovalPage page(*session_, prompts_, run, std::nullopt);
    QSignalSpy removed(&page, &StatspackRemovalPage::removed);
    ASSERT_EQ(page.databaseList()->count(), 1);
    // One database is listed, as its name with instance number 1 after the colon.
    EXPECT_TRUE(page.databaseList()->currentText().endsWith(QStringLiteral(":1")));
    const int listed = page.startList()->count();
    ASSERT_EQ(listed, snapshotCount());

    // With no start snapshot chosen, Remove only prompts and deletes nothing.
    click(&page, QStringLiteral("Remove"));
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Start snapshot is not selected."));

    // Newest first: the range from the fourth newest to the second newest.
    page.startList()->setCurrentIndex(3);
    page.finishList()->setCurrentIndex(1);
    prompts_.answer(true);
    click(&page, QStringLiteral("Remove"));

    // Indices 1 to 3 inclusive are three snapshots, so six listed leave three.
    EXPECT_EQ(snapshotCount(), listed - 3);
    EXPECT_EQ(page.startList()->count(), listed - 3);
    // After reloading, the start list has nothing chosen.
    EXPECT_EQ(page.startList()->currentIndex(), -1);
    // One removal emits removed exactly once.
    EXPECT_EQ(removed.count(), 1);
}

TEST_F(StatspackRemovalPagesTest, InformationPageShowsTheSnapshotAndRemovesTheSelection) {
    StatspackInformationPage page(*session_, prompts_, run, 4711, 1, QStringLiteral("SP"));
    QSignalSpy removed(&page, &StatspackInformationPage::snapshotsRemoved);
    QSignalSpy databaseRemoved(&page, &StatspackInformationPage::databaseRemoved);
    ASSERT_GT(page.databaseRows()->topLevelItemCount(), 0);
    const int listed = page.snapshotList()->count();
    ASSERT_EQ(listed, snapshotCount());
    // The first, newest, snapshot is selected on opening, and its rows are already shown.
    EXPECT_EQ(page.snapshotList()->currentRow(), 0);
    EXPECT_GT(page.snapshotRows()->topLevelItemCount(), 0);

    page.snapshotList()->clearSelection();
    // Rows 1 and 2 are selected, so two snapshots go.
    page.snapshotList()->item(1)->setSelected(true);
    page.snapshotList()->item(2)->setSelected(true);
    prompts_.answer(true);
    click(&page, QStringLiteral("Remove Selected"));
    EXPECT_EQ(page.snapshotList()->count(), listed - 2);
    EXPECT_EQ(snapshotCount(), listed - 2);
    EXPECT_EQ(removed.count(), 1);

    click(&page, QStringLiteral("Select All"));
    // Select All covers every remaining entry, here listed - 2.
    EXPECT_EQ(page.snapshotList()->selectedItems().size(), listed - 2);
    click(&page, QStringLiteral("Clear Selection"));
    EXPECT_TRUE(page.snapshotList()->selectedItems().isEmpty());

    prompts_.answer(true);
    click(&page, QStringLiteral("Remove Database From STATSPACK Repository"));
    // Removing the database empties the snapshot list.
    EXPECT_EQ(page.snapshotList()->count(), 0);
    ASSERT_EQ(databaseRemoved.count(), 1);
    // The signal's first argument must be true.
    EXPECT_TRUE(databaseRemoved.first().first().toBool());
}

}  // namespace
}  // namespace orx
