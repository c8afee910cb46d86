/*
 * Adds copy, export and import of STATSPACK data to the Tools menu. Each command builds a page
 * model from every connected STATSPACK repository and keeps the nodes whose sessions the model
 * offers. It then shows the page as the single transfer page, replacing any earlier one. When a
 * page's plan runs, runTransfer refuses if a repository using one of its sessions is busy, and
 * otherwise runs the transfer in a modal progress window. transferEnded then refreshes the report
 * history of each affected repository, and a transfer page is dropped once any repository it
 * offered leaves the connected tree.
 */
#include "viewer/copy_page.h"
#include "viewer/export_page.h"
#include "viewer/import_page.h"
#include "viewer/main_window.h"
#include "viewer/report_page.h"
#include "viewer/sp_progress_window.h"

#include "transfer/copy_thread.h"
#include "transfer/export_thread.h"
#include "transfer/import_thread.h"

#include <QMenu>
#include <QStackedWidget>
#include <QTreeWidget>

#include <algorithm>

namespace orx {

namespace {

// Each choice pairs a node's display text with its session pointer; offeredNodes maps choices back
// to nodes by that pointer.
std::vector<StatspackRepositoryChoice> choicesOf(const std::vector<StatspackNode*>& nodes) {
    std::vector<StatspackRepositoryChoice> choices;
    for (const StatspackNode* node : nodes) choices.push_back({node->text, node->session});
    return choices;
}

// Keeps nodes, in their own order, whose session equals some offered choice's: open nodes A, B and
// C with choices for C and A give [A, C].
std::vector<const StatspackNode*> offeredNodes(const std::vector<StatspackNode*>& nodes,
                                               const std::vector<StatspackRepositoryChoice>& offered) {
    std::vector<const StatspackNode*> found;
    for (const StatspackNode* node : nodes)
        if (std::any_of(offered.begin(), offered.end(),
                        [node](const StatspackRepositoryChoice& choice) { return choice.session == node->session; }))
            found.push_back(node);
    return found;
}

}  // namespace

void MainWindow::addTransferActions(QMenu* tools) {
    const auto guardAction = [this](const std::function<void()>& action) { guard(action); };
    tools->addAction(QStringLiteral("Copy STATSPACK Data Between Databases"), this, [this, guardAction] {
        // The repository behind the selected item is the default source; without one the command
        // does nothing.
        StatspackNode* selected = statspackRepositoryOf(tree_->currentItem());
        if (!selected) return;
        guard([&] {
            const std::vector<StatspackNode*> open = connectedStatspackRepositories();
            auto model = CopyPageModel::open(*prompts_, choicesOf(open), *selected->session);
            // CopyPageModel::open may yield no model, and then no page is shown.
            if (!model) return;
            std::vector<const StatspackNode*> offered = offeredNodes(open, model->repositories());
            auto* page = new CopyPage(std::move(model), guardAction, [this](const CopyPageModel::Plan& plan) {
                // Both ends of a copy are checked for running reports beforehand and refreshed
                // afterwards.
                const std::vector<db::DbSession*> sessions{plan.source, plan.target};
                if (runTransfer(std::make_unique<transfer::CopyThread>(*plan.source, *plan.target, plan.request),
                                QStringLiteral("Copy STATSPACK Data Progress"), sessions))
                    transferEnded(sessions);
            });
            showTransferPage(page, QStringLiteral("Copy STATSPACK Data"), selected->item, std::move(offered));
        });
    });
    tools->addAction(QStringLiteral("Export STATSPACK Data To File"), this, [this, guardAction] {
        StatspackNode* selected = statspackRepositoryOf(tree_->currentItem());
        if (!selected) return;
        guard([&] {
            const std::vector<StatspackNode*> open = connectedStatspackRepositories();
            auto model = std::make_unique<ExportPageModel>(*prompts_, choicesOf(open), *selected->session);
            std::vector<const StatspackNode*> offered = offeredNodes(open, model->repositories());
            auto* page = new ExportPage(std::move(model), guardAction, [this](const ExportPageModel::Plan& plan) {
                const std::vector<db::DbSession*> sessions{plan.source};
                // Export refreshes history only when it removes the source data; otherwise the
                // repository's snapshots are unchanged.
                if (runTransfer(std::make_unique<transfer::ExportThread>(*plan.source, plan.request),
                                QStringLiteral("Export STATSPACK Data Progress"), sessions) &&
                    plan.request.removeSource)
                    transferEnded(sessions);
            });
            showTransferPage(page, QStringLiteral("Export STATSPACK Data To File"), selected->item, std::move(offered));
        });
    });
    tools->addAction(QStringLiteral("Import STATSPACK Data From File"), this, [this] {
        StatspackNode* selected = statspackRepositoryOf(tree_->currentItem());
        if (!selected) return;
        guard([&] {
            const std::vector<StatspackNode*> open = connectedStatspackRepositories();
            auto model = std::make_unique<ImportPageModel>(*prompts_, choicesOf(open), *selected->session);
            std::vector<const StatspackNode*> offered = offeredNodes(open, model->repositories());
            auto* page = new ImportPage(std::move(model), [this](const ImportPageModel::Plan& plan) {
                // An import changes only its target, so that is the one session checked and
                // refreshed.
                const std::vector<db::DbSession*> sessions{plan.target};
                if (runTransfer(std::make_unique<transfer::ImportThread>(*plan.target, plan.request),
                                QStringLiteral("Import STATSPACK Data Progress"), sessions))
                    transferEnded(sessions);
            });
            showTransferPage(page, QStringLiteral("Import STATSPACK Data From File"), selected->item, std::move(offered));
        });
    });
    // Every row removal in the tree re-checks whether the transfer page's repositories are still
    // connected.
    connect(tree_->model(), &QAbstractItemModel::rowsRemoved, this, &MainWindow::dropOrphanedTransferPage);
}

void MainWindow::showTransferPage(QWidget* page, const QString& title, QTreeWidgetItem* node,
                                  std::vector<const StatspackNode*> offered) {
    page->setAttribute(Qt::WA_StyledBackground);
    pages_->addWidget(page);
    // before is a QPointer, so an old page that is already deleted reads as null and is skipped.
    // The old page is forgotten and removed only after the new one is shown.
    const QPointer<QWidget> before = transferPage_;
    transferPage_ = page;
    transferRepositories_ = std::move(offered);
    showPage(page, PageKind::Other, title, node);
    if (!before) return;
    history_.forgetPage(before);
    pages_->removeWidget(before);
    // deleteLater defers the deletion to the event loop.
    before->deleteLater();
}

void MainWindow::dropOrphanedTransferPage() {
    if (!transferPage_) return;
    const std::vector<StatspackNode*> open = connectedStatspackRepositories();
    // The page is orphaned when any offered node is missing from the nodes now connected: offered
    // [A, B] with only A still connected drops the page.
    const bool orphaned = std::any_of(transferRepositories_.begin(), transferRepositories_.end(),
                                      [&](const StatspackNode* offered) {
                                          return std::find(open.begin(), open.end(), offered) == open.end();
                                      });
    if (!orphaned) return;
    QWidget* page = transferPage_;
    // The members are cleared before removal, and the page is disabled so it takes no input before
    // its deferred deletion.
    transferPage_ = nullptr;
    transferRepositories_.clear();
    history_.forgetPage(page);
    pages_->removeWidget(page);
    page->setEnabled(false);
    page->deleteLater();
}

bool MainWindow::runTransfer(std::unique_ptr<transfer::TransferRun> run, const QString& caption,
                             const std::vector<db::DbSession*>& sessions) {
    // Returns false without running anything if a repository on one of the sessions is busy;
    // statspackSessionBusy shows its own warning.
    for (StatspackNode* node : connectedStatspackRepositories())
        if (std::find(sessions.begin(), sessions.end(), node->session) != sessions.end() && statspackSessionBusy(*node))
            return false;
    SpProgressWindow window(std::move(run), caption, *prompts_, this);
    // exec blocks until the progress window closes, so the caller's refresh follows the finished
    // run.
    window.exec();
    return true;
}

void MainWindow::transferEnded(const std::vector<db::DbSession*>& sessions) {
    // Only connected repositories whose session took part in the run are refreshed.
    for (StatspackNode* node : connectedStatspackRepositories())
        if (std::find(sessions.begin(), sessions.end(), node->session) != sessions.end()) statspackHistoryChanged(*node);
}

}  // namespace orx
