/*
 * Drives the ADDM, ASH and AWR report-run pages opened from the AWR report page's Tools, using the
 * AwrConnectionFixture setup. Each test opens its page through triggerTool and picks the newest
 * snapshots with chooseLast. It then calls the page's own actions as its buttons would, with
 * queued prompt answers for confirmations. The tests check the task list, the ASH samples and
 * their statement signal, and the report file handed on for viewing.
 */
#include "viewer/addm_page.h"
#include "viewer/ash_page.h"
#include "viewer/awr_report_run_page.h"
#include "viewer/snapshot_range_picker.h"

#include "awr_connection_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

namespace orx::testing {
namespace {

// ADDM, ASH and the AWR report runs from the AWR report page's Tools, driven through their widgets.
class AwrToolPagesTest : public AwrConnectionFixture {
protected:
    // The last `count` snapshots chosen in a picker (its lists are newest first).
    static void chooseLast(SnapshotRangePicker* picker, int count) {
        // Lists are newest first, so count 3 puts the start at index 2 and the finish at index 0,
        // covering the three newest snapshots.
        picker->startList()->setCurrentIndex(count - 1);
        picker->finishList()->setCurrentIndex(0);
    }
};

TEST_F(AwrToolPagesTest, AddmPageCreatesShowsAndRemovesATask) {
    triggerTool("Manage && View ADDM Tasks && Reports");
    EXPECT_EQ(window().currentPage(), PageKind::Addm);
    auto* page = window().findChild<AddmPage*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->taskList()->topLevelItemCount(), 0);
    EXPECT_EQ(page->recommendations()->toPlainText(), AddmPage::kNoTask);
    ASSERT_EQ(page->rangePicker()->databaseList()->count(), 1);

    page->create();
    // Creating with no start snapshot chosen refuses with a message and creates no task.
    EXPECT_EQ(prompts_.lastText(), "Start snapshot is not selected.");
    chooseLast(page->rangePicker(), 3);
    // The queued yes confirms the creation; the same holds before removing and before running the
    // report below.
    prompts_.answer(true);
    page->create();
    EXPECT_TRUE(prompts_.lastText().startsWith("ADDM task \"")) << prompts_.lastText().toStdString();
    ASSERT_EQ(page->taskList()->topLevelItemCount(), 1);
    // The new task is listed under its owner, SYS.
    EXPECT_EQ(page->taskList()->topLevelItem(0)->text(0), "SYS");
    EXPECT_NE(page->recommendations()->toPlainText(), AddmPage::kNoTask);
    EXPECT_FALSE(page->removeButton()->isHidden());

    prompts_.answer(true);
    page->removeChosen();
    // Removing the only task returns the page to its no-task state: empty list, kNoTask text,
    // Remove hidden.
    EXPECT_EQ(page->taskList()->topLevelItemCount(), 0);
    EXPECT_EQ(page->recommendations()->toPlainText(), AddmPage::kNoTask);
    EXPECT_TRUE(page->removeButton()->isHidden());
}

TEST_F(AwrToolPagesTest, AshPageListsTheIntervalsSamplesAndOpensTheirStatements) {
    triggerTool("View Active Session History (ASH)");
    EXPECT_EQ(window().currentPage(), PageKind::Ash);
    auto* page = window().findChild<AshPage*>();
    ASSERT_NE(page, nullptr);
    // More than one entry in the user filter.
    EXPECT_GT(page->userFilter()->count(), 1);
    chooseLast(page->rangePicker(), 3);
    page->refresh();
    ASSERT_GT(page->samples()->topLevelItemCount(), 0);
    EXPECT_EQ(page->samples()->headerItem()->text(4), "SQL Statement");

    QSignalSpy statements(page, &AshPage::statementRequested);
    // Uses the first sample whose SQL Statement column is filled; the count check below fails if
    // none was found.
    for (int row = 0; row < page->samples()->topLevelItemCount(); ++row) {
        if (page->samples()->topLevelItem(row)->text(4).isEmpty()) continue;
        page->samples()->setCurrentItem(page->samples()->topLevelItem(row));
        page->showStatement();
        break;
    }
    ASSERT_EQ(statements.count(), 1);
    EXPECT_FALSE(statements.front().front().toString().isEmpty());

    page->hideSys()->setChecked(true);
    page->refresh();
    // With SYS hidden, no refreshed sample may show SYS in column 3.
    for (int row = 0; row < page->samples()->topLevelItemCount(); ++row)
        EXPECT_NE(page->samples()->topLevelItem(row)->text(3), "SYS");
}

TEST_F(AwrToolPagesTest, AwrReportRunShowsTheReportAsAnUnsavedReport) {
    triggerTool("Run AWR Report");
    auto* page = window().findChild<AwrReportRunPage*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(window().pageTitle(), "Run AWR Report");
    chooseLast(page->rangePicker(), 3);
    QSignalSpy written(page, &AwrReportRunPage::reportWritten);
    prompts_.answer(true);
    page->run();
    // reportWritten is expected during run itself, with no event loop between.
    ASSERT_EQ(written.count(), 1);
    const QString path = written.front().at(0).toString();
    EXPECT_TRUE(written.front().at(1).toString().startsWith("AWR Report for PROD "));
    QFile report(path);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_TRUE(report.readAll().contains("<html")) << path.toStdString();
    // The report must be a working file outside ORX_HOME.
    EXPECT_FALSE(path.startsWith(qEnvironmentVariable("ORX_HOME"))) << "a working file, not in the program folder";
    // After the run the window switches to viewing the written file as a saved report.
    EXPECT_EQ(window().pageTitle(), "View Saved Report");
}

}  // namespace
}  // namespace orx::testing
