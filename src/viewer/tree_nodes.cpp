#include "viewer/tree_nodes.h"

#include <QTreeWidgetItem>

#include <algorithm>

namespace orx {

TorxTreeNode::TorxTreeNode(QString text, db::DbSession* session, PageKind page)
    : text(std::move(text)), session(session), page(page) {}

TRegisteredDatabaseNode::TRegisteredDatabaseNode(TRegisteredDatabase database, std::shared_ptr<const db::Driver> driver,
                                                 const QString& connectString, db::DbSession* repository)
    : TorxTreeNode(database.displayName(), nullptr, PageKind::Other),
      database(std::move(database)),
      repository(repository),
      own(std::make_unique<db::DbSession>(std::move(driver))) {
    own->setConnectString(connectString);
    session = own.get();
}

TDBNavigatorNode::TDBNavigatorNode(TRegisteredDatabase database, std::shared_ptr<const db::Driver> driver,
                                   db::DbSession* repository)
    : TRegisteredDatabaseNode(database, std::move(driver), database.statspackConnectString(), repository) {}

TAWRConnNode::TAWRConnNode(TRegisteredDatabase database, std::shared_ptr<const db::Driver> driver,
                           db::DbSession* repository)
    : TRegisteredDatabaseNode(database, std::move(driver), database.awrConnectString(), repository) {}

TorxTreeNode* TreeObjects::of(const QTreeWidgetItem* item) {
    return item ? reinterpret_cast<TorxTreeNode*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

void TreeObjects::attach(QTreeWidgetItem* item, TorxTreeNode* node) {
    node->item = item;
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
}

void TreeObjects::release(TorxTreeNode* node) {
    std::erase_if(nodes_, [node](const std::unique_ptr<TorxTreeNode>& owned) { return owned.get() == node; });
}

void TreeObjects::releaseChildren(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i) releaseSubtree(item->child(i));
}

void TreeObjects::releaseSubtree(QTreeWidgetItem* item) {
    releaseChildren(item);
    if (TorxTreeNode* node = of(item)) release(node);
    item->setData(0, Qt::UserRole, QVariant());
}

}  // namespace orx
