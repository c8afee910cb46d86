#pragma once

#include "repository/db/db_session.h"
#include "repository/registry/registered_database.h"
#include "viewer/context_help.h"
#include "viewer/saved/saved_item_list.h"

#include <QString>

#include <memory>
#include <vector>

class QTreeWidgetItem;

namespace orx {

class AddmPage;
class AshPage;
class AwrReportRunPage;
class DatabaseOverviewPage;
class ReportPage;
class StatspackInformationPage;
class StatspackRemovalPage;
class StatspackJobPage;
class StatspackSetupPage;

// The object behind a navigation tree node: its text, the session it works on and the page it
// opens. Every node object belongs to the main window's TreeObjects and is freed with its node or
// at exit.
class TreeNode {
public:
    TreeNode(QString text, db::DbSession* session, PageKind page);
    virtual ~TreeNode() = default;
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    QString text;
    db::DbSession* session;  // not owned, except by the database nodes below
    QTreeWidgetItem* item = nullptr;
    PageKind page;
};

// The root "Orrery Enterprise".
class WelcomeNode : public TreeNode {
public:
    WelcomeNode() : TreeNode(QStringLiteral("Orrery Enterprise"), nullptr, PageKind::Welcome) {}
};

// A registered database and its own session, created closed, opened when the node is opened.
class RegisteredDatabaseNode : public TreeNode {
public:
    RegisteredDatabaseNode(RegisteredDatabase database, std::shared_ptr<const db::Driver> driver,
                           const QString& connectString, db::DbSession* repository);
    ~RegisteredDatabaseNode() override;
    RegisteredDatabase database;
    db::DbSession* repository;
    std::unique_ptr<db::DbSession> own;
    // The database overview, made when first shown; it goes before the session it reads.
    std::unique_ptr<DatabaseOverviewPage> overviewPage;
};

class StatspackDatabaseNode : public RegisteredDatabaseNode {
public:
    StatspackDatabaseNode(RegisteredDatabase database, std::shared_ptr<const db::Driver> driver,
                          db::DbSession* repository);
};

class AwrConnectionNode : public RegisteredDatabaseNode {
public:
    AwrConnectionNode(RegisteredDatabase database, std::shared_ptr<const db::Driver> driver, db::DbSession* repository);
    ~AwrConnectionNode() override;
    // The AWR report page, made when it is first shown; it goes before the session it reads.
    std::unique_ptr<ReportPage> reportPage;
    // The STATSPACK administration pages in their AWR mode, made when first shown.
    std::unique_ptr<StatspackSetupPage> setupPage;
    std::unique_ptr<StatspackRemovalPage> removalPage;
    // The AWR tool pages, made again at every visit.
    std::unique_ptr<AddmPage> addmPage;
    std::unique_ptr<AshPage> ashPage;
    std::unique_ptr<AwrReportRunPage> reportRunPage;
};

// "AWR Connections List".
class AwrMainNode : public TreeNode {
public:
    explicit AwrMainNode(db::DbSession* repository)
        : TreeNode(QStringLiteral("AWR Connections List"), repository, PageKind::AwrWelcome) {}
};

// A STATSPACK database's report page node.
class StatspackNode : public TreeNode {
public:
    // Out of line: the pages below are complete only there.
    StatspackNode(QString text, db::DbSession* session, PageKind page);
    ~StatspackNode() override;
    // Made when the page is first shown and kept as long as the node.
    std::unique_ptr<ReportPage> reportPage;
    // The administration pages of the schema, made when first shown; they go before the session.
    std::unique_ptr<StatspackSetupPage> setupPage;
    std::unique_ptr<StatspackJobPage> jobPage;
    std::unique_ptr<StatspackRemovalPage> removalPage;
};

// A database of a STATSPACK schema under "Setup STATSPACK", or of the Automatic Workload
// Repository under "Setup AWR Repository": opening it shows what the history keeps about it.
class StatspackSetupDatabaseNode : public TreeNode {
public:
    // Out of line: the page below is complete only there.
    StatspackSetupDatabaseNode(const QString& text, db::DbSession* session, qint64 dbid, int instanceNumber,
                               QString dbName, bool awr);
    ~StatspackSetupDatabaseNode() override;
    qint64 dbid;
    int instanceNumber;
    QString dbName;
    bool awr;
    // Made again at every visit; it goes before the session.
    std::unique_ptr<StatspackInformationPage> informationPage;
};

// A report under "Configure STATSPACK Reports" or "Configure AWR Reports": opening it shows the
// report definition page on that report.
class ReportDefinitionNode : public TreeNode {
public:
    ReportDefinitionNode(const QString& title, db::DbSession* repository, qint64 reportId, QString versionKey, bool awr)
        : TreeNode(title, repository, PageKind::ReportDefinition),
          reportId(reportId),
          versionKey(std::move(versionKey)),
          awr(awr) {}
    qint64 reportId;
    QString versionKey;
    bool awr;
};

// A stored chart under "Saved Charts" or report under "Saved Reports", named by its name.
class SavedItemNode : public TreeNode {
public:
    SavedItemNode(const SavedItemEntry& entry, db::DbSession* repository, SavedKind kind)
        : TreeNode(entry.name, repository, kind == SavedKind::Chart ? PageKind::SavedCharts : PageKind::SavedReports),
          id(entry.id),
          kind(kind) {}
    qint64 id;
    SavedKind kind;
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
    // Newest first, so that the nodes below a database node go before the session they use.
    void clear();
    std::size_t size() const { return nodes_.size(); }

    static TreeNode* of(const QTreeWidgetItem* item);
    static void attach(QTreeWidgetItem* item, TreeNode* node);

private:
    void release(TreeNode* node);
    std::vector<std::unique_ptr<TreeNode>> nodes_;
};

}  // namespace orx
