/*
 * Tests the AWR administration pages reached from an AWR connection set up by
 * AwrConnectionFixture. They check the Setup AWR page's figures and read-only DBID, and that a
 * manual AWR snapshot appears on the report page. Snapshots removed from a database's information
 * page must leave dba_hist_snapshot, and the removal page must offer the AWR database and its
 * snapshots. Snapshot counts are always compared against a fresh count of dba_hist_snapshot.
 */
#include "viewer/statspack_information_page.h"
#include "viewer/statspack_removal_page.h"
#include "viewer/statspack_setup_page.h"

#include "viewer/interval_panel.h"
#include "viewer/report_page.h"

#include "awr_connection_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace orx::testing {
namespace {

using AwrAdministrationPagesTest = AwrConnectionFixture;

TEST_F(AwrAdministrationPagesTest, SetupAwrShowsTheSettingsInMinutesWithoutASnapshotCommand) {
    triggerTool("Setup AWR");
    EXPECT_EQ(window().currentPage(), PageKind::AwrSettings);
    EXPECT_EQ(window().pageTitle(), "Setup AWR Repository \"PROD\"");
    EXPECT_EQ(window().tree()->currentItem()->text(0), "Setup AWR Repository");
    auto* page = window().findChild<StatspackSetupPage*>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->figure("AWR Used Space")->text().endsWith(" KB"));
    EXPECT_FALSE(page->figure("AWR Tablespace")->text().isEmpty());
    // The STATSPACK figure is absent from the AWR page: figure gives null for it.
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
    // The queued yes answers the confirmation; without it the snapshot would not be taken.
    prompts_.answer(true);
    triggerTool("Take New Snapshot");
    // Exactly two prompts, the question then the report, the latter ending in a space.
    EXPECT_EQ(prompts_.texts(), (QStringList{"Are you sure to manually take a new AWR snapshot now?",
                                             "A new AWR snapshot has been successfully taken. "}));
    EXPECT_EQ(awrSnapshots(), stored + 1);
    // The report page's finish list gains the new snapshot without the page being reopened.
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
            // The database-removal button may exist but must be hidden on an AWR connection.
            EXPECT_TRUE(button->isHidden());
        }
    }
    const int listed = page->snapshotList()->count();
    // The information page lists every stored AWR snapshot, so removing one must drop both counts
    // by exactly one.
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
    // Only PROD has AWR data, so one database is offered, with all its snapshots as start points.
    ASSERT_EQ(page->databaseList()->count(), 1);
    EXPECT_EQ(page->startList()->count(), awrSnapshots());
}

}  // namespace
}  // namespace orx::testing
