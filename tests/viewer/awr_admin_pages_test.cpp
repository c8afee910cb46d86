#include "viewer/statspack_information_page.h"
#include "viewer/statspack_removal_page.h"
#include "viewer/statspack_setup_page.h"

#include "engine/values/oracle_date.h"
#include "engine/workload/history.h"
#include "engine/workload/repository_install.h"
#include "viewer/interval_panel.h"
#include "viewer/report_page.h"

#include "main_window_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

namespace orx::testing {
namespace {

// PROD with its Automatic Workload Repository and four hours of AWR snapshots, registered in ORX's
// repository and open on its AWR report page.
class AwrAdministrationPagesTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        runAs("sys/syspw@PROD", {"drop user perfstat cascade"});
        engine::ConnectRequest sys{.root = root(), .connectId = "PROD", .user = "sys", .password = "syspw",
                                   .mode = engine::SessionMode::SysDba};
        engine::workload::installStatspack(sys, "perfpw");
        engine::workload::installAwr(*engine::workload::connectWithWorkload(sys));
        engine::workload::HistoryOptions history;
        history.from = engine::parseDate("2026-03-02 00:00:00", "YYYY-MM-DD HH24:MI:SS", 0);
        history.to = history.from + 4.0 / 24;
        history.perfstatPassword = "perfpw";
        engine::workload::generateHistory(sys, history);
        registerProd();
        settings_.setValue("showInstallWin", false);
        settings_.setValue("SkipOverview", true);
        ASSERT_TRUE(window().connectRepository({"orx", "orxpw", "REPO"}));
        QTreeWidgetItem* repository = window().tree()->topLevelItem(1);
        QTreeWidgetItem* awrList = repository->child(repository->childCount() - 1);
        ASSERT_EQ(awrList->childCount(), 1);
        connection_ = awrList->child(0);
        window().openNode(connection_);
        ASSERT_EQ(window().currentPage(), PageKind::AwrReportPage);
        reportPage_ = window().findChild<ReportPage*>();
        ASSERT_NE(reportPage_, nullptr);
        prompts_.clear();
    }

    // A command of the AWR report page's own "&Tools".
    void triggerTool(const QString& caption) {
        for (QAction* entry : window().menuBar()->actions()) {
            if (!entry->isVisible() || !entry->menu() || entry->text() != "&Tools") continue;
            for (QAction* action : entry->menu()->actions())
                if (action->text() == caption) return action->trigger();
        }
        FAIL() << "no tool " << caption.toStdString();
    }
    QTreeWidgetItem* child(QTreeWidgetItem* parent, const QString& text) const {
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->child(i)->text(0) == text) return parent->child(i);
        return nullptr;
    }
    int awrSnapshots() const {
        return static_cast<int>(count(*connect("sys/syspw@PROD"), "select count(*) from dba_hist_snapshot"));
    }

    QTreeWidgetItem* connection_ = nullptr;
    ReportPage* reportPage_ = nullptr;
};

TEST_F(AwrAdministrationPagesTest, SetupAwrShowsTheSettingsInMinutesWithoutASnapshotCommand) {
    triggerTool("Setup AWR");
    EXPECT_EQ(window().currentPage(), PageKind::AwrSettings);
    EXPECT_EQ(window().pageTitle(), "Setup AWR Repository \"PROD\"");
    EXPECT_EQ(window().tree()->currentItem()->text(0), "Setup AWR Repository");
    auto* page = window().findChild<StatspackSetupPage*>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->figure("AWR Used Space")->text().endsWith(" KB"));
    EXPECT_FALSE(page->figure("AWR Tablespace")->text().isEmpty());
    EXPECT_EQ(page->figure("STATSPACK Tablespace"), nullptr);
    for (QPushButton* button : page->findChildren<QPushButton*>())
        EXPECT_FALSE(button->text().startsWith("Run STATSPACK.SNAP")) << "AWR takes no snapshot with parameters";
    auto* dbid = page->findChild<QLineEdit*>("DBID");
    ASSERT_NE(dbid, nullptr);
    EXPECT_EQ(dbid->text(), "4242");
    EXPECT_TRUE(dbid->isReadOnly());
}

TEST_F(AwrAdministrationPagesTest, NewAwrSnapshotIsListedOnTheReportPage) {
    const int listed = reportPage_->intervalPanel()->finishSelector()->count();
    const int stored = awrSnapshots();
    prompts_.answer(true);
    triggerTool("Take New Snapshot");
    EXPECT_EQ(prompts_.texts(), (QStringList{"Are you sure to manually take a new AWR snapshot now?",
                                             "A new AWR snapshot has been successfully taken. "}));
    EXPECT_EQ(awrSnapshots(), stored + 1);
    EXPECT_EQ(reportPage_->intervalPanel()->finishSelector()->count(), listed + 1);
}

TEST_F(AwrAdministrationPagesTest, SetupNodeListsTheDatabasesWhoseInformationPageRemovesSnapshots) {
    QTreeWidgetItem* setup = child(connection_, "Setup AWR Repository");
    ASSERT_NE(setup, nullptr);
    QTreeWidgetItem* database = child(setup, "PROD:1");
    ASSERT_NE(database, nullptr);
    window().openNode(database);
    EXPECT_EQ(window().pageTitle(), "AWR Database/Snapshot Information for \"PROD:1\"");
    auto* page = window().findChild<StatspackInformationPage*>();
    ASSERT_NE(page, nullptr);
    for (QPushButton* button : page->findChildren<QPushButton*>()) {
        if (button->text() == "Remove Database From STATSPACK Repository") {
            EXPECT_TRUE(button->isHidden());
        }
    }
    const int listed = page->snapshotList()->count();
    ASSERT_EQ(listed, awrSnapshots());
    page->snapshotList()->item(0)->setSelected(true);
    prompts_.answer(true);
    page->removeSelected();
    EXPECT_EQ(prompts_.lastText(), "Selected snapshot have been successfully removed from the repository.");
    EXPECT_EQ(awrSnapshots(), listed - 1);
    EXPECT_EQ(page->snapshotList()->count(), listed - 1);
}

TEST_F(AwrAdministrationPagesTest, RemoveAwrDataOffersTheAwrDatabases) {
    triggerTool("Remove AWR Data");
    EXPECT_EQ(window().pageTitle(), "Remove AWR Data");
    auto* page = window().findChild<StatspackRemovalPage*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->findChild<QGroupBox*>()->title(), "Remove AWR Data");
    ASSERT_EQ(page->databaseList()->count(), 1);
    EXPECT_EQ(page->startList()->count(), awrSnapshots());
}

}  // namespace
}  // namespace orx::testing
