#include "repository/db/db_query.h"
#include "repository/registry/database_opener.h"
#include "viewer/main_window_parts.h"
#include "viewer/password_dlg.h"
#include "viewer/welcome_page.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTreeWidget>

namespace orx {

namespace {

class LoadingNode {
public:
    explicit LoadingNode(QTreeWidgetItem* parent)
        : parent_(parent), item_(new QTreeWidgetItem(QStringList{QStringLiteral("Loading...")})) {
        parent_->addChild(item_);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::processEvents();
    }
    ~LoadingNode() {
        delete item_;
        QApplication::restoreOverrideCursor();
    }
    LoadingNode(const LoadingNode&) = delete;
    LoadingNode& operator=(const LoadingNode&) = delete;

private:
    QTreeWidgetItem* parent_;
    QTreeWidgetItem* item_;
};

}  // namespace

void TfrmMain::openNode(QTreeWidgetItem* item) {
    if (!item) return;
    tree_->setCurrentItem(item);
    TorxTreeNode* node = TreeObjects::of(item);
    if (!node) return;
    guard([&] {
        if (auto* database = dynamic_cast<TDBNavigatorNode*>(node)) return openStatspackDatabase(*database);
        if (auto* awr = dynamic_cast<TAWRConnNode*>(node)) return openAwrConnection(*awr);
        if (Repository* repository = repositoryOf(item); repository && node->page == PageKind::DatabaseList)
            return openRepositoryNode(*repository, item);
        switch (node->page) {
            case PageKind::Welcome:
                showPage(welcomePage_, PageKind::Welcome, QStringLiteral("Welcome To Orrery Enterprise"), item);
                return;
            case PageKind::AwrWelcome:
                showPage(awrWelcomePage_, PageKind::AwrWelcome, QStringLiteral("AWR Connections List"), item);
                return;
            default:
                showNodePage(*node, item->text(0));
        }
    });
}

void TfrmMain::showNodePage(TorxTreeNode& node, const QString& title) {
    QString pageTitle = title;
    if (node.page == PageKind::ReportPage) {
        if (const auto* database = dynamic_cast<TDBNavigatorNode*>(TreeObjects::of(node.item->parent())))
            pageTitle = QStringLiteral("STATSPACK Database Repository: \"") + database->database.displayName() +
                        QStringLiteral("\", Version \"") + database->database.version + u'"';
    }
    showPage(emptyPage_, node.page, pageTitle, node.item);
}

void TfrmMain::openRepositoryNode(Repository& repository, QTreeWidgetItem* item) {
    const bool fresh = history_.current().page != repository.page;
    showPage(repository.page, PageKind::DatabaseList, QStringLiteral("Configure Databases in the Repository"), item);
    if (fresh) repository.page->refresh();
}

std::optional<QString> TfrmMain::askLogon(const QString& connectString) {
    ConnectDialogModel model(profiles_, *prompts_);
    model.fillFromConnectString(connectString);
    TPasswordDlg dialog(
        model, [this](const TProfile& profile) { return profileEnabled(profile); }, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    options_.lastProfile = profiles_.lastUsed();
    return model.userName.toUpper() + u'/' + model.password + u'@' + model.server.toUpper();
}

void TfrmMain::openStatspackDatabase(TDBNavigatorNode& node) {
    DatabaseOpener opener(*prompts_, [this](const QString& logon) { return askLogon(logon); });
    DatabaseOpener::Result result;
    {
        LoadingNode loading(node.item);
        result = opener.openStatspack(node.database, *node.own);
    }
    using Outcome = DatabaseOpener::Outcome;
    if (result.outcome == Outcome::Cancelled) {
        if (QTreeWidgetItem* next = tree_->itemBelow(node.item)) tree_->setCurrentItem(next);
        return;
    }
    if (result.outcome == Outcome::Refused) return;
    const bool openedNow = result.outcome == Outcome::Opened;
    if (openedNow) buildStatspackChildren(node, result.hasStatspack);
    if (!openedNow || !options_.skipOverview) {
        showPage(emptyPage_, PageKind::DatabaseOverview,
                 QStringLiteral("Database Overview - ") + node.database.displayName(), node.item);
    } else if (node.item->childCount() > 0 && dynamic_cast<TStatspackNode*>(TreeObjects::of(node.item->child(0)))) {
        tree_->setCurrentItem(node.item->child(0));
        openNode(node.item->child(0));
    }
}

void TfrmMain::buildStatspackChildren(TDBNavigatorNode& node, bool hasStatspack) {
    db::DbSession* session = node.own.get();
    if (hasStatspack) {
        const QString account = session->userName() + u'@' + session->server();
        const QString caption =
            QStringLiteral("STATSPACK (") + node.database.version + QStringLiteral(") as \"") + account + u'"';
        auto* reports = objects_.create<TStatspackNode>(account, session, PageKind::ReportPage);
        QTreeWidgetItem* reportItem = addNode(node.item, reports, caption);
        auto* setup =
            objects_.create<TorxTreeNode>(QStringLiteral("Setup STATSPACK"), session, PageKind::StatspackSetup);
        QTreeWidgetItem* setupItem = addNode(reportItem, setup, setup->text);
        db::DbQuery databases(*session);
        databases.setSql(QStringLiteral("select distinct dbid,instance_number,db_name from stats$database_instance"));
        databases.open();
        for (; !databases.eof(); databases.next()) {
            const QString text = databases.field(2).asText() + u':' + databases.field(1).asText();
            addNode(setupItem, objects_.create<TorxTreeNode>(text, session, PageKind::StatspackDatabaseInformation),
                    text);
        }
    }
    for (const char* caption : {"Statistic List", "Stored Baselines", "Scheduled Statistics"}) {
        const QString text = QString::fromLatin1(caption);
        addNode(node.item, objects_.create<TorxTreeNode>(text, session, PageKind::StatisticProperties), text);
    }
    node.item->setExpanded(true);
}

void TfrmMain::openAwrConnection(TAWRConnNode& node) {
    DatabaseOpener opener(*prompts_, {});
    DatabaseOpener::Outcome outcome;
    {
        LoadingNode loading(node.item);
        outcome = opener.openAwr(node.database, *node.own);
    }
    using Outcome = DatabaseOpener::Outcome;
    if (outcome == Outcome::Refused) {
        if (QTreeWidgetItem* next = tree_->itemBelow(node.item)) tree_->setCurrentItem(next);
        return;
    }
    if (outcome == Outcome::Opened) buildAwrChildren(node);
    const QString title = QStringLiteral("Automatic Workload Repository - \"") + node.own->userName() + u'@' +
                          node.own->server() + QStringLiteral("\", Version ") + node.own->serverVersion();
    showPage(emptyPage_, options_.skipOverview ? PageKind::AwrReportPage : PageKind::DatabaseOverview, title,
             node.item);
}

void TfrmMain::buildAwrChildren(TAWRConnNode& node) {
    db::DbSession* session = node.own.get();
    const std::pair<const char*, PageKind> children[] = {{"AWR Statistic List", PageKind::StatisticProperties},
                                                         {"AWR Stored Baselines", PageKind::StatisticProperties},
                                                         {"AWR Scheduled Statistics", PageKind::StatisticProperties},
                                                         {"Setup AWR Repository", PageKind::AwrSettings},
                                                         {"Database Overview", PageKind::DatabaseOverview}};
    for (const auto& [caption, page] : children) {
        const QString text = QString::fromLatin1(caption);
        addNode(node.item, objects_.create<TorxTreeNode>(text, session, page), text);
    }
    node.item->setExpanded(true);
}

}  // namespace orx
