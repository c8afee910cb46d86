/*
 * Connects to repositories and manages the tree nodes, menus and pages that each one brings, from
 * the first connect to its removal. A connect through the dialog or through a request goes through
 * openRepositorySession. addRepositoryNode then keeps the new ConnectedRepository in
 * repositories_, hooks its registry listener to add, update and remove database nodes, and builds
 * the fixed children. Disconnecting either closes one database node's session and subtree or tears
 * down the whole repository. The connection menu is rebuilt after these changes, because which
 * profiles can be used depends on whether a repository is open.
 */
#include "repository/credential_cipher.h"
#include "repository/db/db_error.h"
#include "repository/program_folder.h"
#include "repository/registry/registered_database.h"
#include "viewer/busy_cursor.h"
#include "viewer/connect_dialog.h"
#include "viewer/connected_repository.h"
#include "viewer/db_registry_page.h"
#include "viewer/install_window.h"
#include "viewer/report_editor_page.h"
#include "viewer/main_window.h"
#include "viewer/report_page.h"
#include "viewer/saved_chart_page.h"
#include "viewer/saved_report_page.h"
#include "viewer/services_page.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTreeWidget>

namespace orx {

namespace {

// These fixed children of each repository node are added in this order, after its STATSPACK
// database nodes; buildRepositoryChildren keeps the items of four of them.
const char* const kRepositoryChildren[] = {
    "Configure STATSPACK Reports", "Configure AWR Reports", "Configure Real Time Reports",
    "Running Real Time Monitors",  "Saved Charts",          "Saved Reports",
    "Configure Services"};

}  // namespace

// With no repository open, every profile can be chosen; once one is open, only profiles whose
// direct flag matches the type DbSession::connectionType() reports stay enabled.
bool MainWindow::profileEnabled(const ConnectionProfile& profile) const {
    if (repositories_.empty()) return true;
    return profile.direct == (db::DbSession::connectionType() == db::ConnectionType::Direct);
}

void MainWindow::reloadProfiles() {
    const QString problem = profiles_.load();
    // A load problem shows in the status bar for ten seconds; the menu is rebuilt either way.
    if (!problem.isEmpty()) statusBar()->showMessage(problem, 10000);
    // Queued: the menu entry that led here may still be running.
    QMetaObject::invokeMethod(this, &MainWindow::rebuildConnectionMenu, Qt::QueuedConnection);
}

void MainWindow::rebuildConnectionMenu() {
    // The menu is rebuilt from scratch: the dialog entry, a separator, then one entry for each
    // loaded profile.
    connectionMenu_->clear();
    connectionMenu_->addAction(QStringLiteral("Connect To Orrery Repository..."), this,
                               [this] { guard([this] { connectWithDialog(); }); });
    connectionMenu_->addSeparator();
    const QIcon icon = style()->standardIcon(QStyle::SP_DriveNetIcon);
    for (const ConnectionProfile& profile : profiles_.profiles()) {
        // The lambda captures the profile by value, so its entry keeps its own copy whatever
        // profiles_ later holds.
        QAction* entry = connectionMenu_->addAction(icon, profile.caption(), this, [this, profile] {
            guard([this, profile] { connectWithDialog(&profile); });
        });
        entry->setToolTip(profile.caption());
        entry->setEnabled(profileEnabled(profile));
    }
}

DbRegistryPage* MainWindow::registryPage(QTreeWidgetItem* repositoryNode) const {
    const ConnectedRepository* repository = repositoryOf(repositoryNode);
    return repository ? repository->page : nullptr;
}

QStringList MainWindow::openConnectStrings() const {
    QStringList open;
    // The connect strings of all open repositories go to the connector with every request.
    for (const auto& repository : repositories_) open.append(repository->session().connectString());
    return open;
}

void MainWindow::connectWithDialog(const ConnectionProfile* fromProfile) {
    ConnectDialogModel model(profiles_, *prompts_);
    // Read before the dialog opens, since the pending string is cleared once it closes; the flag
    // goes into each connect request.
    const bool pending = !pendingConnectString_.isEmpty();
    if (fromProfile)
        model.openFromProfile(*fromProfile);
    else
        model.open(pendingConnectString_);
    // The dialog stays open until a connect succeeds; the node is built once it has closed.
    std::unique_ptr<db::DbSession> session;
    const auto attempt = [&] {
        // Each attempt runs under guard and replaces session; its result tells the dialog whether
        // a session came back.
        guard([&] { session = openRepositorySession({model.userName, model.password, model.server, pending}); });
        return session != nullptr;
    };
    ConnectDialog dialog(
        model, [this](const ConnectionProfile& profile) { return profileEnabled(profile); }, attempt, this);
    dialog.exec();
    // After the dialog closes, whether a connect succeeded or it was cancelled, the pending string
    // is spent and the options are saved.
    pendingConnectString_.clear();
    saveOptions();
    // A null session means no attempt succeeded before the dialog closed.
    if (session) addRepositoryNode(std::move(session));
}

std::unique_ptr<db::DbSession> MainWindow::openRepositorySession(const RepositoryConnector::Request& request) {
    // When the connector calls back, runInstallWindow loads the repository objects over the new
    // session in a modal window.
    RepositoryConnector connector(driver_, *prompts_, [this](db::DbSession& session) { runInstallWindow(session); });
    // The busy cursor lasts for the whole connect and goes when this object leaves scope on
    // return.
    BusyCursor busy;
    return connector.connect(request, openConnectStrings());
}

bool MainWindow::connectRepository(const RepositoryConnector::Request& request) {
    std::unique_ptr<db::DbSession> session = openRepositorySession(request);
    // Cleared whether the connect succeeded or not.
    pendingConnectString_.clear();
    if (!session) return false;
    addRepositoryNode(std::move(session));
    return true;
}

void MainWindow::runInstallWindow(db::DbSession& session) {
    InstallWindow window(
        InstallMode::Load, &session, ProgramFolder::filePath(QStringLiteral("SQL")), *prompts_,
        [this](const QString& message) { reportError(message); }, this);
    window.exec();
}

QTreeWidgetItem* MainWindow::addNode(QTreeWidgetItem* parent, TreeNode* node, const QString& caption, int index) {
    auto* item = new QTreeWidgetItem(QStringList{caption});
    // The tree object is attached to the item; a null parent makes a top-level item, a
    // non-negative index inserts at that position, and any other index appends.
    TreeObjects::attach(item, node);
    if (!parent)
        tree_->addTopLevelItem(item);
    else if (index >= 0)
        parent->insertChild(index, item);
    else
        parent->addChild(item);
    return item;
}

void MainWindow::addRepositoryNode(std::unique_ptr<db::DbSession> session) {
    auto repository = std::make_unique<ConnectedRepository>(std::move(session), driver_, *prompts_);
    const QString caption = repository->caption();
    auto* node = objects_.create<TreeNode>(repository->account(), &repository->session(), PageKind::DatabaseList);
    repository->node = addNode(nullptr, node, caption);

    // This reference stays valid after the unique_ptr moves into repositories_, because moving a
    // unique_ptr leaves the object it owns where it is; the listeners below capture it.
    ConnectedRepository& added = *repository;
    repository->registry().setListener({
        .added =
            [this, &added](const RegisteredDatabase& database) {
                // An Awr database gets only an AWR node, a Statspack one only a STATSPACK node,
                // and a database of any other kind gets both; nodes added here pass true for
                // afterApply.
                if (database.kind != DatabaseKind::Awr) addStatspackNode(added, database, true);
                if (database.kind != DatabaseKind::Statspack) addAwrNode(added, database);
            },
        .changed = [this, &added](const RegisteredDatabase& database) { registryChanged(added, database); },
        .removed = [this, &added](qint64 dbid, int instNum) { registryRemoved(added, dbid, instNum); },
    });
    repository->page = new DbRegistryPage(
        repository->registry(), [this](const std::function<void()>& action) { guard(action); }, this);
    pages_->addWidget(repository->page);
    repository->page->setAttribute(Qt::WA_StyledBackground);
    repository->navigation =
        navigationMenu_->addAction(caption, this, [this, item = repository->node] { openNode(item); });
    repositories_.push_back(std::move(repository));

    buildRepositoryChildren(added);
    added.node->setExpanded(true);
    // reloadProfiles runs after repositories_ has grown, so the profile entries now follow the
    // connection-type rule of profileEnabled.
    reloadProfiles();
    openNode(added.node);
    statusBar()->showMessage(QStringLiteral("Connected to ") + caption, 5000);
    // An empty registry prompts to register a first database; a yes opens the new database form on
    // the registry page.
    if (added.registry().entries().empty() &&
        prompts_->confirm(QStringLiteral("You have no databases registered in the current Orrery repository. Would you "
                                         "like to register a new STATSPACK or AWR database?")))
        added.page->newDatabase();
}

void MainWindow::buildRepositoryChildren(ConnectedRepository& repository) {
    // The same cipher is used to read both the STATSPACK and the AWR registrations.
    const CredentialCipher cipher = CredentialCipher::installation();
    for (const RegisteredDatabase& database : registeredStatspackDatabases(repository.session(), cipher))
        addStatspackNode(repository, database, false);
    for (const char* caption : kRepositoryChildren) {
        const QString text = QString::fromLatin1(caption);
        // Only "Configure Services" gets the Services page kind; every other fixed child uses
        // PageKind::Other.
        const PageKind page = text == QLatin1String("Configure Services") ? PageKind::Services : PageKind::Other;
        auto* node = objects_.create<TreeNode>(text, &repository.session(), page);
        QTreeWidgetItem* item = addNode(repository.node, node, text);
        if (text == QLatin1String("Configure STATSPACK Reports")) repository.statspackReports = item;
        if (text == QLatin1String("Configure AWR Reports")) repository.awrReports = item;
        if (text == QLatin1String("Saved Charts")) repository.savedCharts = item;
        if (text == QLatin1String("Saved Reports")) repository.savedReports = item;
    }
    // The report configuration and the saved lists are filled only after the fixed nodes above
    // exist.
    rebuildReportConfiguration(repository);
    fillSavedList(repository, SavedKind::Chart);
    fillSavedList(repository, SavedKind::Report);
    // The AWR main node comes last, and the AWR connection nodes go under it.
    auto* awrMain = objects_.create<AwrMainNode>(&repository.session());
    repository.awrMain = addNode(repository.node, awrMain, awrMain->text);
    for (const RegisteredDatabase& database : registeredAwrConnections(repository.session(), cipher))
        addAwrNode(repository, database);
}

void MainWindow::addStatspackNode(ConnectedRepository& repository, const RegisteredDatabase& database,
                                  bool afterApply) {
    auto* node = objects_.create<StatspackDatabaseNode>(database, driver_, &repository.session());
    // Each node's own session runs the STATSPACK package step of hooks_ after it connects; AWR
    // nodes get the AWR step instead.
    node->own->setAfterConnect(hooks_.statspackPackageStep);
    addNode(repository.node, node, statspackNodeCaption(database, afterApply), repository.statspackInsertPosition());
}

void MainWindow::addAwrNode(ConnectedRepository& repository, const RegisteredDatabase& database) {
    auto* node = objects_.create<AwrConnectionNode>(database, driver_, &repository.session());
    node->own->setAfterConnect(hooks_.awrPackageStep);
    addNode(repository.awrMain, node, awrNodeCaption(database));
}

void MainWindow::registryChanged(ConnectedRepository& repository, const RegisteredDatabase& database) {
    // Only the first node of the right kind with this dbid and a closed session is updated;
    // connected nodes keep their connect string. AWR nodes also get a new caption; STATSPACK
    // captions stay as they were.
    const auto updateFirstClosed = [&](QTreeWidgetItem* parent, bool awr) {
        for (int i = 0; i < parent->childCount(); ++i) {
            auto* node = dynamic_cast<RegisteredDatabaseNode*>(TreeObjects::of(parent->child(i)));
            const bool rightKind =
                awr ? dynamic_cast<AwrConnectionNode*>(node) != nullptr
                    : dynamic_cast<StatspackDatabaseNode*>(node) != nullptr;
            if (!node || !rightKind || node->database.dbid != database.dbid || node->own->isConnected()) continue;
            node->own->setConnectString(awr ? database.awrConnectString() : database.statspackConnectString());
            if (awr) parent->child(i)->setText(0, awrNodeCaption(database));
            return;
        }
    };
    // The same kind rule as for added databases decides which branches are updated.
    if (database.kind != DatabaseKind::Awr) updateFirstClosed(repository.node, false);
    if (database.kind != DatabaseKind::Statspack) updateFirstClosed(repository.awrMain, true);
}

void MainWindow::registryRemoved(ConnectedRepository& repository, qint64 dbid, int instNum) {
    for (QTreeWidgetItem* item : repository.databaseItems(dbid, instNum)) {
        // Each item is detached from its parent, dropped from the history and has its tree objects
        // released before the item itself is deleted.
        item->parent()->removeChild(item);
        history_.forgetNode(item);
        objects_.releaseSubtree(item);
        delete item;
    }
}

ConnectedRepository* MainWindow::repositoryOf(QTreeWidgetItem* item) const {
    // The first repository whose holds() accepts the item is returned, or null if none does.
    for (const auto& repository : repositories_)
        if (repository->holds(item)) return repository.get();
    return nullptr;
}

void MainWindow::disconnectSelected(bool fromPageLink) {
    QTreeWidgetItem* item = tree_->currentItem();
    ConnectedRepository* repository = repositoryOf(item);
    if (!repository) return;
    // The database or AWR connection node the selection belongs to, if any.
    QTreeWidgetItem* databaseItem = item;
    // Climbs to the nearest registered database node, or reaches null when the selection is
    // outside any database node.
    while (databaseItem && !dynamic_cast<RegisteredDatabaseNode*>(TreeObjects::of(databaseItem)))
        databaseItem = databaseItem->parent();
    // A page link skips the confirmation; a selection outside every repository returns before
    // anything is asked.
    if (!fromPageLink && !prompts_->confirm(QStringLiteral("Are you sure to disconnect?"))) return;
    if (databaseItem) {
        // static_cast is enough here: the loop only stops at a non-null item once the dynamic_cast
        // has succeeded.
        auto* node = static_cast<RegisteredDatabaseNode*>(TreeObjects::of(databaseItem));
        // Only the children go; the database node itself stays, ready to connect again.
        for (int i = 0; i < databaseItem->childCount(); ++i) history_.forgetNode(databaseItem->child(i));
        objects_.releaseChildren(databaseItem);
        qDeleteAll(databaseItem->takeChildren());
        // The AWR page reads the session that is closing; it is made again when the node is opened.
        if (auto* awr = dynamic_cast<AwrConnectionNode*>(node)) awr->reportPage.reset();
        node->own->disconnect();
        // The selection moves to the parent, the repository node or the AWR main node, and that
        // page opens.
        tree_->setCurrentItem(databaseItem->parent());
        openNode(databaseItem->parent());
    } else {
        // A selection outside any database node disconnects the whole repository.
        disconnectRepository(*repository);
    }
    // The profile entries are enabled again to match the repositories still open.
    reloadProfiles();
}

void MainWindow::disconnectRepository(ConnectedRepository& repository) {
    QTreeWidgetItem* node = repository.node;
    history_.forgetNode(node);
    navigationMenu_->removeAction(repository.navigation);
    delete repository.navigation;
    const int index = tree_->indexOfTopLevelItem(node);
    QTreeWidgetItem* taken = tree_->takeTopLevelItem(index);
    objects_.releaseSubtree(taken);  // closes every database session below it
    delete taken;
    // The saved chart and report pages forget this session before it disconnects.
    savedChartPage_->forgetRepository(repository.session());
    savedReportPage_->forgetRepository(repository.session());
    repository.session().disconnect();
    // Pages that were never made are null and skipped; deleteLater deletes the others once control
    // returns to the event loop.
    for (QWidget* page : std::initializer_list<QWidget*>{repository.page, repository.editorPage, repository.servicesPage}) {
        if (!page) continue;
        pages_->removeWidget(page);
        page->deleteLater();
    }
    // Erasing destroys the ConnectedRepository, so nothing after this line reads repository; the
    // welcome item is opened instead.
    std::erase_if(repositories_, [&](const auto& open) { return open.get() == &repository; });
    tree_->setCurrentItem(welcomeItem_);
    openNode(welcomeItem_);
}

void MainWindow::manageReportSets(InstallMode mode) {
    ConnectedRepository* repository = repositoryOf(tree_->currentItem());
    if (!repository) return;
    InstallWindow window(
        mode, &repository->session(), ProgramFolder::filePath(QStringLiteral("SQL")), *prompts_,
        [this](const QString& message) { reportError(message); }, this);
    window.exec();
    // The modal window has closed, so the configuration is rebuilt from whatever report sets it
    // left, and then the repository node is shown.
    guard([this, repository] { rebuildReportConfiguration(*repository); });
    tree_->setCurrentItem(repository->node);
    openNode(repository->node);
}

void MainWindow::removeRepository(ConnectedRepository& repository) {
    if (!prompts_->confirm(QStringLiteral("Are you sure? All the current database repository and STATSPACK connections "
                                          "will be disconnected after operation complete.")))
        return;
    {
        // The window lives only in this block, so it is destroyed before the success message and
        // the disconnect.
        InstallWindow window(
            InstallMode::RemoveRepository, &repository.session(), ProgramFolder::filePath(QStringLiteral("SQL")),
            *prompts_, [this](const QString& message) { reportError(message); }, this);
        window.removeRepository();
    }
    prompts_->message(QStringLiteral("Orrery database objects are successfully dropped."));
    // The removed repository is then disconnected, and the profile entries are enabled again to
    // match.
    disconnectRepository(repository);
    reloadProfiles();
}

}  // namespace orx
