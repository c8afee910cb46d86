/*
 * Builds the helpers of one repository connection and answers where things sit in its
 * navigation-tree branch. The constructor moves the session in and hands it by reference to the
 * registry model and the report editor. session_ must therefore be declared ahead of registry_ and
 * editor_, so that it is built before they use it. The tree queries read the node and awrMain
 * items, which the window assigns after construction, so those pointers must be set before the
 * queries are called.
 */
#include "viewer/connected_repository.h"

#include "repository/credential_cipher.h"
#include "viewer/tree_nodes.h"

#include <QTreeWidgetItem>

namespace orx {

ConnectedRepository::ConnectedRepository(std::unique_ptr<db::DbSession> session,
                                         std::shared_ptr<const db::Driver> driver, PromptService& prompts)
    : session_(std::move(session)),
      registry_(std::make_unique<DbRegistryModel>(*session_, std::move(driver), CredentialCipher::installation(),
                                                  prompts)),
      editor_(std::make_unique<reports::ReportEditor>(*session_, prompts)) {}

QString ConnectedRepository::account() const { return session_->userName() + u'@' + session_->server(); }

QString ConnectedRepository::caption() const {
    return QStringLiteral("Orrery Repository as \"") + account() + u'"';
}

// Climbs to the top-level item, so a node at any depth below the repository node counts; a null
// item gives false.
bool ConnectedRepository::holds(const QTreeWidgetItem* item) const {
    while (item && item->parent()) item = item->parent();
    return item && item == node;
}

// Counts the leading children that are STATSPACK database nodes and stops at the first other
// child. For example, two such nodes followed by the report nodes give 2, and a node with no
// children gives 0.
int ConnectedRepository::statspackInsertPosition() const {
    int position = 0;
    while (position < node->childCount() &&
           dynamic_cast<StatspackDatabaseNode*>(TreeObjects::of(node->child(position))))
        ++position;
    return position;
}

std::vector<QTreeWidgetItem*> ConnectedRepository::databaseItems(qint64 dbid, int instNum) const {
    std::vector<QTreeWidgetItem*> items;
    // Looks at the direct children of both the repository node and the AWR node, and returns the
    // matches under the repository node first.
    for (QTreeWidgetItem* parent : {node, awrMain}) {
        for (int i = 0; i < parent->childCount(); ++i) {
            const auto* database = dynamic_cast<RegisteredDatabaseNode*>(TreeObjects::of(parent->child(i)));
            if (database && database->database.dbid == dbid && database->database.instNum == instNum)
                items.push_back(parent->child(i));
        }
    }
    return items;
}

}  // namespace orx
