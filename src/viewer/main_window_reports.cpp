/*
 * Builds the report configuration branches of a repository's tree, version, category and report
 * nodes for STATSPACK and for AWR, and opens report definitions in the repository's single editor
 * page. A rebuild keeps the tree selection and the page history pointing at the same report ids on
 * the new items. Editor changes come back through reportDefinitionsChanged, which refills the
 * branch and selects the edited report again. Test runs go to a database report page, picked from
 * the list that testDatabases builds.
 */
#include "reports/navigator/report_config_tree.h"
#include "viewer/connected_repository.h"
#include "viewer/main_window.h"
#include "viewer/report_editor_page.h"
#include "viewer/report_page.h"

#include <QStackedWidget>
#include <QTreeWidget>

#include <algorithm>

namespace orx {

namespace {

// Gives -1 for any item that is not a report definition node, so callers read a negative id as no
// report.
qint64 reportIdOf(const QTreeWidgetItem* item) {
    const auto* report = dynamic_cast<const ReportDefinitionNode*>(TreeObjects::of(item));
    return report ? report->reportId : -1;
}

// The report node of `id` anywhere below `parent`.
QTreeWidgetItem* findReportItem(QTreeWidgetItem* parent, qint64 id) {
    // Depth first: each child is checked before its own subtree, so the first match in tree order
    // is returned.
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* child = parent->child(i);
        if (reportIdOf(child) == id) return child;
        if (QTreeWidgetItem* found = findReportItem(child, id)) return found;
    }
    return nullptr;
}

// True only for a strict descendant: an item equal to ancestor is not below it, and a null item
// gives false.
bool isBelow(const QTreeWidgetItem* item, const QTreeWidgetItem* ancestor) {
    // For example, a report item under a category under a version under the configuration node
    // climbs until the version item's parent equals the ancestor.
    for (; item; item = item->parent())
        if (item->parent() == ancestor) return true;
    return false;
}

}  // namespace

// STATSPACK first, then AWR; each call keeps the selection and history of its own branch.
void MainWindow::rebuildReportConfiguration(ConnectedRepository& repository) {
    fillReportConfiguration(repository, false);
    fillReportConfiguration(repository, true);
}

// Version, category and report nodes under a configuration node; the definition page opens from
// a report node.
void MainWindow::fillReportConfiguration(ConnectedRepository& repository, bool awr, qint64 selectId) {
    QTreeWidgetItem* parent = repository.reportConfiguration(awr);
    // Read before the children are deleted, while the current item is still one of the old nodes.
    const bool selectedHere = isBelow(tree_->currentItem(), parent);
    // An explicit selectId wins; otherwise the report that is selected now is selected again after
    // the rebuild.
    if (selectId < 0 && selectedHere) selectId = reportIdOf(tree_->currentItem());
    // Pages shown for the old nodes follow their report into the new tree; the items go first,
    // so the old addresses are only compared, never read.
    std::vector<std::pair<const QTreeWidgetItem*, qint64>> shown;
    for (const PageState& state : history_.states())
        if (isBelow(state.node, parent)) shown.emplace_back(state.node, reportIdOf(state.node));
    // The tree objects of the old nodes are released first; takeChildren then detaches the items
    // and qDeleteAll deletes them.
    objects_.releaseChildren(parent);
    qDeleteAll(parent->takeChildren());

    reports::ReportConfigTree tree(awr);
    // The new branch reflects what the repository session reports now, not the old tree.
    tree.rebuild(repository.session());
    db::DbSession* session = &repository.session();
    for (const auto& version : tree.versions()) {
        QTreeWidgetItem* versionItem =
            addNode(parent, objects_.create<TreeNode>(version.caption, session, PageKind::Other), version.caption);
        for (const auto& category : version.categories) {
            QTreeWidgetItem* categoryItem = addNode(
                versionItem, objects_.create<TreeNode>(category.caption, session, PageKind::Other), category.caption);
            // Report nodes carry the id, version key and kind that openReportDefinition later
            // needs; version and category nodes open no page of their own.
            for (const auto& report : category.reports)
                addNode(categoryItem,
                        objects_.create<ReportDefinitionNode>(report.title, session, report.id, version.versionKey, awr),
                        report.title);
        }
    }

    // History entries on an old node of this branch move to the new item with the same report id,
    // and entries elsewhere come back unchanged; an old report node whose report is gone gets
    // null.
    history_.replaceNodes([&](QTreeWidgetItem* node) {
        const auto old = std::find_if(shown.begin(), shown.end(), [node](const auto& entry) { return entry.first == node; });
        return old == shown.end() ? node : findReportItem(parent, old->second);
    });
    // When no item has selectId, the selection falls back to the configuration node, but only if
    // it was in this branch before.
    if (QTreeWidgetItem* again = findReportItem(parent, selectId))
        tree_->setCurrentItem(again);
    else if (selectedHere)
        tree_->setCurrentItem(parent);
}

void MainWindow::openReportDefinition(ConnectedRepository& repository, ReportDefinitionNode& node) {
    ReportEditorPage& page = editorPage(repository);
    // If the open fails and the editor page is the one on show, the history goes back; otherwise
    // the tree selection returns to the current history node, undoing the click.
    if (!page.editor().open(node.reportId, node.versionKey, node.awr)) {
        if (history_.current().page == &page) return goBack();
        if (history_.current().node) tree_->setCurrentItem(history_.current().node);
        return;
    }
    // Test targets are limited to databases of the definition's version and kind.
    page.showReport(testDatabases(repository, node.versionKey, node.awr));
    // For example, an AWR report with version key K gets the title "AWR Report Definition, Version
    // K".
    const QString title = (node.awr ? QStringLiteral("AWR") : QStringLiteral("STATSPACK")) +
                          QStringLiteral(" Report Definition, Version ") + node.versionKey;
    showPage(&page, PageKind::ReportDefinition, title, node.item);
}

ReportEditorPage& MainWindow::editorPage(ConnectedRepository& repository) {
    // Each repository has one editor page, made on first use and kept in repository.editorPage;
    // later calls return it as it is.
    if (repository.editorPage) return *repository.editorPage;
    auto* page = new ReportEditorPage(
        repository.editor(), [this](const std::function<void()>& action) { guard(action); }, this);
    pages_->addWidget(page);
    page->setAttribute(Qt::WA_StyledBackground);
    // The editor reports saved changes through this listener, which refills the tree branch of the
    // kind that changed.
    repository.editor().setListener(
        {.reportsChanged = [this, &repository](bool awr) { reportDefinitionsChanged(repository, awr); }});
    connect(page, &ReportEditorPage::closeRequested, this, &MainWindow::goBack);
    connect(page, &ReportEditorPage::reportVanished, this, &MainWindow::goBack);
    // Leaving a report opens whichever report node is now selected in the tree, if any.
    connect(page, &ReportEditorPage::reportLeft, this, &MainWindow::openSelectedReportNode);
    connect(page, &ReportEditorPage::testRequested, this,
            [this, &repository](QTreeWidgetItem* database) { guard([&] { testReport(repository, database); }); });
    repository.editorPage = page;
    return *page;
}

void MainWindow::reportDefinitionsChanged(ConnectedRepository& repository, bool awr) {
    // The editor's current id is passed so that the edited report stays selected after the refill;
    // reportsChanged is then emitted for that kind.
    fillReportConfiguration(repository, awr, repository.editor().id());
    emit reportsChanged(awr);
}

void MainWindow::openSelectedReportNode() {
    QTreeWidgetItem* selected = tree_->currentItem();
    // Only report definition nodes open; version, category and other items are ignored.
    if (reportIdOf(selected) >= 0) openNode(selected);
}

void MainWindow::testReport(ConnectedRepository& repository, QTreeWidgetItem* database) {
    const reports::ReportEditor& editor = repository.editor();
    // The list was filled when the page opened; the database may have gone from the tree since.
    const auto listed = testDatabases(repository, editor.versionKey(), editor.isAwr());
    // A database that is no longer listed, because it was removed, disconnected or has another
    // version, is ignored without a message.
    if (std::none_of(listed.begin(), listed.end(), [database](const auto& entry) { return entry.item == database; }))
        return;
    // The report only opens when the database's report page can be shown, but the signal is
    // emitted either way.
    if (ReportPage* page = showDatabaseReportPage(database)) page->openReport(editor.id());
    emit testReportRequested(database, editor.id());
}

void MainWindow::openReportDefinitionOf(QTreeWidgetItem* pageNode, qint64 reportId, bool awr) {
    ConnectedRepository* repository = repositoryOf(pageNode);
    // If the page's node belongs to no repository, or no report has that id, nothing opens.
    QTreeWidgetItem* item = repository ? findReportItem(repository->reportConfiguration(awr), reportId) : nullptr;
    if (!item) return;
    // Every ancestor is expanded so the report item is visible when it opens.
    for (QTreeWidgetItem* above = item->parent(); above; above = above->parent()) above->setExpanded(true);
    openNode(item);
}

std::vector<ReportTestDatabase> MainWindow::testDatabases(const ConnectedRepository& repository,
                                                          const QString& versionKey, bool awr) const {
    std::vector<ReportTestDatabase> databases;
    // AWR connections sit under awrMain, while STATSPACK databases sit directly under the
    // repository node.
    QTreeWidgetItem* parent = awr ? repository.awrMain : repository.node;
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* item = parent->child(i);
        auto* node = dynamic_cast<RegisteredDatabaseNode*>(TreeObjects::of(item));
        // AWR connection nodes are listed whether they are connected or not, STATSPACK nodes only
        // while their own session is connected. Children that are not database nodes give null; &&
        // stops them before own is read.
        const bool listed = awr ? dynamic_cast<AwrConnectionNode*>(node) != nullptr
                                : dynamic_cast<StatspackDatabaseNode*>(node) != nullptr && node->own->isConnected();
        if (listed && node->database.version == versionKey)
            databases.push_back({node->own->userName() + u'@' + node->own->server(), item});
    }
    return databases;
}

}  // namespace orx
