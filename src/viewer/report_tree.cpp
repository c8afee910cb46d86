/*
 * Builds the "Report List" tree: a favourites branch always inserted as the first top-level item,
 * then one item per category with its reports. Items carry a report id, a statistic id or a
 * favourite id in separate data roles, which the click handler and the context menu read back to
 * emit the matching signal. The favourites are kept in favourites_ so that showList, which clears
 * every item, can rebuild the branch without asking the caller again.
 */
#include "viewer/report_tree.h"

#include "reports/navigator/report_list.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QSet>

namespace orx {

namespace {

// An item's kind is told by which role holds data: reports carry only the report id, favourite
// children carry the statistic and favourite ids, and categories and the branch carry none.
constexpr int kReportIdRole = Qt::UserRole;
constexpr int kStatIdRole = Qt::UserRole + 1;
constexpr int kFavouriteIdRole = Qt::UserRole + 2;

}  // namespace

ReportTree::ReportTree(QWidget* parent)
    : QTreeWidget(parent), removeFavourite_(new QAction(QStringLiteral("Remove Statistic From Favorites"), this)) {
    setObjectName(QStringLiteral("tvReports"));
    setHeaderLabel(QStringLiteral("Report List"));
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // Both read first: opening a report lists it among the recent ones, which builds the tree
        // again and deletes the clicked item.
        const QVariant reportId = item->data(0, kReportIdRole);
        const QVariant statId = item->data(0, kStatIdRole);
        if (reportId.isValid()) emit reportChosen(reportId.toLongLong());
        if (statId.isValid()) emit favouriteChosen(statId.toLongLong());
    });
    // Acts on currentItem, which showContextMenu sets to the right-clicked favourite before the
    // menu opens; with no favourite current, nothing is emitted.
    connect(removeFavourite_, &QAction::triggered, this, [this] {
        const QTreeWidgetItem* item = currentItem();
        if (const QVariant id = item ? item->data(0, kFavouriteIdRole) : QVariant(); id.isValid())
            emit favouriteRemoveRequested(id.toLongLong());
    });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &ReportTree::showContextMenu);
    addFavouritesBranch();
}

void ReportTree::showContextMenu(const QPoint& position) {
    QTreeWidgetItem* item = itemAt(position);
    // Only favourite children get the menu, since the branch item and the reports have no
    // favourite id.
    if (!item || !item->data(0, kFavouriteIdRole).isValid()) return;
    setCurrentItem(item);
    QMenu menu(this);
    menu.addAction(removeFavourite_);
    menu.exec(viewport()->mapToGlobal(position));
}

QTreeWidgetItem* ReportTree::favouritesItem() const {
    // Relies on addFavouritesBranch always inserting at row 0, so only the first top-level item is
    // checked.
    return topLevelItemCount() > 0 && topLevelItem(0)->text(0) == kFavouritesCaption ? topLevelItem(0) : nullptr;
}

void ReportTree::showFavourites(std::vector<alerting::Favourite> favourites) {
    favourites_ = std::move(favourites);
    // Expansion is read before the old branch is deleted; the new branch opens if the old one was
    // open or there is at least one favourite.
    const bool expanded = favouritesItem() && favouritesItem()->isExpanded();
    delete favouritesItem();
    addFavouritesBranch();
    favouritesItem()->setExpanded(expanded || !favourites_.empty());
}

void ReportTree::addFavouritesBranch() {
    auto* branch = new QTreeWidgetItem(QStringList{kFavouritesCaption});
    insertTopLevelItem(0, branch);
    for (const alerting::Favourite& favourite : favourites_) {
        auto* child = new QTreeWidgetItem(branch, QStringList{favourite.statName});
        child->setData(0, kStatIdRole, favourite.statId);
        child->setData(0, kFavouriteIdRole, favourite.id);
    }
}

void ReportTree::showList(const reports::ReportList& list) {
    QSet<QString> expanded;
    // Expansion is remembered by caption, because clear() deletes every item; a category that
    // comes back under the same caption opens again.
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->isExpanded()) expanded.insert(topLevelItem(i)->text(0));
    clear();
    addFavouritesBranch();
    favouritesItem()->setExpanded(expanded.contains(kFavouritesCaption) || !favourites_.empty());
    for (const reports::ReportList::Category& category : list.categories()) {
        auto* categoryItem = new QTreeWidgetItem(this, QStringList{category.caption});
        for (const reports::ReportNode& report : category.reports) {
            auto* reportItem = new QTreeWidgetItem(categoryItem, QStringList{report.title});
            reportItem->setData(0, kReportIdRole, report.id);
            reportItem->setToolTip(0, report.description);
        }
        // A category flagged recent is always opened, whatever its state was before.
        categoryItem->setExpanded(expanded.contains(category.caption) || category.recent);
    }
}

QTreeWidgetItem* ReportTree::findReport(const QString& title) const {
    for (QTreeWidgetItem* item : findItems(title, Qt::MatchExactly | Qt::MatchRecursive))
        if (item->parent() && item->parent()->text(0) != reports::ReportList::kRecentCaption) return item;
    return nullptr;
}

}  // namespace orx
