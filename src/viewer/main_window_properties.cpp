/*
 * Shows statistic properties pages, either for a cell picked on a report page or as the full list
 * under a database node. Each page's commands are wired to charting, scheduling, baselines and
 * report list refreshes. makePropertiesPage builds and connects a page. showStatisticProperties
 * keeps one page per report page in propertiesPages_, while openStatisticList keeps one in the
 * list node itself. showStatisticOf and the snapshot lookup for duplication both search the tree
 * for the nodes they need.
 */
#include "alerting/property_duplication.h"
#include "viewer/main_window.h"
#include "viewer/report_chart_controller.h"
#include "viewer/report_page.h"
#include "viewer/statistic_list_node.h"
#include "viewer/statistic_properties_page.h"

#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace orx {

namespace {

QString propertiesTitle(const QString& databaseName) {
    return QStringLiteral("Statistic Properties - ") + databaseName;
}

}  // namespace

// chartPage is called each time a graph is requested and may return null, in which case nothing is
// charted.
std::unique_ptr<StatisticPropertiesPage> MainWindow::makePropertiesPage(db::DbSession& repository,
                                                                        QTreeWidgetItem* databaseNode,
                                                                        std::function<ReportPage*()> chartPage) {
    const StatisticPropertiesPage::Services services{
        *prompts_, [this](const QString& message) { reportError(message); },
        [this, &repository](const alerting::DuplicationTarget& target) { return targetSnapshots(repository, target); }};
    auto page = std::make_unique<StatisticPropertiesPage>(repository, services, pages_);
    StatisticPropertiesPage* raw = page.get();
    // The saved properties the page's command names, as they are listed.
    const auto chosen = [raw](const QList<qint64>& ids) {
        std::vector<alerting::StatisticProperty> properties;
        // Copies follow the order of model().known(), not the order of ids, and ids with no known
        // property are dropped, so the result can be empty.
        for (const auto& property : raw->model().known())
            if (ids.contains(property->id)) properties.push_back(*property);
        return properties;
    };
    raw->setAttribute(Qt::WA_StyledBackground);
    pages_->addWidget(raw);
    // Once the page is destroyed, the history drops its entries, so going back never reaches a
    // deleted widget.
    connect(raw, &QObject::destroyed, this, [this, raw] { history_.forgetPage(raw); });
    // Report lists show the properties under their reports and the favourites at the top.
    const auto refreshLists = [this] {
        // Only direct children of the page stack are searched; each widget added to the stack
        // becomes its child, report pages included.
        for (ReportPage* page : pages_->findChildren<ReportPage*>(Qt::FindDirectChildrenOnly)) page->propertiesChanged();
    };
    connect(raw, &StatisticPropertiesPage::propertiesChanged, this, refreshLists);
    connect(raw, &StatisticPropertiesPage::favouritesChanged, this, refreshLists);
    connect(raw, &StatisticPropertiesPage::buildGraphRequested, this,
            [this, chosen, chartPage = std::move(chartPage)](const QList<qint64>& ids) {
                // The ids become property copies first; chartPage() then shows the report page and
                // returns it, and its charts receive the whole list at once.
                const std::vector<alerting::StatisticProperty> properties = chosen(ids);
                guard([&] {
                    if (ReportPage* page = chartPage()) page->charts().chartProperties(properties);
                });
            });
    connect(raw, &StatisticPropertiesPage::scheduleRequested, this,
            [this, chosen, databaseNode](const QList<qint64>& ids) { scheduleStatistics(databaseNode, chosen(ids)); });
    connect(raw, &StatisticPropertiesPage::baselineRequested, this, [this, chosen, databaseNode](qint64 id) {
        // Only one id is passed, so at most one property comes back; an id that is no longer known
        // adds no baseline.
        if (const auto properties = chosen({id}); !properties.empty()) addBaselineFor(databaseNode, properties.front());
    });
    return page;
}

void MainWindow::showStatisticProperties(ReportPage& reportPage, QTreeWidgetItem* node) {
    const reports::DatabaseEntry* database = reportPage.selection().database();
    // Without a database selected on the report page, nothing opens.
    if (!database) return;
    // operator[] makes an empty slot for a report page seen for the first time, so each report
    // page gets at most one properties page.
    std::unique_ptr<StatisticPropertiesPage>& slot = propertiesPages_[&reportPage];
    if (!slot) {
        // The QPointer becomes null once the report page is destroyed, so a later graph request
        // finds no page instead of a dangling one.
        QPointer<ReportPage> owner(&reportPage);
        slot = makePropertiesPage(reportPage.repositorySession(), node,
                                  [this, owner, node, title = pageTitle()]() -> ReportPage* {
                                      if (!owner) return nullptr;
                                      showPage(owner, owner->isAwr() ? PageKind::AwrReportPage : PageKind::ReportPage,
                                               title, node);
                                      return owner;
                                  });
        // The properties page is the context: when it went first (at exit), nothing is left to do.
        connect(&reportPage, &QObject::destroyed, slot.get(), [this, key = &reportPage] {
            const auto found = propertiesPages_.find(key);
            // release takes the page out of the slot, so erasing the entry does not delete it at
            // once; deleteLater deletes it when control returns to the event loop.
            found->second.release()->deleteLater();
            propertiesPages_.erase(found);
        });
    }
    StatisticPropertiesPage& page = *slot;
    guard([&] {
        page.setDatabase(database->dbid, database->instanceNumber, database->versionPrefix, reportPage.isAwr());
        // When pick returns false the properties page is not shown, and the current page stays on
        // screen.
        if (!page.model().pick({*reportPage.currentReport(), *database, reportPage.isAwr(),
                                reportPage.gridModel().table(), reportPage.charts().selectedCells()},
                               reportPage.charts().book(), reportPage.charts().seriesType()))
            return;
        page.showModel();
        showPage(&page, PageKind::StatisticProperties, propertiesTitle(database->key), node);
    });
}

void MainWindow::openStatisticList(StatisticListNode& node) {
    if (!node.page) {
        // The list node sits under its database node, which the page uses for scheduling and
        // baselines and to find the report page for graphs.
        QTreeWidgetItem* databaseItem = node.item->parent();
        node.page = makePropertiesPage(*node.repository, databaseItem, [this, databaseItem] { return showDatabaseReportPage(databaseItem); });
    }
    StatisticPropertiesPage& page = *node.page;
    // Read again on every visit: another page may have saved or removed properties since.
    page.model().loadDatabase(node.registered.dbid, node.registered.instNum);
    page.setDatabase(node.registered.dbid, node.registered.instNum, node.registered.version, node.awr);
    // listAll lists every property of the loaded database for the node's kind, not just those of
    // one picked cell.
    page.model().listAll(node.awr);
    page.showModel();
    showPage(&page, PageKind::StatisticProperties, propertiesTitle(node.registered.displayName()), node.item);
}

void MainWindow::showStatisticOf(QTreeWidgetItem* databaseItem, qint64 propertyId) {
    // Only the first statistic list child is used; the method returns after it, whether or not the
    // id was found.
    for (int i = 0; i < databaseItem->childCount(); ++i) {
        auto* list = dynamic_cast<StatisticListNode*>(TreeObjects::of(databaseItem->child(i)));
        if (!list) continue;
        openStatisticList(*list);
        alerting::StatisticPropertiesModel& model = list->page->model();
        const auto& listed = model.listed();
        for (int row = 0; row < static_cast<int>(listed.size()); ++row) {
            if (listed[row]->id != propertyId) continue;
            // The matching row becomes the only selected row and the current row; showModel then
            // refreshes the page that openStatisticList has already shown.
            model.setSelected({row});
            model.setCurrent(row);
            list->page->showModel();
        }
        return;
    }
}

// The target's own STATSPACK history, through its node's session (opened here when it is not yet).
std::set<qint64> MainWindow::targetSnapshots(db::DbSession& repository, const alerting::DuplicationTarget& target) {
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        auto* database = dynamic_cast<StatspackDatabaseNode*>(TreeObjects::of(*it));
        // The match uses only the repository session and the dbid, and the first such STATSPACK
        // node wins; the instance number only narrows the snapshot query.
        if (!database || database->repository != &repository || database->database.dbid != target.dbid) continue;
        if (!database->own->isConnected()) database->own->connect();
        return alerting::statspackSnapshotIds(*database->own, target.dbid, target.instanceNumber);
    }
    // This is reached when no STATSPACK node of this repository has the target's dbid.
    throw UserError(QStringLiteral("The database \"%1\" is not registered in this repository.").arg(target.listText()));
}

}  // namespace orx
