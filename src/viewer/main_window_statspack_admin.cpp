/*
 * Adds the STATSPACK administration commands to the Tools menu and shows the setup and job pages
 * for the repository behind the current tree item. Each command first asks for an idle repository:
 * one that is connected, with no overview work and no report running on it; otherwise the user is
 * warned. The setup and job pages are made once per repository node, kept in its slots and
 * reopened on each visit. Changes they make reach the report page through statspackHistoryChanged,
 * and statspackGuard repeats the busy check before each guarded action.
 */
#include "viewer/database_overview_page.h"
#include "viewer/main_window.h"
#include "viewer/report_page.h"
#include "viewer/statspack_job_page.h"
#include "viewer/statspack_setup_page.h"

#include "transfer/administration/take_new_snapshot.h"

#include <QMenu>
#include <QStackedWidget>
#include <QTreeWidget>

namespace orx {

void MainWindow::addStatspackAdministrationActions(QMenu* tools) {
    tools->addAction(QStringLiteral("Setup STATSPACK"), this, [this] {
        StatspackNode* reports = idleStatspackRepository();
        if (!reports) return;
        // Setup goes through the repository's child node whose page kind is StatspackSetup; if no
        // child has that kind, nothing happens.
        for (int i = 0; i < reports->item->childCount(); ++i) {
            QTreeWidgetItem* child = reports->item->child(i);
            if (TreeObjects::of(child) && TreeObjects::of(child)->page == PageKind::StatspackSetup) return openNode(child);
        }
    });
    tools->addAction(QStringLiteral("Take New Snapshot"), this, [this] {
        StatspackNode* reports = idleStatspackRepository();
        if (!reports) return;
        // reports is captured by pointer in the callback, which refreshes the report page's
        // history, so the node must outlive the snapshot call.
        guard([&] { transfer::takeNewSnapshot(*reports->session, *prompts_, [this, reports] { statspackHistoryChanged(*reports); }); });
    });
    tools->addAction(QStringLiteral("Schedule STATSPACK Job"), this, [this] {
        if (StatspackNode* reports = idleStatspackRepository()) showStatspackJob(*reports, reports->item);
    });
}

// Returns nullptr when the current item has no STATSPACK repository, when its session is missing
// or disconnected, or when a report runs on it; only the last case warns.
StatspackNode* MainWindow::idleStatspackRepository() {
    StatspackNode* reports = statspackRepositoryOf(tree_->currentItem());
    if (!reports || !reports->session || !reports->session->isConnected()) return nullptr;
    return statspackSessionBusy(*reports) ? nullptr : reports;
}

bool MainWindow::statspackSessionBusy(StatspackNode& reports) {
    // The overview page lives on the parent database node; if the parent is not a registered
    // database, only the report page is checked.
    return historySessionBusy(dynamic_cast<RegisteredDatabaseNode*>(TreeObjects::of(reports.item->parent())),
                              reports.reportPage.get(), reports.text);
}

bool MainWindow::historySessionBusy(RegisteredDatabaseNode* database, ReportPage* reportPage, const QString& text) {
    const bool overviewWorks = database && database->overviewPage && database->overviewPage->work().isRunning();
    if (!overviewWorks && !(reportPage && reportPage->isBusy())) return false;
    // The warning names the node text, so a node shown as PROD yields a message quoting "PROD".
    prompts_->message(QStringLiteral("A report is still running on \"") + text +
                          QStringLiteral("\". Wait for it to finish or cancel it, then proceed again."),
                      PromptKind::Warning);
    return true;
}

Guard MainWindow::statspackGuard(StatspackNode& reports) {
    // The busy check runs at call time, not when the guard is made. reports is held by reference,
    // so the node must outlive every page given this guard.
    return [this, &reports](const std::function<void()>& action) {
        if (!statspackSessionBusy(reports)) guard(action);
    };
}

// Returns true for both administration kinds even when nothing is shown because the session is
// disconnected or busy; it returns false only for other kinds.
bool MainWindow::openStatspackAdministrationNode(TreeNode& node, QTreeWidgetItem* item) {
    if (node.page == PageKind::AwrSettings) {
        AwrConnectionNode* connection = awrConnectionOf(item);
        if (connection && connection->own->isConnected() && !awrSessionBusy(*connection)) showAwrSetup(*connection, item);
        return true;
    }
    if (node.page != PageKind::StatspackSetup) return false;
    if (StatspackNode* reports = statspackRepositoryOf(item)) showStatspackSetup(*reports, item);
    return true;
}

// Both pages are made once per schema, kept with its report page node and read again when shown.
template <typename Page>
Page& administrationPage(std::unique_ptr<Page>& slot, StatspackNode& reports, PromptService& prompts, Guard guard,
                         std::function<void()> historyChanged, QStackedWidget* pages) {
    // Only the first call uses the guard and callback arguments; later calls ignore them and
    // return the existing page.
    if (!slot) {
        slot = std::make_unique<Page>(*reports.session, prompts, std::move(guard), std::move(historyChanged), pages);
        slot->setAttribute(Qt::WA_StyledBackground);
        pages->addWidget(slot.get());
    }
    return *slot;
}

void MainWindow::showStatspackSetup(StatspackNode& reports, QTreeWidgetItem* item) {
    // made is read before administrationPage fills the slot, so the connections below are made
    // once per page rather than on every visit.
    const bool made = !reports.setupPage;
    StatspackSetupPage& page = administrationPage(reports.setupPage, reports, *prompts_, statspackGuard(reports),
                                                  [this, &reports] { statspackHistoryChanged(reports); }, pages_);
    if (made) {
        // The page pointer is captured by value, because by the time destroyed fires the page can
        // no longer be reached through the slot.
        connect(&page, &QObject::destroyed, this, [this, shown = &page] { history_.forgetPage(shown); });
        connect(&page, &StatspackSetupPage::closeRequested, this, &MainWindow::goBack);
    }
    page.open();
    showPage(&page, PageKind::StatspackSetup, page.title(), item);
}

void MainWindow::showStatspackJob(StatspackNode& reports, QTreeWidgetItem* item) {
    const bool made = !reports.jobPage;
    StatspackJobPage& page = administrationPage(reports.jobPage, reports, *prompts_, statspackGuard(reports),
                                                [this, &reports] { statspackHistoryChanged(reports); }, pages_);
    if (made) {
        connect(&page, &QObject::destroyed, this, [this, shown = &page] { history_.forgetPage(shown); });
        connect(&page, &StatspackJobPage::closeRequested, this, &MainWindow::goBack);
    }
    page.open();
    showPage(&page, PageKind::Jobs, QStringLiteral("STATSPACK Job Properties"), item);
}

void MainWindow::statspackHistoryChanged(StatspackNode& reports) {
    // Without a report page there is nothing to refresh.
    if (reports.reportPage) reports.reportPage->historyChanged();
}

}  // namespace orx
