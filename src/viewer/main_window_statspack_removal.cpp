/*
 * Offers removal of STATSPACK data and shows information pages for single databases. Both page
 * kinds are built fresh on each open and handed to showStatspackPage together with a slot on the
 * node. Their removal signals refresh the repository's report history. An AWR node's information
 * runs on the AWR connection's own session, under the AWR guard and busy check. A foreign database
 * whose data is all removed has its tree node deleted after the page's command returns.
 */
#include "viewer/main_window.h"
#include "viewer/main_window_page_slot.h"
#include "viewer/report_page.h"
#include "viewer/statspack_information_page.h"
#include "viewer/statspack_removal_page.h"

#include <QMenu>
#include <QStackedWidget>
#include <QTreeWidget>

namespace orx {

void MainWindow::addStatspackRemovalActions(QMenu* tools) {
    tools->addAction(QStringLiteral("Remove STATSPACK Data"), this, [this] { guard([this] { openStatspackRemoval(); }); });
}

void MainWindow::openStatspackRemoval() {
    StatspackNode* reports = idleStatspackRepository();
    if (!reports) return;
    std::optional<reports::DatabaseEntry> chosen;
    // The removal page starts with the database selected on the report page, if there is one;
    // otherwise chosen stays empty.
    if (reports->reportPage && reports->reportPage->selection().database())
        chosen = *reports->reportPage->selection().database();
    auto page = std::make_unique<StatspackRemovalPage>(*reports->session, *prompts_, statspackGuard(*reports), chosen);
    // Removing data changes the snapshot history the report page lists, hence the refresh.
    connect(page.get(), &StatspackRemovalPage::removed, this, [this, reports] { statspackHistoryChanged(*reports); });
    showStatspackPage(reports->removalPage, std::move(page), PageKind::Other, QStringLiteral("Remove STATSPACK Data"),
                      tree_->currentItem());
}

void MainWindow::openStatspackInformation(StatspackSetupDatabaseNode& node) {
    if (node.awr) return openAwrInformation(node);
    StatspackNode* reports = statspackRepositoryOf(node.item);
    // Nothing opens unless the node's own session is connected and no report runs on the
    // repository.
    if (!reports || !node.session || !node.session->isConnected() || statspackSessionBusy(*reports)) return;
    auto page = std::make_unique<StatspackInformationPage>(*node.session, *prompts_, statspackGuard(*reports), node.dbid,
                                                           node.instanceNumber, node.dbName);
    connect(page.get(), &StatspackInformationPage::snapshotsRemoved, this,
            [this, reports] { statspackHistoryChanged(*reports); });
    QTreeWidgetItem* item = node.item;
    // The handler captures the tree item rather than the node; removeStatspackDatabaseNode checks
    // it with holdsItem before use.
    connect(page.get(), &StatspackInformationPage::databaseRemoved, this, [this, reports, item](bool own) {
        statspackHistoryChanged(*reports);
        // A foreign database has nothing left in the schema: its node goes, once the page has
        // finished its command.
        if (!own) QMetaObject::invokeMethod(this, [this, item] { removeStatspackDatabaseNode(item); }, Qt::QueuedConnection);
    });
    const QString title = page->title();
    showStatspackPage(node.informationPage, std::move(page), PageKind::StatspackDatabaseInformation, title, item);
}

void MainWindow::openAwrInformation(StatspackSetupDatabaseNode& node) {
    AwrConnectionNode* connection = awrConnectionOf(node.item);
    // AWR information needs the connection's own session connected and the AWR connection idle.
    if (!connection || !connection->own->isConnected() || awrSessionBusy(*connection)) return;
    auto page = std::make_unique<StatspackInformationPage>(*connection->own, *prompts_, awrGuard(*connection), node.dbid,
                                                           node.instanceNumber, node.dbName, true);
    connect(page.get(), &StatspackInformationPage::snapshotsRemoved, this,
            [this, connection] { awrHistoryChanged(*connection); });
    const QString title = page->title();
    showStatspackPage(node.informationPage, std::move(page), PageKind::StatspackDatabaseInformation, title, node.item);
}

void MainWindow::removeStatspackDatabaseNode(QTreeWidgetItem* item) {
    // This runs queued, so the item may already be gone, in which case holdsItem rejects it. Tree
    // objects of the whole subtree are released before deletion, and the parent is opened in its
    // place.
    if (!holdsItem(item)) return;
    QTreeWidgetItem* parent = item->parent();
    objects_.releaseSubtree(item);
    delete item;
    openNode(parent);
}

}  // namespace orx
