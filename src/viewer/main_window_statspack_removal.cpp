#include "viewer/main_window.h"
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

void MainWindow::showTransientPage(QPointer<QWidget>& slot, QWidget* page, PageKind kind, const QString& title,
                                   QTreeWidgetItem* node) {
    delete slot.data();
    slot = page;
    page->setAttribute(Qt::WA_StyledBackground);
    pages_->addWidget(page);
    connect(page, &QObject::destroyed, this, [this, page] { history_.forgetPage(page); });
    showPage(page, kind, title, node);
}

void MainWindow::openStatspackRemoval() {
    QTreeWidgetItem* item = tree_->currentItem();
    StatspackNode* repository = statspackRepositoryOf(item);
    if (!repository || !repository->session || !repository->session->isConnected()) return;
    std::optional<reports::DatabaseEntry> chosen;
    if (repository->reportPage && repository->reportPage->selection().database())
        chosen = *repository->reportPage->selection().database();
    auto* page = new StatspackRemovalPage(
        *repository->session, *prompts_, [this](const std::function<void()>& action) { guard(action); }, chosen, this);
    connect(page, &StatspackRemovalPage::closeRequested, this, &MainWindow::goBack);
    connect(page, &StatspackRemovalPage::removed, this, [this, repository] { statspackHistoryChanged(repository); });
    showTransientPage(statspackRemovalPage_, page, PageKind::Other, QStringLiteral("Remove STATSPACK Data"), item);
}

void MainWindow::openStatspackInformation(StatspackSetupDatabaseNode& node) {
    StatspackNode* repository = statspackRepositoryOf(node.item);
    if (!node.session || !node.session->isConnected()) return;
    auto* page = new StatspackInformationPage(
        *node.session, *prompts_, [this](const std::function<void()>& action) { guard(action); }, node.dbid,
        node.instanceNumber, node.dbName, this);
    connect(page, &StatspackInformationPage::closeRequested, this, &MainWindow::goBack);
    connect(page, &StatspackInformationPage::snapshotsRemoved, this,
            [this, repository] { statspackHistoryChanged(repository); });
    QTreeWidgetItem* item = node.item;
    connect(page, &StatspackInformationPage::databaseRemoved, this, [this, repository, item](bool own) {
        statspackHistoryChanged(repository);
        if (own) return;
        // A foreign database has nothing left in the schema: its node goes, once the page is left.
        QTreeWidgetItem* parent = item->parent();
        if (parent) tree_->setCurrentItem(parent);
        openNode(parent);
        objects_.releaseSubtree(item);
        delete item;
    });
    showTransientPage(statspackInformationPage_, page, PageKind::StatspackDatabaseInformation, page->title(), node.item);
}

}  // namespace orx
