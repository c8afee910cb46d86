/*
 * Adds the saved-chart and saved-report pages to the main window and keeps them in step with each
 * repository's tree lists of saved items. Both pages are made once, stacked with the other pages
 * and given a menu that replays their commands. Their stored and removed signals rebuild the
 * matching list and then reselect or reopen a node. Opening a node, showing a new chart and
 * showing an unsaved report all hand a fresh model to the page. Each then goes through
 * showSavedPage, which selects the tree node whose id matches the model and shows the page under
 * the model's title.
 */
#include "viewer/connected_repository.h"
#include "viewer/main_window.h"
#include "viewer/saved_chart_page.h"
#include "viewer/saved_report_page.h"

#include <QAction>
#include <QDateTime>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTreeWidget>

namespace orx {

namespace {

// A page's commands again in its own menu of the main window.
QMenu* commandMenu(QMenuBar* bar, const QString& title, const SavedItemPage& page) {
    // Each entry is a new action that copies the page command's text once and calls the command
    // when triggered.
    QMenu* menu = bar->addMenu(title);
    for (QAction* command : page.commands())
        menu->addAction(command->text(), command, [command] {
            // The menu's own entry stays enabled, so this check keeps a disabled page command from
            // running through the menu.
            if (command->isEnabled()) command->trigger();
        });
    return menu;
}

}  // namespace

void MainWindow::addSavedItemPages() {
    // Adapts guard into the callable the pages take, so every page command runs under the window's
    // guard.
    const auto pageGuard = [this](const std::function<void()>& action) { guard(action); };
    savedChartPage_ = new SavedChartPage(*prompts_, pageGuard, pages_);
    savedReportPage_ = new SavedReportPage(*prompts_, pageGuard, pages_);
    for (const auto& [page, kind] : {std::pair<SavedItemPage*, SavedKind>{savedChartPage_, SavedKind::Chart},
                                     std::pair<SavedItemPage*, SavedKind>{savedReportPage_, SavedKind::Report}}) {
        pages_->addWidget(page);
        // kind is captured by value, so each page's signals report that page's own kind.
        connect(page, &SavedItemPage::savedToRepository, this, [this, kind] { guard([&] { savedItemStored(kind); }); });
        connect(page, &SavedItemPage::removedFromRepository, this,
                [this, kind] { guard([&] { savedItemRemoved(kind); }); });
        connect(page, &SavedItemPage::leaveRequested, this, &MainWindow::goBack);
    }
    // Each menu is paired in pageMenus_ with the page kind it belongs to.
    pageMenus_.push_back({commandMenu(menuBar(), QStringLiteral("Saved Chart"), *savedChartPage_), {PageKind::SavedCharts}});
    pageMenus_.push_back(
        {commandMenu(menuBar(), QStringLiteral("Saved Report"), *savedReportPage_), {PageKind::SavedReports}});
}

// Old children are dropped from history and their tree objects released before deletion, so
// neither keeps pointing at a deleted item. New nodes are added in the order savedItems returns
// them.
void MainWindow::fillSavedList(ConnectedRepository& repository, SavedKind kind) {
    QTreeWidgetItem* list = kind == SavedKind::Chart ? repository.savedCharts : repository.savedReports;
    for (int i = 0; i < list->childCount(); ++i) history_.forgetNode(list->child(i));
    objects_.releaseChildren(list);
    qDeleteAll(list->takeChildren());
    for (const SavedItemEntry& entry : savedItems(repository.session(), kind))
        addNode(list, objects_.create<SavedItemNode>(entry, &repository.session(), kind), entry.name);
}

void MainWindow::openSavedItem(SavedItemNode& node) {
    // A node outside any connected repository is ignored.
    ConnectedRepository* repository = repositoryOf(node.item);
    if (!repository) return;
    if (node.kind == SavedKind::Chart) {
        auto model = std::make_unique<SavedChartModel>(repository->session(), *prompts_);
        // The page takes the model only when open succeeds; a failed model is destroyed at the end
        // of its branch.
        if (model->open(node.id)) {
            savedChartPage_->showChart(std::move(model));
            return showSavedPage(*repository, SavedKind::Chart);
        }
    } else {
        auto model = std::make_unique<SavedReportModel>(repository->session(), *prompts_);
        if (model->open(node.id)) {
            savedReportPage_->showReport(std::move(model));
            return showSavedPage(*repository, SavedKind::Report);
        }
    }
    // The row has gone: back where the user came from, with the list as it is now.
    fillSavedList(*repository, node.kind);
    // The refresh may have replaced the opened node, so selection returns to the node of the
    // current history entry.
    tree_->setCurrentItem(history_.current().node);
    updatePageMenus();
}

void MainWindow::showSavedPage(ConnectedRepository& repository, SavedKind kind) {
    const bool chart = kind == SavedKind::Chart;
    const SavedItemModel& model = savedModel(kind);
    QTreeWidgetItem* list = chart ? repository.savedCharts : repository.savedReports;
    QTreeWidgetItem* node = list;
    for (int i = 0; i < list->childCount(); ++i)
        if (static_cast<SavedItemNode*>(TreeObjects::of(list->child(i)))->id == model.id()) node = list->child(i);
    tree_->setCurrentItem(node);
    QWidget* page = chart ? static_cast<QWidget*>(savedChartPage_) : savedReportPage_;
    showPage(page, chart ? PageKind::SavedCharts : PageKind::SavedReports, model.title(), node);
}

// A new chart is not read from the database: its model is built from the picture and name and
// shown in the repository of the item it came from.
void MainWindow::showNewChart(QTreeWidgetItem* from, const QImage& picture, const QString& suggestedName) {
    ConnectedRepository* repository = repositoryOf(from);
    if (!repository) return;
    auto model = std::make_unique<SavedChartModel>(repository->session(), *prompts_);
    model->showNew(picture, suggestedName);
    savedChartPage_->showChart(std::move(model));
    showSavedPage(*repository, SavedKind::Chart);
}

// Returns false, leaving the page unchanged, when the current item has no repository or the model
// cannot show the file.
bool MainWindow::showUnsavedReport(const QString& file, const QString& pageTitle, const QString& suggestedName) {
    ConnectedRepository* repository = repositoryOf(tree_->currentItem());
    if (!repository) return false;
    auto model = std::make_unique<SavedReportModel>(repository->session(), *prompts_);
    if (!model->showUnsaved(file, pageTitle, suggestedName)) return false;
    savedReportPage_->showReport(std::move(model));
    showSavedPage(*repository, SavedKind::Report);
    return true;
}

// Matches by session address, so the session must be the very object a connected repository owns;
// returns nullptr once that repository is gone.
ConnectedRepository* MainWindow::repositoryOfSession(const db::DbSession& session) const {
    for (const auto& repository : repositories_)
        if (&repository->session() == &session) return repository.get();
    return nullptr;
}

// Dereferences the page's model, so it may only be called after the page has been given one.
const SavedItemModel& MainWindow::savedModel(SavedKind kind) const {
    if (kind == SavedKind::Chart) return *savedChartPage_->model();
    return *savedReportPage_->model();
}

void MainWindow::savedItemStored(SavedKind kind) {
    // The session comes from the page's model, so the refreshed list is the one the item was saved
    // to even if the tree selection has moved.
    ConnectedRepository* repository = repositoryOfSession(savedModel(kind).repository());
    if (!repository) return;
    fillSavedList(*repository, kind);
    showSavedPage(*repository, kind);
}

void MainWindow::savedItemRemoved(SavedKind kind) {
    ConnectedRepository* repository = repositoryOfSession(savedModel(kind).repository());
    if (!repository) return;
    fillSavedList(*repository, kind);
    // The removed item has no node left, so the list node itself is opened.
    openNode(kind == SavedKind::Chart ? repository->savedCharts : repository->savedReports);
}

QString MainWindow::suggestedChartName(QTreeWidgetItem* from) const {
    // Walks up to the nearest registered database node; with none, the suggested name gets an
    // empty database name, and AWR connections are told apart by type.
    QTreeWidgetItem* item = from;
    while (item && !dynamic_cast<RegisteredDatabaseNode*>(TreeObjects::of(item))) item = item->parent();
    const auto* database = item ? static_cast<RegisteredDatabaseNode*>(TreeObjects::of(item)) : nullptr;
    const bool awr = dynamic_cast<const AwrConnectionNode*>(database) != nullptr;
    return SavedChartModel::suggestedName(database ? database->database.dbName : QString(), awr,
                                          QDateTime::currentDateTime());
}

}  // namespace orx
