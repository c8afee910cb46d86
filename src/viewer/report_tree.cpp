#include "viewer/report_tree.h"

#include "reports/navigator/report_list.h"

#include <QHeaderView>
#include <QSet>

namespace orx {

namespace {

constexpr int kReportIdRole = Qt::UserRole;

}  // namespace

ReportTree::ReportTree(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("tvReports"));
    setHeaderLabel(QStringLiteral("Report List"));
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (const QVariant id = item->data(0, kReportIdRole); id.isValid()) emit reportChosen(id.toLongLong());
    });
}

void ReportTree::showList(const reports::ReportList& list) {
    QSet<QString> expanded;
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->isExpanded()) expanded.insert(topLevelItem(i)->text(0));
    clear();
    for (const reports::ReportList::Category& category : list.categories()) {
        auto* categoryItem = new QTreeWidgetItem(this, QStringList{category.caption});
        for (const reports::ReportNode& report : category.reports) {
            auto* reportItem = new QTreeWidgetItem(categoryItem, QStringList{report.title});
            reportItem->setData(0, kReportIdRole, report.id);
            reportItem->setToolTip(0, report.description);
        }
        categoryItem->setExpanded(expanded.contains(category.caption) || category.recent);
    }
}

QTreeWidgetItem* ReportTree::findReport(const QString& title) const {
    for (QTreeWidgetItem* item : findItems(title, Qt::MatchExactly | Qt::MatchRecursive))
        if (item->parent() && item->parent()->text(0) != reports::ReportList::kRecentCaption) return item;
    return nullptr;
}

}  // namespace orx
