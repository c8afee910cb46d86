/*
 * Checks the main window end to end against the embedded engine: first start, the exit question,
 * connecting a repository and opening a registered database, reinstalling report sets,
 * disconnecting, dropping the repository, removing a registered database, the offer on an empty
 * repository and error reporting. Most tests set showInstallWin to false before the window is
 * first built, so connecting opens no installation window, and register PROD first so the tree has
 * a database node. Answers are queued on prompts_ before the action that asks.
 */
#include "viewer/main_window.h"

#include "repository/credential_cipher.h"
#include "viewer/db_registry_page.h"
#include "viewer/install_window.h"
#include "viewer/models/db_registry_model.h"

#include "main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace orx::testing {
namespace {

using MainWindowTest = MainWindowFixture;

TEST_F(MainWindowTest, FirstStartShowsTheGuideOnceAndWritesEveryOption) {
    window().show();
    // Waits until the window is shown, then 50 ms more for the events queued at start to run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    QTest::qWait(50);
    EXPECT_EQ(window().windowTitle(), "Orrery Enterprise");
    EXPECT_EQ(window().currentPage(), PageKind::Help);
    // On first start another top-level window opens beside the main window, and a child named
    // frmCreateSchema exists.
    EXPECT_NE(QApplication::topLevelWidgets().size(), 1);
    EXPECT_NE(window().findChild<QWidget*>(QStringLiteral("frmCreateSchema")), nullptr);
    EXPECT_EQ(settings_.value("lastProfile").toInt(), -1);

    prompts_.answer(true);
    window().close();
    // The window closes only after this question is answered yes.
    EXPECT_EQ(prompts_.lastText(), "Exit application?");
    // Closing writes the options; showInstallWin is now false, so the guide does not appear on the
    // next start.
    EXPECT_FALSE(settings_.value("showInstallWin").toBool());
    EXPECT_EQ(settings_.value("SoftwareVersion").toString(), "1.7.26.9");
}

TEST_F(MainWindowTest, ExitAnsweredNoKeepsTheWindow) {
    settings_.setValue("showInstallWin", false);
    window().show();
    prompts_.answer(false);
    window().close();
    // Answering no keeps the window open.
    EXPECT_TRUE(window().isVisible());
    // A yes stays queued for any later exit question.
    prompts_.answer(true);
}

TEST_F(MainWindowTest, ConnectedRepositoryListsItsDatabasesAndOpensThem) {
    registerProd();
    settings_.setValue("showInstallWin", false);
    ASSERT_TRUE(window().connectRepository({"orx", "orxpw", "REPO"}));
    QTreeWidget* tree = window().tree();
    // Two top-level items; the repository is item 1, titled with the account and connect string.
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* repository = tree->topLevelItem(1);
    EXPECT_EQ(repository->text(0), "Orrery Repository as \"orx@REPO\"");
    EXPECT_EQ(
        childTexts(repository),
        (QStringList{"PROD:1, Version:10.2.,Host:prodhost - STATSPACK Repository DB. (AWR)", "Configure STATSPACK Reports",
                     "Configure AWR Reports", "Configure Real Time Reports", "Running Real Time Monitors",
                     "Saved Charts", "Saved Reports", "Configure Services", "AWR Connections List"}));
    EXPECT_EQ(childTexts(repository->child(8)), QStringList{"AWR (10.2.) as \"sys@PROD\""});
    EXPECT_EQ(window().currentPage(), PageKind::DatabaseList);
    EXPECT_EQ(window().pageTitle(), "Configure Databases in the Repository");
    EXPECT_EQ(window().registryPage(repository)->model().entries().size(), 1u);

    // SkipOverview is on by default: the report page opens, and PROD's history is empty.
    giveProdInstanceNames();
    // No to the offer to take two initial snapshots.
    prompts_.answer(false);
    window().openNode(repository->child(0));
    EXPECT_EQ(childTexts(repository->child(0)), (QStringList{"STATSPACK (10.2.0.4.0) as \"perfstat@PROD\"", "Statistic List",
                                                             "Stored Baselines", "Scheduled Statistics"}));
    EXPECT_EQ(prompts_.texts(),
              (QStringList{"There is no any database and snapshot information stored in the selected STATSPACK "
                           "repository. Take two initial STATSPACK snapshots now?",
                           "There is no any database and snapshot information stored in the selected STATSPACK "
                           "repository. It is recommended to take some STATSPACK snapshots."}));
    // Declining leaves the window on the database list, though the package step already ran once
    // for perfstat.
    EXPECT_EQ(window().currentPage(), PageKind::DatabaseList) << "declined, the viewer stays where it was";
    EXPECT_EQ(packageSteps_, QStringList{"perfstat"});
    prompts_.clear();
    // Opened again, the session from the first open is reused and the overview page is shown.
    window().openNode(repository->child(0));
    EXPECT_EQ(packageSteps_.size(), 1);  // an open session is not connected again
    EXPECT_EQ(window().currentPage(), PageKind::DatabaseOverview);
    EXPECT_EQ(window().pageTitle(), "Database Overview for \"PROD:1\"");
    EXPECT_TRUE(prompts_.entries().isEmpty()) << "a history without snapshots opens without drawing";

    // Same account and connect string in other letter case still counts as already connected.
    EXPECT_FALSE(window().connectRepository({"ORX", "ORXPW", "repo"}));
    EXPECT_EQ(prompts_.lastText(), "You are already connected to this database account.");
}

TEST_F(MainWindowTest, ReinstallingReportSetsRebuildsTheConfigurationTrees) {
    registerProd();
    settings_.setValue("showInstallWin", false);
    ASSERT_TRUE(window().connectRepository({"orx", "orxpw", "REPO"}));
    QTreeWidgetItem* repository = window().tree()->topLevelItem(1);
    QTreeWidgetItem* statspackReports = repository->child(1);
    EXPECT_EQ(statspackReports->childCount(), 0);

    // The installation window is modal: choose and proceed once it shows.
    QTimer::singleShot(0, [this] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* install = qobject_cast<InstallWindow*>(top)) {
                install->chooseReportSet(QStringLiteral("9.2.0"), false);
                // Both sets are STATSPACK sets, so the AWR configuration node stays empty.
                install->chooseReportSet(QStringLiteral("10.2."), false);
                prompts_.answer(true);
                for (QPushButton* button : install->findChildren<QPushButton*>())
                    if (button->text() == QStringLiteral("Proceed")) button->click();
            }
    });
    window().tree()->setCurrentItem(repository);
    trigger(QStringLiteral("Reinstall Pre-Built Orrery Reports"));
    EXPECT_EQ(prompts_.lastText(), "Reports have been successfully loaded.");
    EXPECT_EQ(window().tree()->currentItem(), repository);
    // Reinstalling rebuilds the STATSPACK configuration tree with both versions and keeps the
    // repository selected.
    EXPECT_EQ(childTexts(statspackReports), (QStringList{"STATSPACK Version 9.2.0", "STATSPACK Version 10.2."}));
    QTreeWidgetItem* waits = statspackReports->child(0)->child(1);
    EXPECT_EQ(waits->text(0), "2. System Wait Events");
    EXPECT_EQ(waits->child(0)->text(0), "Top Wait Events");
    EXPECT_EQ(repository->child(2)->childCount(), 0);
}

TEST_F(MainWindowTest, DisconnectingADatabaseKeepsItsNodeAndDisconnectingTheRepositoryRemovesIt) {
    registerProd();
    settings_.setValue("showInstallWin", false);
    ASSERT_TRUE(window().connectRepository({"orx", "orxpw", "REPO"}));
    QTreeWidgetItem* repository = window().tree()->topLevelItem(1);
    QTreeWidgetItem* database = repository->child(0);
    window().openNode(database);
    ASSERT_EQ(database->childCount(), 4);

    // A child of the database is selected, so the disconnect applies to the database.
    window().tree()->setCurrentItem(database->child(1));
    prompts_.answer(true);
    trigger(QStringLiteral("Disconnect"));
    EXPECT_EQ(prompts_.lastText(), "Are you sure to disconnect?");
    // The database node stays but loses its children, and selection moves up to the repository.
    EXPECT_EQ(database->childCount(), 0);
    EXPECT_EQ(window().tree()->currentItem(), repository);

    // Opening it again reconnects and restores the four children.
    window().openNode(database);  // reconnects
    EXPECT_EQ(database->childCount(), 4);

    window().tree()->setCurrentItem(repository);
    prompts_.answer(true);
    trigger(QStringLiteral("Disconnect"));
    EXPECT_EQ(window().tree()->topLevelItemCount(), 1);
    EXPECT_EQ(window().currentPage(), PageKind::Welcome);
    // After the repository is disconnected the same account may connect again.
    ASSERT_TRUE(window().connectRepository({"orx", "orxpw", "REPO"}));  // no longer "already connected"
}

TEST_F(MainWindowTest, RemovingTheRepositoryDropsItsTablesAndDisconnects) {
    registerProd();
    settings_.setValue("showInstallWin", false);
    ASSERT_TRUE(window().connectRepository({"orx", "orxpw", "REPO"}));
    prompts_.answer(true);
    trigger(QStringLiteral("Remove Orrery Repository From Database"));
    // The drop is confirmed with yes; the repository node goes from the tree and its account has
    // no tables left.
    EXPECT_EQ(prompts_.lastText(), "Orrery database objects are successfully dropped.");
    EXPECT_EQ(window().tree()->topLevelItemCount(), 1);
    EXPECT_EQ(count(*connect(QStringLiteral("orx/orxpw@REPO")), QStringLiteral("select count(*) from user_tables")), 0);
}

TEST_F(MainWindowTest, RemovingARegisteredDatabaseRemovesItsNodes) {
    registerProd();
    settings_.setValue("showInstallWin", false);
    ASSERT_TRUE(window().connectRepository({"orx", "orxpw", "REPO"}));
    QTreeWidgetItem* repository = window().tree()->topLevelItem(1);
    DbRegistryPage* page = window().registryPage(repository);
    // Entry 4242 is selected and removed with yes answered; afterwards the database node is gone,
    // leaving the eight fixed nodes.
    page->selectDatabase(4242);
    prompts_.answer(true);
    page->model().remove();
    EXPECT_EQ(repository->childCount(), 8);
    EXPECT_EQ(repository->child(0)->text(0), "Configure STATSPACK Reports");
    EXPECT_EQ(repository->child(7)->childCount(), 0);
}

TEST_F(MainWindowTest, EmptyRepositoryOffersToRegisterADatabase) {
    installedRepository();
    settings_.setValue("showInstallWin", false);
    // Yes to the offer to register a database.
    prompts_.answer(true);
    ASSERT_TRUE(window().connectRepository({"orx", "orxpw", "REPO"}));
    EXPECT_TRUE(prompts_.lastText().startsWith("You have no databases registered in the current Orrery repository."));
    // Accepting leaves the registry form filled with perfstat as the STATSPACK user.
    EXPECT_EQ(window().registryPage(window().tree()->topLevelItem(1))->model().form.statspackUser, "perfstat");
}

TEST_F(MainWindowTest, ErrorsAreLoggedAndShownExceptListIndexErrors) {
    settings_.setValue("showInstallWin", false);
    // guard catches the UserError, shows its text and logs it.
    window().guard([] { throw UserError(QStringLiteral("Orrery repository is not installed.")); });
    // Errors starting with "List index out of bounds" are neither shown nor logged.
    window().reportError(QStringLiteral("List index out of bounds (5)"));
    EXPECT_EQ(prompts_.texts(), QStringList{"Orrery repository is not installed."});
    // The log line ends with two spaces and the message.
    EXPECT_TRUE(logText().endsWith("  Orrery repository is not installed.\n"));
    EXPECT_FALSE(logText().contains("bounds"));
}

}  // namespace
}  // namespace orx::testing
