/*
 * Builds the AWR report page's Tools menu and the administration pages behind it. Each action
 * finds its AWR connection through idleAwrConnection, which walks up from the current tree item
 * and refuses a disconnected or busy session. Pages made here get awrGuard, so their later actions
 * are dropped while that session is busy. Any change to the AWR history is passed to the
 * connection's report page through awrHistoryChanged. The setup page is kept on the connection and
 * reused, while the removal page is rebuilt on each use.
 */
#include "viewer/main_window.h"
#include "viewer/main_window_page_slot.h"
#include "viewer/report_page.h"
#include "viewer/statspack_removal_page.h"
#include "viewer/statspack_setup_page.h"

#include "transfer/administration/take_new_snapshot.h"

#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTreeWidget>

namespace orx {

// The AWR report page's "&Tools": the STATSPACK administration pages in their AWR mode, on the
// session of the AWR connection behind the page.
void MainWindow::buildAwrToolsMenu() {
    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    addAwrToolActions(tools);
    // Registers the menu together with the page kind it belongs to, AwrReportPage.
    pageMenus_.push_back({tools, {PageKind::AwrReportPage}});
    tools->addAction(QStringLiteral("Setup AWR"), this, [this] {
        AwrConnectionNode* connection = idleAwrConnection();
        if (!connection) return;
        // Opens the connection's child whose page is AwrSettings, which is the setup node that
        // buildAwrChildren adds. If there is no such child, the action does nothing.
        for (int i = 0; i < connection->item->childCount(); ++i) {
            QTreeWidgetItem* child = connection->item->child(i);
            if (TreeObjects::of(child) && TreeObjects::of(child)->page == PageKind::AwrSettings) return openNode(child);
        }
    });
    tools->addAction(QStringLiteral("Take New Snapshot"), this, [this] {
        AwrConnectionNode* connection = idleAwrConnection();
        if (!connection) return;
        guard([&] {
            // After a snapshot is taken, the callback makes the report page reload its history so
            // that the new snapshot shows up.
            transfer::takeNewAwrSnapshot(*connection->own, *prompts_, [this, connection] { awrHistoryChanged(*connection); });
        });
    });
    tools->addAction(QStringLiteral("Remove AWR Data"), this, [this] { guard([this] { openAwrRemoval(); }); });
}

// Returns the item itself or its nearest ancestor that is an AWR connection, and null when there
// is none, including for a null item.
AwrConnectionNode* MainWindow::awrConnectionOf(QTreeWidgetItem* item) const {
    for (QTreeWidgetItem* at = item; at; at = at->parent())
        if (auto* connection = dynamic_cast<AwrConnectionNode*>(TreeObjects::of(at))) return connection;
    return nullptr;
}

// Returns null in three cases: no AWR connection above the current item, a session that is not
// connected, or a session that historySessionBusy reports as busy.
AwrConnectionNode* MainWindow::idleAwrConnection() {
    AwrConnectionNode* connection = awrConnectionOf(tree_->currentItem());
    if (!connection || !connection->own->isConnected()) return nullptr;
    return awrSessionBusy(*connection) ? nullptr : connection;
}

bool MainWindow::awrSessionBusy(AwrConnectionNode& connection) {
    return historySessionBusy(&connection, connection.reportPage.get(), connection.text);
}

// The returned Guard holds the connection by reference. It therefore depends on the connection
// outliving every page that holds it; the pages made here are stored on that same connection.
Guard MainWindow::awrGuard(AwrConnectionNode& connection) {
    return [this, &connection](const std::function<void()>& action) {
        if (!awrSessionBusy(connection)) guard(action);
    };
}

void MainWindow::showAwrSetup(AwrConnectionNode& connection, QTreeWidgetItem* item) {
    // The page is built once per connection. Later calls only reopen it and show it again.
    if (!connection.setupPage) {
        connection.setupPage = std::make_unique<StatspackSetupPage>(
            *connection.own, *prompts_, awrGuard(connection), [this, &connection] { awrHistoryChanged(connection); }, pages_,
            true);
        StatspackSetupPage* page = connection.setupPage.get();
        page->setAttribute(Qt::WA_StyledBackground);
        pages_->addWidget(page);
        // The page is dropped from history when it is destroyed, so that going back never lands on
        // a deleted widget.
        connect(page, &QObject::destroyed, this, [this, page] { history_.forgetPage(page); });
        connect(page, &StatspackSetupPage::closeRequested, this, &MainWindow::goBack);
    }
    connection.setupPage->open();
    showPage(connection.setupPage.get(), PageKind::AwrSettings, connection.setupPage->title(), item);
}

void MainWindow::openAwrRemoval() {
    AwrConnectionNode* connection = idleAwrConnection();
    if (!connection) return;
    std::optional<reports::DatabaseEntry> chosen;
    // The page starts with the database already selected on the report page, if there is one, and
    // with no database otherwise.
    if (connection->reportPage && connection->reportPage->selection().database())
        chosen = *connection->reportPage->selection().database();
    auto page = std::make_unique<StatspackRemovalPage>(*connection->own, *prompts_, awrGuard(*connection), chosen, true);
    connect(page.get(), &StatspackRemovalPage::removed, this, [this, connection] { awrHistoryChanged(*connection); });
    showStatspackPage(connection->removalPage, std::move(page), PageKind::AwrSettings, QStringLiteral("Remove AWR Data"),
                      tree_->currentItem());
}

// Does nothing when the connection has no report page yet.
void MainWindow::awrHistoryChanged(AwrConnectionNode& connection) {
    if (connection.reportPage) connection.reportPage->historyChanged();
}

}  // namespace orx
