/*
 * Adds Oracle's ADDM, ASH and dbms_workload_repository report pages to an AWR Tools menu. Each
 * action resolves an idle AWR connection and builds a fresh page. The page is seeded by
 * awrPageStart with the database and snapshot interval currently selected on that connection's
 * report page. It is then handed to showStatspackPage, which puts it in a slot held by the
 * connection. Every page gets awrGuard, so its work is skipped while the session is busy.
 */
#include "viewer/addm_page.h"
#include "viewer/ash_page.h"
#include "viewer/awr_report_run_page.h"
#include "viewer/field_viewer.h"
#include "viewer/main_window.h"
#include "viewer/main_window_page_slot.h"
#include "viewer/report_page.h"
#include "viewer/saved/working_files.h"

#include <QFileInfo>
#include <QMenu>
#include <QTreeWidget>

namespace orx {

// Oracle's own diagnostics of the AWR connection behind the report page: ADDM, Active Session
// History and the reports of dbms_workload_repository.
void MainWindow::addAwrToolActions(QMenu* tools) {
    tools->addSeparator();
    // The doubled ampersands show as a literal "&" in the menu text instead of marking a shortcut
    // key.
    tools->addAction(QStringLiteral("Manage && View ADDM Tasks && Reports"), this, [this] { guard([this] { openAddm(); }); });
    tools->addAction(QStringLiteral("View Active Session History (ASH)"), this, [this] { guard([this] { openAsh(); }); });
    using transfer::AwrReportKind;
    // Adds one action per report kind. Each action's caption comes from AwrReportRunPage::caption,
    // so the menu and the page title match.
    for (const AwrReportKind kind : {AwrReportKind::Awr, AwrReportKind::Ash, AwrReportKind::Compare})
        tools->addAction(AwrReportRunPage::caption(kind), this, [this, kind] { guard([this, kind] { openAwrReportRun(kind); }); });
}

// With no report page, the result keeps its defaults. Otherwise the interval's start and finish
// ids are always copied, and the database only when one is selected.
MainWindow::AwrPageStart MainWindow::awrPageStart(AwrConnectionNode& connection) const {
    AwrPageStart start;
    if (!connection.reportPage) return start;
    const reports::IntervalSelection& selection = connection.reportPage->selection();
    if (selection.database()) start.database = *selection.database();
    start.startId = selection.interval().start;
    start.finishId = selection.interval().finish;
    return start;
}

void MainWindow::openAddm() {
    AwrConnectionNode* connection = idleAwrConnection();
    if (!connection) return;
    const AwrPageStart start = awrPageStart(*connection);
    auto page = std::make_unique<AddmPage>(*connection->own, *prompts_, awrGuard(*connection), start.database, start.startId,
                                           start.finishId);
    showStatspackPage(connection->addmPage, std::move(page), PageKind::Addm, QStringLiteral("View & Manage ADDM Tasks"),
                      tree_->currentItem());
}

void MainWindow::openAsh() {
    AwrConnectionNode* connection = idleAwrConnection();
    if (!connection) return;
    const AwrPageStart start = awrPageStart(*connection);
    auto page = std::make_unique<AshPage>(*connection->own, *prompts_, awrGuard(*connection), start.database, start.startId,
                                          start.finishId);
    // A statement picked on the ASH page opens in a field viewer under the main window.
    connect(page.get(), &AshPage::statementRequested, this, [this](const QString& text) {
        FieldViewer::open(text, *prompts_, this, QStringLiteral("SQL Statement"));
    });
    showStatspackPage(connection->ashPage, std::move(page), PageKind::Ash, QStringLiteral("Active Session History"),
                      tree_->currentItem());
}

void MainWindow::openAwrReportRun(transfer::AwrReportKind kind) {
    AwrConnectionNode* connection = idleAwrConnection();
    if (!connection) return;
    const AwrPageStart start = awrPageStart(*connection);
    // Reports are written to the folder that holds the working file. For example, a path of
    // /work/saved_rep.html gives /work as the folder.
    const QString workFolder = QFileInfo(workingFilePath(QStringLiteral("saved_rep.html"))).absolutePath();
    auto page = std::make_unique<AwrReportRunPage>(*connection->own, *prompts_, awrGuard(*connection), kind, workFolder,
                                                   start.database, start.startId, start.finishId);
    connect(page.get(), &AwrReportRunPage::reportWritten, this, [this](const QString& path, const QString& title) {
        // Each report that is written opens in the unsaved-report viewer, titled with the page's
        // title.
        showUnsavedReport(path, QStringLiteral("View Saved Report"), title);
    });
    showStatspackPage(connection->reportRunPage, std::move(page), PageKind::Other, AwrReportRunPage::caption(kind),
                      tree_->currentItem());
}

}  // namespace orx
