/*
 * Constructs the navigation tree's node objects and links each QTreeWidgetItem to its object.
 * TreeObjects owns every node in the order of creation. attach stores a node's address in its
 * item's first-column user data, and of reads it back. The release functions free the objects of
 * an item's subtree but leave the items themselves to the caller. Database nodes create their own
 * session on the connect string they are given and point the base session at it.
 */
#include "viewer/tree_nodes.h"

#include "viewer/addm_page.h"
#include "viewer/ash_page.h"
#include "viewer/awr_report_run_page.h"
#include "viewer/database_overview_page.h"
#include "viewer/report_page.h"
#include "viewer/statspack_information_page.h"
#include "viewer/statspack_job_page.h"
#include "viewer/statspack_removal_page.h"
#include "viewer/statspack_setup_page.h"

#include <QTreeWidgetItem>

#include <algorithm>

namespace orx {

TreeNode::TreeNode(QString text, db::DbSession* session, PageKind page)
    : text(std::move(text)), session(session), page(page) {}

RegisteredDatabaseNode::RegisteredDatabaseNode(RegisteredDatabase database, std::shared_ptr<const db::Driver> driver,
                                               const QString& connectString, db::DbSession* repository)
    : TreeNode(database.displayName(), nullptr, PageKind::Other),
      database(std::move(database)),
      repository(repository),
      own(std::make_unique<db::DbSession>(std::move(driver))) {
    own->setConnectString(connectString);
    session = own.get();
}

StatspackDatabaseNode::StatspackDatabaseNode(RegisteredDatabase database, std::shared_ptr<const db::Driver> driver,
                                             db::DbSession* repository)
    : RegisteredDatabaseNode(database, std::move(driver), database.statspackConnectString(), repository) {}

AwrConnectionNode::AwrConnectionNode(RegisteredDatabase database, std::shared_ptr<const db::Driver> driver,
                                     db::DbSession* repository)
    : RegisteredDatabaseNode(database, std::move(driver), database.awrConnectString(), repository) {}

RegisteredDatabaseNode::~RegisteredDatabaseNode() = default;

AwrConnectionNode::~AwrConnectionNode() = default;

StatspackNode::StatspackNode(QString text, db::DbSession* session, PageKind page)
    : TreeNode(std::move(text), session, page) {}

StatspackNode::~StatspackNode() = default;

StatspackSetupDatabaseNode::StatspackSetupDatabaseNode(const QString& text, db::DbSession* session, qint64 dbid,
                                                       int instanceNumber, QString dbName, bool awr)
    : TreeNode(text, session, PageKind::StatspackDatabaseInformation),
      dbid(dbid),
      instanceNumber(instanceNumber),
      dbName(std::move(dbName)),
      awr(awr) {}

StatspackSetupDatabaseNode::~StatspackSetupDatabaseNode() = default;

void TreeObjects::clear() {
    while (!nodes_.empty()) nodes_.pop_back();
}

TreeNode* TreeObjects::of(const QTreeWidgetItem* item) {
    // An item that carries no node data yields a null pointer, since an empty QVariant converts to
    // 0.
    return item ? reinterpret_cast<TreeNode*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

void TreeObjects::attach(QTreeWidgetItem* item, TreeNode* node) {
    node->item = item;
    // The link runs both ways: the node learns its item, and the item keeps the node's address in
    // column 0 under Qt::UserRole, where of finds it.
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
}

void TreeObjects::release(TreeNode* node) {
    // Erasing the owning unique_ptr destroys the node; a node not held here, or released a second
    // time, matches nothing and nothing changes.
    std::erase_if(nodes_, [node](const std::unique_ptr<TreeNode>& owned) { return owned.get() == node; });
}

void TreeObjects::releaseChildren(QTreeWidgetItem* item) {
    // Depth first: the objects of every descendant are freed before their ancestor's.
    for (int i = 0; i < item->childCount(); ++i) releaseSubtree(item->child(i));
}

void TreeObjects::releaseSubtree(QTreeWidgetItem* item) {
    releaseChildren(item);
    if (TreeNode* node = of(item)) release(node);
    // Cleared so that of on this item afterwards returns null, not the address of the freed node.
    item->setData(0, Qt::UserRole, QVariant());
}

}  // namespace orx
