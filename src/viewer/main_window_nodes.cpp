/*
 * Maps tree items to the pages they open and builds the children of database nodes. openNode tries
 * a fixed chain of handlers, and the first one that claims the node wins. STATSPACK and AWR
 * database nodes open through DatabaseOpener while a temporary "Loading..." child is shown, and
 * their child nodes are built only on the first successful open. Report pages are created lazily,
 * one per slot, and wired once to navigation, report-change and chart signals. Arrow and paging
 * keys in the tree open the node they move to, and the logon prompt checks the credentials before
 * the dialog closes.
 */
#include "charts/render/chart_settings_file.h"
#include "repository/db/db_query.h"
#include "repository/registry/database_opener.h"
#include "viewer/busy_cursor.h"
#include "viewer/charts/chart_panels.h"
#include "viewer/connect_dialog.h"
#include "viewer/connected_repository.h"
#include "viewer/db_registry_page.h"
#include "viewer/main_window.h"
#include "viewer/report_page.h"
#include "viewer/statistic_list_node.h"
#include "viewer/welcome_page.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QTreeWidget>

#include <algorithm>

namespace orx {

namespace {

// A "Loading..." child under a node, with the busy cursor, while the node's database opens.
class LoadingNode {
public:
    // processEvents paints the placeholder and the busy cursor before the blocking open that
    // follows. The destructor deletes the item, and Qt removes a deleted item from its parent.
    explicit LoadingNode(QTreeWidgetItem* parent)
        : item_(new QTreeWidgetItem(QStringList{QStringLiteral("Loading...")})) {
        parent->addChild(item_);
        QApplication::processEvents();
    }
    ~LoadingNode() { delete item_; }
    LoadingNode(const LoadingNode&) = delete;
    LoadingNode& operator=(const LoadingNode&) = delete;

private:
    BusyCursor busy_;
    QTreeWidgetItem* item_;
};

}  // namespace

void MainWindow::openNode(QTreeWidgetItem* item) {
    if (!item) return;
    // The item is made current before dispatch, so the tree selection matches the page that opens.
    tree_->setCurrentItem(item);
    TreeNode* node = TreeObjects::of(item);
    if (!node) return;
    // The order matters because a node can match more than one test. Alerting and administration
    // nodes are claimed first, then specific node types, then repository pages by kind, and
    // finally the plain page kinds.
    guard([&] {
        if (openAlertingNode(*node, item)) return;
        if (openStatspackAdministrationNode(*node, item)) return;
        if (auto* database = dynamic_cast<StatspackDatabaseNode*>(node)) return openStatspackDatabase(*database);
        if (auto* awr = dynamic_cast<AwrConnectionNode*>(node)) return openAwrConnection(*awr);
        if (auto* statistics = dynamic_cast<StatisticListNode*>(node)) return openStatisticList(*statistics);
        if (auto* saved = dynamic_cast<SavedItemNode*>(node)) return openSavedItem(*saved);
        if (auto* setupDatabase = dynamic_cast<StatspackSetupDatabaseNode*>(node))
            return openStatspackInformation(*setupDatabase);
        // A report definition is opened only under a connected repository; otherwise the node
        // falls through to the page-kind tests.
        if (auto* report = dynamic_cast<ReportDefinitionNode*>(node); report && repositoryOf(item))
            return openReportDefinition(*repositoryOf(item), *report);
        if (ConnectedRepository* repository = repositoryOf(item); repository && node->page == PageKind::DatabaseList)
            return openRepositoryNode(*repository, item);
        if (ConnectedRepository* repository = repositoryOf(item); repository && node->page == PageKind::Services)
            return openServices(*repository, item);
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

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only these movement keys trigger a node opening; every event, these keys included, still
    // goes on to the base filter.
    static const int kMoves[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    if (watched == tree_ && event->type() == QEvent::KeyPress &&
        std::ranges::find(kMoves, static_cast<QKeyEvent*>(event)->key()) != std::end(kMoves))
        // Queued: the tree moves its current item once this filter has let the key through.
        QMetaObject::invokeMethod(this, &MainWindow::openCurrentNode, Qt::QueuedConnection);
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::openCurrentNode() {
    // The node is opened only when the current item differs from the history's current node. For
    // example, Up on the first item changes nothing and reopens nothing.
    if (tree_->currentItem() != history_.current().node) openNode(tree_->currentItem());
}

void MainWindow::showNodePage(TreeNode& node, const QString& title) {
    // A Database Overview node directly under a registered database shows that database's
    // overview.
    if (node.page == PageKind::DatabaseOverview)
        if (auto* owner = dynamic_cast<RegisteredDatabaseNode*>(TreeObjects::of(node.item->parent())))
            return showOverviewPage(*owner, node.item);
    auto* reports = dynamic_cast<StatspackNode*>(&node);
    // A report page is shown only for a StatspackNode whose parent is a STATSPACK database; any
    // other node gets the empty page.
    const auto* database = reports ? dynamic_cast<StatspackDatabaseNode*>(TreeObjects::of(node.item->parent())) : nullptr;
    if (!database) return showPage(emptyPage_, node.page, title, node.item);
    const QString pageTitle = QStringLiteral("STATSPACK Database Repository: \"") + database->database.displayName() +
                              QStringLiteral("\", Version \"") + database->own->serverVersion() + u'"';
    showReportPage(reports->reportPage, *node.session, *database->repository, PageKind::ReportPage, pageTitle,
                   node.item);
}

void MainWindow::showReportPage(std::unique_ptr<ReportPage>& slot, db::DbSession& database,
                                db::DbSession& repository, PageKind kind, const QString& title,
                                QTreeWidgetItem* node) {
    // The page is created and wired once per slot, and later calls reuse it. The lambdas capture
    // the node passed on this first call.
    if (!slot) {
        const ReportPage::Services services{
            *prompts_, [this](const QString& message) { reportError(message); },
            {options_.backColor, options_.groupColor, options_.gridSecColor}, chartSettings()};
        slot = std::make_unique<ReportPage>(database, repository, kind == PageKind::AwrReportPage, services, pages_);
        ReportPage* page = slot.get();
        page->setAttribute(Qt::WA_StyledBackground);
        pages_->addWidget(page);
        connect(page, &QObject::destroyed, this, [this, page] { history_.forgetPage(page); });
        connect(page, &ReportPage::leaveRequested, this, &MainWindow::goBack);
        // Only pages of the kind that changed reload their report definitions.
        connect(this, &MainWindow::reportsChanged, page, [page](bool awr) {
            if (awr == page->isAwr()) page->reportDefinitionsChanged();
        });
        connect(page, &ReportPage::reportDefinitionRequested, this,
                [this, node](qint64 id, const QString&, bool awr) { guard([&] { openReportDefinitionOf(node, id, awr); }); });
        connect(page, &ReportPage::statisticPropertiesRequested, this,
                [this, page, node] { showStatisticProperties(*page, node); });
        connect(page->chartPanels(), &ChartPanels::saveToRepositoryRequested, this,
                [this, node](const QImage& picture) { showNewChart(node, picture, suggestedChartName(node)); });
    }
    // When open() fails, nothing is shown and lastReportPage_ keeps its earlier page.
    if (!slot->open()) return;
    // saveChartLook reads the active chart look from this page.
    lastReportPage_ = slot.get();
    showPage(slot.get(), kind, title, node);
}

ReportChartController::Settings MainWindow::chartSettings() {
    ReportChartController::Settings settings;
    settings.settingsPath = charts::chartSettingsPath();
    charts::LoadedLook loaded = charts::loadChartLook(settings.settingsPath);
    // std::exchange sets the flag and returns its old value, so a load error is reported only the
    // first time.
    if (!loaded.error.isEmpty() && !std::exchange(chartSettingsReported_, true)) reportError(loaded.error);
    settings.look = std::move(loaded.look);
    settings.theme = options_.chartTheme;
    settings.backColor = QColor(QRgb(colourFromText(options_.backColor, 0xDEEAFE)));
    // The stored series types are 0 to 3; anything else draws lines.
    settings.options.seriesType = options_.serType >= 0 && options_.serType <= 3
                                      ? static_cast<charts::SeriesType>(options_.serType)
                                      : charts::SeriesType::Line;
    settings.options.showTime = options_.showTime;
    settings.options.showSnapIds = options_.showSnap;
    settings.options.marksVisible = options_.marks;
    settings.options.view3D = options_.view3D;
    settings.options.legendVisible = options_.showLegend;
    settings.options.gridLines = options_.showGrid;
    settings.snapTimeFormat = options_.snapTimeFormat;
    return settings;
}

void MainWindow::saveChartLook() {
    if (!lastReportPage_) return;
    guard([this] { charts::saveChartLook(lastReportPage_->charts().activeLook(), charts::chartSettingsPath()); });
}

void MainWindow::openRepositoryNode(ConnectedRepository& repository, QTreeWidgetItem* item) {
    // The check runs before showPage changes the current page, so the list is refreshed only when
    // arriving from another page.
    const bool fresh = history_.current().page != repository.page;
    showPage(repository.page, PageKind::DatabaseList, QStringLiteral("Configure Databases in the Repository"), item);
    if (fresh) repository.page->refresh();
}

// Returns nullopt when the dialog is cancelled. Otherwise the user and server are upper-cased and
// the password is kept as typed: scott, tiger and orcl give SCOTT/tiger@ORCL.
std::optional<QString> MainWindow::askLogon(const QString& connectString) {
    ConnectDialogModel model(profiles_, *prompts_);
    model.fillFromConnectString(connectString);
    // The logon is tried while the dialog is open, so that a mistyped one can be corrected and is
    // never saved; the database session itself connects once the dialog has closed.
    const auto attempt = [this, &model] {
        bool loggedOn = false;
        guard([&] {
            db::DbSession probe(driver_);
            probe.setConnectString(model.userName + u'/' + model.password + u'@' + model.server);
            probe.setConnectMode(db::DbSession::connectModeForUser(model.userName));
            probe.connect();
            // This flag is set only once connect() has returned; the probe session is discarded
            // when the lambda ends.
            loggedOn = true;
        });
        return loggedOn;
    };
    ConnectDialog dialog(
        model, [this](const ConnectionProfile& profile) { return profileEnabled(profile); }, attempt, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    saveOptions();
    return model.userName.toUpper() + u'/' + model.password + u'@' + model.server.toUpper();
}

void MainWindow::openStatspackDatabase(StatspackDatabaseNode& node) {
    DatabaseOpener opener(*prompts_, [this](const QString& logon) { return askLogon(logon); });
    DatabaseOpener::Result result;
    {
        // The scope removes the placeholder and restores the cursor before the children are built
        // or a page is shown.
        LoadingNode loading(node.item);
        result = opener.openStatspack(node.database, *node.own);
    }
    using Outcome = DatabaseOpener::Outcome;
    // On cancel, the selection moves to the next item below, if there is one, so the database node
    // is not left current.
    if (result.outcome == Outcome::Cancelled) {
        if (QTreeWidgetItem* next = tree_->itemBelow(node.item)) tree_->setCurrentItem(next);
        return;
    }
    if (result.outcome == Outcome::Refused) return;
    const bool openedNow = result.outcome == Outcome::Opened;
    // Children are built only on the Opened outcome; a database reopened with another outcome
    // keeps the children it has.
    if (openedNow) buildStatspackChildren(node, result.hasStatspack);
    // The overview is shown unless this is a first open with skipOverview set. In that case the
    // first child is opened instead, but only if it is the STATSPACK reports node.
    if (!openedNow || !options_.skipOverview) {
        showOverviewPage(node, node.item);
    } else if (node.item->childCount() > 0 && dynamic_cast<StatspackNode*>(TreeObjects::of(node.item->child(0)))) {
        tree_->setCurrentItem(node.item->child(0));
        openNode(node.item->child(0));
    }
}

void MainWindow::buildStatspackChildren(StatspackDatabaseNode& node, bool hasStatspack) {
    db::DbSession* session = node.own.get();
    if (hasStatspack) {
        // account has the form user@server, for example SCOTT@ORCL, and is also the reports node's
        // name.
        const QString account = session->userName() + u'@' + session->server();
        // The release in full: the version key stored with the registration is only its first five characters.
        const QString caption =
            QStringLiteral("STATSPACK (") + session->serverVersion() + QStringLiteral(") as \"") + account + u'"';
        auto* reports = objects_.create<StatspackNode>(account, session, PageKind::ReportPage);
        QTreeWidgetItem* reportItem = addNode(node.item, reports, caption);
        auto* setup =
            objects_.create<TreeNode>(QStringLiteral("Setup STATSPACK"), session, PageKind::StatspackSetup);
        // The setup node sits under the reports node and gets one child per database instance in
        // the STATSPACK tables.
        addSetupDatabaseNodes(addNode(reportItem, setup, setup->text), *session, false);
    }
    // These three branches are added even when the database has no STATSPACK schema.
    for (const char* caption : {"Statistic List", "Stored Baselines", "Scheduled Statistics"})
        addStatisticNode(node, QString::fromLatin1(caption), PageKind::StatisticProperties, false);
    node.item->setExpanded(true);
}

void MainWindow::openAwrConnection(AwrConnectionNode& node) {
    DatabaseOpener opener(*prompts_, {});
    DatabaseOpener::Outcome outcome;
    {
        LoadingNode loading(node.item);
        outcome = opener.openAwr(node.database, *node.own);
    }
    using Outcome = DatabaseOpener::Outcome;
    // Only Refused moves the selection down and stops; every other outcome continues to a page.
    if (outcome == Outcome::Refused) {
        if (QTreeWidgetItem* next = tree_->itemBelow(node.item)) tree_->setCurrentItem(next);
        return;
    }
    if (outcome == Outcome::Opened) buildAwrChildren(node);
    // With skipOverview, the AWR report page opens directly instead of the overview.
    if (options_.skipOverview)
        showReportPage(node.reportPage, *node.own, *node.repository, PageKind::AwrReportPage, awrPageTitle(node),
                       node.item);
    else
        showOverviewPage(node, node.item);
}

QString MainWindow::awrPageTitle(const AwrConnectionNode& node) {
    return QStringLiteral("Automatic Workload Repository - \"") + node.own->userName() + u'@' + node.own->server() +
           QStringLiteral("\", Version ") + node.own->serverVersion();
}

// Opens the database node first, which may connect and build children. The report page is returned
// only if it actually became the current page, and null otherwise.
ReportPage* MainWindow::showDatabaseReportPage(QTreeWidgetItem* database) {
    openNode(database);
    TreeNode* node = TreeObjects::of(database);
    if (auto* awr = dynamic_cast<AwrConnectionNode*>(node)) {
        if (!awr->own->isConnected()) return nullptr;
        showReportPage(awr->reportPage, *awr->own, *awr->repository, PageKind::AwrReportPage, awrPageTitle(*awr),
                       database);
        return history_.current().page == awr->reportPage.get() ? awr->reportPage.get() : nullptr;
    }
    // For STATSPACK, the first StatspackNode child is opened and its report page is checked.
    for (int i = 0; i < database->childCount(); ++i) {
        auto* reports = dynamic_cast<StatspackNode*>(TreeObjects::of(database->child(i)));
        if (!reports) continue;
        openNode(database->child(i));
        return history_.current().page == reports->reportPage.get() ? reports->reportPage.get() : nullptr;
    }
    return nullptr;
}

void MainWindow::buildAwrChildren(AwrConnectionNode& node) {
    // The children are added in a fixed order: the three alerting entries, the setup node, then
    // Database Overview, which addStatisticNode gives a plain node with the DatabaseOverview page.
    for (const char* caption : {"AWR Statistic List", "AWR Stored Baselines", "AWR Scheduled Statistics"})
        addStatisticNode(node, QString::fromLatin1(caption), PageKind::StatisticProperties, true);
    auto* setup = objects_.create<TreeNode>(QStringLiteral("Setup AWR Repository"), node.own.get(), PageKind::AwrSettings);
    addSetupDatabaseNodes(addNode(node.item, setup, setup->text), *node.own, true);
    addStatisticNode(node, QStringLiteral("Database Overview"), PageKind::DatabaseOverview, true);
    node.item->setExpanded(true);
}

void MainWindow::addSetupDatabaseNodes(QTreeWidgetItem* setupItem, db::DbSession& session, bool awr) {
    // Adds one child per distinct row of dbid, instance number and database name. The caption is
    // the name and the instance, for example ORCL:1.
    db::DbQuery databases(session);
    databases.setSql(awr ? QStringLiteral("select distinct dbid,instance_number,db_name from dba_hist_database_instance")
                         : QStringLiteral("select distinct dbid,instance_number,db_name from stats$database_instance"));
    databases.open();
    for (; !databases.eof(); databases.next()) {
        const QString dbName = databases.field(2).asText();
        const QString text = dbName + u':' + databases.field(1).asText();
        addNode(setupItem,
                objects_.create<StatspackSetupDatabaseNode>(text, &session, databases.field(0).asInteger(),
                                                            static_cast<int>(databases.field(1).asInteger()), dbName, awr),
                text);
    }
}

}  // namespace orx
