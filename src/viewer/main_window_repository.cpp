#include "repository/db/db_error.h"
#include "repository/registry/registered_database.h"
#include "reports/navigator/report_config_tree.h"
#include "viewer/install_window.h"
#include "viewer/main_window_parts.h"
#include "viewer/password_dlg.h"

#include "repository/credential_cipher.h"
#include "repository/program_folder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTreeWidget>

namespace orx {

namespace {

// The busy cursor for the length of a scope.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

const char* const kRepositoryChildren[] = {
    "Configure STATSPACK Reports", "Configure AWR Reports", "Configure Real Time Reports",
    "Running Real Time Monitors",  "Saved Charts",          "Saved Reports",
    "Configure Services"};

}  // namespace

bool TfrmMain::profileEnabled(const TProfile& profile) const {
    if (repositories_.empty()) return true;
    return profile.direct == (db::DbSession::connectionType() == db::ConnectionType::Direct);
}

void TfrmMain::reloadProfiles() {
    const QString problem = profiles_.load();
    if (!problem.isEmpty()) statusBar()->showMessage(problem, 10000);
    // Queued: the menu entry that led here may still be running.
    QMetaObject::invokeMethod(this, &TfrmMain::rebuildConnectionMenu, Qt::QueuedConnection);
}

void TfrmMain::rebuildConnectionMenu() {
    connectionMenu_->clear();
    connectionMenu_->addAction(QStringLiteral("Connect To Orrery Repository..."), this,
                               [this] { guard([this] { connectWithDialog(); }); });
    connectionMenu_->addSeparator();
    const QIcon icon = style()->standardIcon(QStyle::SP_DriveNetIcon);
    for (const TProfile& profile : profiles_.profiles()) {
        QAction* entry = connectionMenu_->addAction(icon, profile.caption(), this, [this, profile] {
            guard([this, profile] { connectWithDialog(&profile); });
        });
        entry->setToolTip(profile.caption());
        entry->setEnabled(profileEnabled(profile));
    }
}

DbRegistryPage* TfrmMain::registryPage(QTreeWidgetItem* repositoryNode) const {
    const Repository* repository = repositoryOf(repositoryNode);
    return repository ? repository->page : nullptr;
}

QStringList TfrmMain::openConnectStrings() const {
    QStringList open;
    for (const auto& repository : repositories_) open.append(repository->session->connectString());
    return open;
}

void TfrmMain::connectWithDialog(const TProfile* fromProfile) {
    ConnectDialogModel model(profiles_, *prompts_);
    const bool pending = !pendingConnectString_.isEmpty();
    if (fromProfile)
        model.openFromProfile(*fromProfile);
    else
        model.open(pendingConnectString_);
    TPasswordDlg dialog(
        model, [this](const TProfile& profile) { return profileEnabled(profile); }, this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    pendingConnectString_.clear();
    options_.lastProfile = profiles_.lastUsed();
    if (!accepted) return;
    connectRepository({model.userName, model.password, model.server, pending});
}

bool TfrmMain::connectRepository(const RepositoryConnector::Request& request) {
    RepositoryConnector connector(driver_, *prompts_, [this](db::DbSession& session) { runInstallWindow(session); });
    std::unique_ptr<db::DbSession> session;
    {
        BusyCursor busy;
        session = connector.connect(request, openConnectStrings());
    }
    pendingConnectString_.clear();
    if (!session) return false;
    addRepositoryNode(std::move(session));
    return true;
}

void TfrmMain::runInstallWindow(db::DbSession& session) {
    TfrmInstallSPObj window(
        InstallMode::Load, &session, ProgramFolder::filePath(QStringLiteral("SQL")), *prompts_,
        [this](const QString& message) { reportError(message); }, this);
    window.exec();
}

QTreeWidgetItem* TfrmMain::addNode(QTreeWidgetItem* parent, TorxTreeNode* node, const QString& caption, int index) {
    auto* item = new QTreeWidgetItem(QStringList{caption});
    TreeObjects::attach(item, node);
    if (!parent)
        tree_->addTopLevelItem(item);
    else if (index >= 0)
        parent->insertChild(index, item);
    else
        parent->addChild(item);
    return item;
}

void TfrmMain::addRepositoryNode(std::unique_ptr<db::DbSession> session) {
    auto repository = std::make_unique<Repository>();
    repository->session = std::move(session);
    db::DbSession* raw = repository->session.get();
    const QString account = raw->userName() + u'@' + raw->server();
    const QString caption = QStringLiteral("Orrery Repository as \"") + account + u'"';
    auto* node = objects_.create<TorxTreeNode>(account, raw, PageKind::DatabaseList);
    repository->node = addNode(nullptr, node, caption);

    Repository& added = *repository;
    repository->registry =
        std::make_unique<DbRegistryModel>(*raw, driver_, CredentialCipher::installation(), *prompts_);
    repository->registry->setListener({
        .added =
            [this, &added](const TRegisteredDatabase& database) {
                if (database.kind != DatabaseKind::Awr) addStatspackNode(added, database, true);
                if (database.kind != DatabaseKind::Statspack) addAwrNode(added, database);
            },
        .changed = [this, &added](const TRegisteredDatabase& database) { registryChanged(added, database); },
        .removed = [this, &added](qint64 dbid, int instNum) { registryRemoved(added, dbid, instNum); },
    });
    repository->page = new DbRegistryPage(
        *repository->registry, [this](const std::function<void()>& action) { guard(action); }, this);
    pages_->addWidget(repository->page);
    repository->page->setAttribute(Qt::WA_StyledBackground);
    repository->navigation =
        navigationMenu_->addAction(caption, this, [this, item = repository->node] { openNode(item); });
    repositories_.push_back(std::move(repository));

    buildRepositoryChildren(added);
    added.node->setExpanded(true);
    reloadProfiles();
    disconnect_->setEnabled(true);
    openNode(added.node);
    statusBar()->showMessage(QStringLiteral("Connected to ") + caption, 5000);
    if (added.registry->entries().empty() &&
        prompts_->confirm(QStringLiteral("You have no databases registered in the current Orrery repository. Would you "
                                         "like to register a new STATSPACK or AWR database?")))
        added.page->newDatabase();
}

void TfrmMain::buildRepositoryChildren(Repository& repository) {
    const CredentialCipher cipher = CredentialCipher::installation();
    for (const TRegisteredDatabase& database : registeredStatspackDatabases(*repository.session, cipher))
        addStatspackNode(repository, database, false);
    for (const char* caption : kRepositoryChildren) {
        const QString text = QString::fromLatin1(caption);
        const bool configures = text.startsWith(QLatin1String("Configure")) && text.endsWith(QLatin1String("Reports"));
        auto* node = objects_.create<TorxTreeNode>(text, repository.session.get(),
                                                   configures ? PageKind::DatabaseList : PageKind::Other);
        QTreeWidgetItem* item = addNode(repository.node, node, text);
        if (text == QLatin1String("Configure STATSPACK Reports")) repository.statspackReports = item;
        if (text == QLatin1String("Configure AWR Reports")) repository.awrReports = item;
    }
    rebuildReportConfiguration(repository);
    auto* awrMain = objects_.create<TAWRMainNode>(repository.session.get());
    repository.awrMain = addNode(repository.node, awrMain, awrMain->text);
    for (const TRegisteredDatabase& database : registeredAwrConnections(*repository.session, cipher))
        addAwrNode(repository, database);
}

void TfrmMain::addStatspackNode(Repository& repository, const TRegisteredDatabase& database, bool afterApply) {
    auto* node = objects_.create<TDBNavigatorNode>(database, driver_, repository.session.get());
    node->own->setAfterConnect(hooks_.statspackPackageStep);
    // Registered databases come first among the repository's children.
    int position = 0;
    while (position < repository.node->childCount() &&
           dynamic_cast<TDBNavigatorNode*>(TreeObjects::of(repository.node->child(position))))
        ++position;
    addNode(repository.node, node, statspackNodeCaption(database, afterApply), position);
}

void TfrmMain::addAwrNode(Repository& repository, const TRegisteredDatabase& database) {
    auto* node = objects_.create<TAWRConnNode>(database, driver_, repository.session.get());
    node->own->setAfterConnect(hooks_.awrPackageStep);
    addNode(repository.awrMain, node, awrNodeCaption(database));
}

void TfrmMain::registryChanged(Repository& repository, const TRegisteredDatabase& database) {
    const auto updateFirstClosed = [&](QTreeWidgetItem* parent, bool awr) {
        for (int i = 0; i < parent->childCount(); ++i) {
            auto* node = dynamic_cast<TRegisteredDatabaseNode*>(TreeObjects::of(parent->child(i)));
            const bool rightKind =
                awr ? dynamic_cast<TAWRConnNode*>(node) != nullptr : dynamic_cast<TDBNavigatorNode*>(node) != nullptr;
            if (!node || !rightKind || node->database.dbid != database.dbid || node->own->isConnected()) continue;
            node->own->setConnectString(awr ? database.awrConnectString() : database.statspackConnectString());
            if (awr) parent->child(i)->setText(0, awrNodeCaption(database));
            return;
        }
    };
    if (database.kind != DatabaseKind::Awr) updateFirstClosed(repository.node, false);
    if (database.kind != DatabaseKind::Statspack) updateFirstClosed(repository.awrMain, true);
}

void TfrmMain::registryRemoved(Repository& repository, qint64 dbid, int instNum) {
    for (QTreeWidgetItem* parent : {repository.node, repository.awrMain}) {
        for (int i = parent->childCount() - 1; i >= 0; --i) {
            auto* node = dynamic_cast<TRegisteredDatabaseNode*>(TreeObjects::of(parent->child(i)));
            if (!node || node->database.dbid != dbid || node->database.instNum != instNum) continue;
            QTreeWidgetItem* item = parent->takeChild(i);
            history_.forgetNode(item);
            objects_.releaseSubtree(item);
            delete item;
        }
    }
}

TfrmMain::Repository* TfrmMain::repositoryOf(QTreeWidgetItem* item) const {
    while (item && item->parent()) item = item->parent();
    for (const auto& repository : repositories_)
        if (repository->node == item) return repository.get();
    return nullptr;
}

void TfrmMain::disconnectSelected(bool fromPageLink) {
    QTreeWidgetItem* item = tree_->currentItem();
    Repository* repository = repositoryOf(item);
    if (!repository) return;
    // The database or AWR connection node the selection belongs to, if any.
    QTreeWidgetItem* databaseItem = item;
    while (databaseItem && !dynamic_cast<TRegisteredDatabaseNode*>(TreeObjects::of(databaseItem)))
        databaseItem = databaseItem->parent();
    if (!fromPageLink && !prompts_->confirm(QStringLiteral("Are you sure to disconnect?"))) return;
    if (databaseItem) {
        auto* node = static_cast<TRegisteredDatabaseNode*>(TreeObjects::of(databaseItem));
        objects_.releaseChildren(databaseItem);
        qDeleteAll(databaseItem->takeChildren());
        node->own->disconnect();
        tree_->setCurrentItem(databaseItem->parent());
        openNode(databaseItem->parent());
    } else {
        disconnectRepository(*repository);
    }
    reloadProfiles();
}

void TfrmMain::disconnectRepository(Repository& repository) {
    QTreeWidgetItem* node = repository.node;
    history_.forgetNode(node);
    navigationMenu_->removeAction(repository.navigation);
    delete repository.navigation;
    const int index = tree_->indexOfTopLevelItem(node);
    QTreeWidgetItem* taken = tree_->takeTopLevelItem(index);
    for (int i = 0; i < taken->childCount(); ++i) history_.forgetNode(taken->child(i));
    objects_.releaseSubtree(taken);  // closes every database session below it
    delete taken;
    repository.session->disconnect();
    pages_->removeWidget(repository.page);
    repository.page->deleteLater();
    std::erase_if(repositories_, [&](const auto& open) { return open.get() == &repository; });
    disconnect_->setEnabled(!repositories_.empty());
    tree_->setCurrentItem(welcomeItem_);
    openNode(welcomeItem_);
}

void TfrmMain::manageReportSets(InstallMode mode) {
    Repository* repository = repositoryOf(tree_->currentItem());
    if (!repository) return;
    TfrmInstallSPObj window(
        mode, repository->session.get(), ProgramFolder::filePath(QStringLiteral("SQL")), *prompts_,
        [this](const QString& message) { reportError(message); }, this);
    window.exec();
    guard([this, repository] { rebuildReportConfiguration(*repository); });
    tree_->setCurrentItem(repository->node);
    openNode(repository->node);
}

void TfrmMain::rebuildReportConfiguration(Repository& repository) {
    fillReportConfiguration(repository.statspackReports, *repository.session, false);
    fillReportConfiguration(repository.awrReports, *repository.session, true);
}

// Version, category and report nodes under a configuration node; the definition page opens from
// a report node.
void TfrmMain::fillReportConfiguration(QTreeWidgetItem* parent, db::DbSession& session, bool awr) {
    objects_.releaseChildren(parent);
    qDeleteAll(parent->takeChildren());
    reports::ReportConfigTree tree(awr);
    tree.rebuild(session);
    for (const auto& version : tree.versions()) {
        QTreeWidgetItem* versionItem =
            addNode(parent, objects_.create<TorxTreeNode>(version.caption, &session, PageKind::Other), version.caption);
        for (const auto& category : version.categories) {
            QTreeWidgetItem* categoryItem = addNode(
                versionItem, objects_.create<TorxTreeNode>(category.caption, &session, PageKind::Other), category.caption);
            for (const auto& report : category.reports)
                addNode(categoryItem, objects_.create<TorxTreeNode>(report.title, &session, PageKind::ReportDefinition),
                        report.title);
        }
    }
}

void TfrmMain::removeRepository(Repository& repository) {
    if (!prompts_->confirm(QStringLiteral("Are you sure? All the current database repository and STATSPACK connections "
                                          "will be disconnected after operation complete.")))
        return;
    {
        TfrmInstallSPObj window(
            InstallMode::RemoveRepository, repository.session.get(), ProgramFolder::filePath(QStringLiteral("SQL")),
            *prompts_, [this](const QString& message) { reportError(message); }, this);
        window.removeRepository();
    }
    prompts_->message(QStringLiteral("Orrery database objects are successfully dropped."));
    disconnectRepository(repository);
    reloadProfiles();
}

}  // namespace orx
