#pragma once

#include "repository/db/db_session.h"
#include "repository/registry/registered_database.h"
#include "viewer/context_help.h"

#include <QString>

#include <memory>
#include <vector>

class QTreeWidgetItem;

namespace orx {

// The object behind a navigation tree node: its text, the session it works on and the page it
// opens. Every node object belongs to the main window's TreeObjects and is freed with its node or
// at exit.
class TorxTreeNode {
public:
    TorxTreeNode(QString text, db::DbSession* session, PageKind page);
    virtual ~TorxTreeNode() = default;
    TorxTreeNode(const TorxTreeNode&) = delete;
    TorxTreeNode& operator=(const TorxTreeNode&) = delete;

    QString text;
    db::DbSession* session;  // not owned, except by the database nodes below
    QTreeWidgetItem* item = nullptr;
    PageKind page;
};

// The root "Orrery Enterprise".
class TWelcomeNode : public TorxTreeNode {
public:
    TWelcomeNode() : TorxTreeNode(QStringLiteral("Orrery Enterprise"), nullptr, PageKind::Welcome) {}
};

// A registered database and its own session, created closed, opened when the node is opened.
class TRegisteredDatabaseNode : public TorxTreeNode {
public:
    TRegisteredDatabaseNode(TRegisteredDatabase database, std::shared_ptr<const db::Driver> driver,
                            const QString& connectString, db::DbSession* repository);
    TRegisteredDatabase database;
    db::DbSession* repository;
    std::unique_ptr<db::DbSession> own;
};

class TDBNavigatorNode : public TRegisteredDatabaseNode {
public:
    TDBNavigatorNode(TRegisteredDatabase database, std::shared_ptr<const db::Driver> driver, db::DbSession* repository);
};

class TAWRConnNode : public TRegisteredDatabaseNode {
public:
    TAWRConnNode(TRegisteredDatabase database, std::shared_ptr<const db::Driver> driver, db::DbSession* repository);
};

// "AWR Connections List".
class TAWRMainNode : public TorxTreeNode {
public:
    explicit TAWRMainNode(db::DbSession* repository)
        : TorxTreeNode(QStringLiteral("AWR Connections List"), repository, PageKind::AwrWelcome) {}
};

// A STATSPACK database's report page node.
class TStatspackNode : public TorxTreeNode {
public:
    using TorxTreeNode::TorxTreeNode;
};

// Every node object of the window; a node's object lives as long as the node.
class TreeObjects {
public:
    template <typename Node, typename... Args>
    Node* create(Args&&... args) {
        auto node = std::make_unique<Node>(std::forward<Args>(args)...);
        Node* raw = node.get();
        nodes_.push_back(std::move(node));
        return raw;
    }
    // Frees the objects of `item` and of every node below it (the items stay to the caller).
    void releaseSubtree(QTreeWidgetItem* item);
    void releaseChildren(QTreeWidgetItem* item);
    void clear() { nodes_.clear(); }
    std::size_t size() const { return nodes_.size(); }

    static TorxTreeNode* of(const QTreeWidgetItem* item);
    static void attach(QTreeWidgetItem* item, TorxTreeNode* node);

private:
    void release(TorxTreeNode* node);
    std::vector<std::unique_ptr<TorxTreeNode>> nodes_;
};

}  // namespace orx
