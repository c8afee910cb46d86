/*
 * Tests the STATSPACK administration pages reached from the Tools menu: the setup page's parameter
 * grid and its Save, taking a manual snapshot, and the job page. Before each test the fixture
 * rebuilds PERFSTAT on PROD as a STATSPACK schema with generated snapshot history. It then
 * connects the ORX repository and opens PROD's report page, asserting that it got there. Actions
 * are fired by their menu caption through trigger, and answers to confirmations are scripted on
 * prompts_. Results are checked on the widgets and also by querying PERFSTAT directly, so a test
 * proves the change reached the database.
 */
#include "viewer/statspack_job_page.h"
#include "viewer/statspack_setup_page.h"

#include "engine/values/oracle_date.h"
#include "engine/workload/history.h"
#include "engine/workload/repository_install.h"
#include "viewer/interval_panel.h"
#include "viewer/report_page.h"

#include "main_window_fixture.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orx::testing {
namespace {

// PROD with a real STATSPACK schema of PERFSTAT ("perfpw") and four hours of its snapshots,
// registered in ORX's repository and open on its report page.
class StatspackAdministrationPagesTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // Drops any PERFSTAT left by an earlier run, so installStatspack below creates the schema
        // from nothing.
        runAs("sys/syspw@PROD", {"drop user perfstat cascade"});
        engine::ConnectRequest sys{.root = root(), .connectId = "PROD", .user = "sys", .password = "syspw",
                                   .mode = engine::SessionMode::SysDba};
        engine::workload::installStatspack(sys, "perfpw");
        engine::workload::HistoryOptions history;
        history.from = engine::parseDate("2026-03-02 00:00:00", "YYYY-MM-DD HH24:MI:SS", 0);
        // Date arithmetic is in days, so 4.0 / 24 is four hours: the history runs from 00:00 to
        // 04:00.
        history.to = history.from + 4.0 / 24;
        history.perfstatPassword = "perfpw";
        engine::workload::generateHistory(sys, history);
        registerProd();
        settings_.setValue("showInstallWin", false);
        ASSERT_TRUE(window().connectRepository({"orx", "orxpw", "REPO"}));
        // The second top-level node's first child is taken as PROD's database node; opening it
        // must land on the report page, which the next line asserts.
        QTreeWidgetItem* database = window().tree()->topLevelItem(1)->child(0);
        window().openNode(database);
        ASSERT_EQ(window().currentPage(), PageKind::ReportPage);
        reportPage_ = window().findChild<ReportPage*>();
        ASSERT_NE(reportPage_, nullptr);
        // Discards prompts raised while setting up, so each test compares only the prompts its own
        // actions raise.
        prompts_.clear();
    }

    // Collects column 0 of every top-level row in grid order, both the parameter rows and their
    // "Description" rows.
    QStringList gridCaptions(const StatspackSetupPage& page) const {
        QStringList captions;
        for (int i = 0; i < page.grid()->topLevelItemCount(); ++i) captions.append(page.grid()->topLevelItem(i)->text(0));
        return captions;
    }

    ReportPage* reportPage_ = nullptr;
};

TEST_F(StatspackAdministrationPagesTest, SetupFromTheToolsMenuShowsTheParameterGrid) {
    trigger("Setup STATSPACK");
    EXPECT_EQ(window().currentPage(), PageKind::StatspackSetup);
    EXPECT_EQ(window().pageTitle(), "Setup STATSPACK Repository \"PROD\"");
    EXPECT_EQ(window().tree()->currentItem()->text(0), "Setup STATSPACK");
    auto* page = window().findChild<StatspackSetupPage*>();
    ASSERT_NE(page, nullptr);
    const QStringList captions = gridCaptions(*page);
    ASSERT_GE(captions.size(), 6);
    // Parameter rows read "NAME (TYPE)" and each is followed by a "Description" row, so the first
    // six captions cover three parameters.
    EXPECT_EQ(captions.mid(0, 6), (QStringList{"I_DBID (NUMBER)", "Description", "I_INSTANCE_NUMBER (NUMBER)", "Description",
                                               "I_SNAP_LEVEL (NUMBER)", "Description"}));
    EXPECT_TRUE(captions.contains("I_UCOMMENT (VARCHAR2)"));
    EXPECT_FALSE(captions.contains("I_MODIFY_PARAMETER (VARCHAR2)"));
    // Exactly half the rows are "Description", which holds only if every parameter row has one.
    EXPECT_EQ(captions.count("Description") * 2, captions.size());

    auto* dbid = page->findChild<QLineEdit*>("I_DBID");
    ASSERT_NE(dbid, nullptr);
    EXPECT_EQ(dbid->text(), "4242");
    EXPECT_TRUE(dbid->isReadOnly());
    auto* level = page->findChild<QDoubleSpinBox*>("I_SNAP_LEVEL");
    ASSERT_NE(level, nullptr);
    // Row 2 of setup().rows() is the snap level, the third parameter as in the grid; the spin box
    // must show that stored value.
    EXPECT_EQ(QString::number(level->value()), page->setup().rows().at(2).value);
    EXPECT_TRUE(page->figure("STATSPACK Used Space")->text().endsWith(" KB"));
    EXPECT_FALSE(page->figure("STATSPACK Tablespace")->text().isEmpty());

    // An edit in the grid is what "Save" stores.
    level->setValue(6);
    // Clears the log after the edit, so only the message from Save is compared.
    prompts_.clear();
    for (QPushButton* button : page->findChildren<QPushButton*>())
        if (button->text() == "Save") button->click();
    EXPECT_EQ(prompts_.texts(), QStringList{"Changes successfully saved to the repository."});
    const auto perfstat = connect("perfstat/perfpw@PROD");
    // The single-column query returns snap_level itself, so 6 here shows the edited value reached
    // stats$statspack_parameter.
    EXPECT_EQ(count(*perfstat, "select snap_level from stats$statspack_parameter"), 6);
}

TEST_F(StatspackAdministrationPagesTest, NewSnapshotIsListedOnTheReportPage) {
    // Snapshot count before the snap; one more afterwards shows the report page reloaded its list.
    const int listed = reportPage_->intervalPanel()->finishSelector()->count();
    // Answers yes to the confirmation, which is the first of the two expected prompts.
    prompts_.answer(true);
    trigger("Take New Snapshot");
    EXPECT_EQ(prompts_.texts(), (QStringList{"Are you sure to manually take a new STATSPACK snapshot now?",
                                             "A new STATSPACK snapshot has been successfully taken. "}));
    EXPECT_EQ(reportPage_->intervalPanel()->finishSelector()->count(), listed + 1);
}

TEST_F(StatspackAdministrationPagesTest, JobPageOffersToSubmitWhenThereIsNoJob) {
    trigger("Schedule STATSPACK Job");
    EXPECT_EQ(window().currentPage(), PageKind::Jobs);
    EXPECT_EQ(window().pageTitle(), "STATSPACK Job Properties");
    auto* page = window().findChild<StatspackJobPage*>();
    ASSERT_NE(page, nullptr);
    // With no job, only Submit is offered: Remove and Run stay hidden.
    EXPECT_EQ(page->status()->text(), "Job not submitted");
    EXPECT_EQ(page->submitButton()->text(), "Submit Job");
    EXPECT_TRUE(page->removeButton()->isHidden());
    EXPECT_TRUE(page->runButton()->isHidden());
    prompts_.answer(true);
    page->submitButton()->click();
    EXPECT_EQ(prompts_.lastText(), "Job successfully submitted.");
    // After submitting, the same button turns into Change Job and Run is shown.
    EXPECT_EQ(page->submitButton()->text(), "Change Job");
    EXPECT_FALSE(page->runButton()->isHidden());
    const auto perfstat = connect("perfstat/perfpw@PROD");
    // Exactly one job running STATSPACK.SNAP must exist for PERFSTAT.
    EXPECT_EQ(count(*perfstat, "select count(*) from user_jobs where what = 'STATSPACK.SNAP;'"), 1);
}

}  // namespace
}  // namespace orx::testing
