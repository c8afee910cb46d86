#pragma once

#include "prompt/prompt_service.h"
#include "repository/connection/connection_profiles.h"
#include "repository/connection/repository_connector.h"
#include "repository/creation/repository_objects.h"
#include "repository/db/db_session.h"
#include "transfer/awr/awr_report.h"
#include "viewer/error_log.h"
#include "viewer/failure_text.h"
#include "viewer/page_history.h"
#include "viewer/program_options.h"
#include "viewer/report_chart_controller.h"
#include "viewer/tree_nodes.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QAction;
class QImage;
class QLabel;
class QMenu;
class QSettings;
class QStackedWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace orx::alerting {
struct StatisticProperty;
}

namespace orx {

class BaselinePage;
class ConnectedRepository;
class DbRegistryPage;
class SchedulePage;
class LinkPage;
class ReportDefinitionNode;
class ReportEditorPage;
struct ReportTestDatabase;
class ReportPage;
class SavedChartPage;
class SavedItemModel;
class SavedReportPage;
class StatisticListNode;
class StatisticPropertiesPage;

namespace alerting {
struct DuplicationTarget;
}

namespace transfer {
class TransferRun;
}

// The viewer's main window: the navigation tree "Object List" on the left, one page at a time
// under a common title on the right, the Navigation menu with one entry per open repository, and
// the status bar with its clock. It starts with no connection.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // What the window works with; the defaults are the real ones (the engine at its default
    // instances root, message boxes, the user's options).
    struct Services {
        std::shared_ptr<const db::Driver> driver;
        PromptService* prompts = nullptr;
        QSettings* settings = nullptr;
        // The report package steps run right after a STATSPACK or AWR database session connects.
        db::DbSession::AfterConnect statspackPackageStep;
        db::DbSession::AfterConnect awrPackageStep;
    };

    explicit MainWindow(QWidget* parent = nullptr);
    explicit MainWindow(Services services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // "Connect To Orrery Repository" without the dialog, as it runs once the dialog closed.
    bool connectRepository(const RepositoryConnector::Request& request);
    // Selects a node and opens it, as a click in the tree does.
    void openNode(QTreeWidgetItem* item);
    // "Add Baseline " and " Schedule " of the properties page of a database node.
    // "Save Chart To Repository" of the chart page of `from`: the picture on the saved chart page
    // as a new chart of that node's repository, named `suggestedName` until the user names it.
    void showNewChart(QTreeWidgetItem* from, const QImage& picture, const QString& suggestedName);
    // An HTML report file that is not stored yet (an AWR report, the analyzer's findings) on the
    // saved report page of the selected node's repository, titled `pageTitle` ("View Saved Report"
    // or "View Saved STATSPACK Report"), with id -1, "Not added yet." and the suggested name.
    // False, after "Cannot find target report file to display - " and the path, when the file is
    // missing, or when no repository node is selected.
    bool showUnsavedReport(const QString& file, const QString& pageTitle, const QString& suggestedName);
    SavedChartPage* savedChartPage() const { return savedChartPage_; }
    SavedReportPage* savedReportPage() const { return savedReportPage_; }
    void addBaselineFor(QTreeWidgetItem* database, const alerting::StatisticProperty& statistic);
    void scheduleStatistics(QTreeWidgetItem* database, const std::vector<alerting::StatisticProperty>& statistics);
    QTreeWidget* tree() const { return tree_; }
    const ProgramOptions& options() const { return options_; }
    PageKind currentPage() const { return history_.current().kind; }
    QString pageTitle() const;
    DbRegistryPage* registryPage(QTreeWidgetItem* repositoryNode) const;
    // The application's error handler: logs to orxerr.log and shows the message.
    void reportError(const QString& message);
    // Runs `action`, handing any error to reportError.
    void guard(const std::function<void()>& action);

signals:
    // A report definition was saved or removed: report lists of that kind are rebuilt and a report
    // page runs its report again instead of keeping the rows it showed.
    void reportsChanged(bool awr);
    // "Test Report" opened `database` (a STATSPACK database or AWR connection node): its report
    // page selects report `reportId` and runs it.
    void testReportRequested(QTreeWidgetItem* database, qint64 reportId);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Moving through the tree with the keys opens the page, as a click does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // main_window.cpp: the frame, pages, menus, help, options and exit.
    void buildFrame();
    void buildMenus();
    void applyColours();
    void showPage(QWidget* page, PageKind kind, const QString& title, QTreeWidgetItem* node);
    void goBack();
    void updatePageMenus();
    void showContextHelp();
    void showHelpFile(const QString& name);
    void openCreateSchema();
    void openCurrentNode();
    void firstStartGuide();
    void tickClock();
    bool confirmExit();
    void saveOptions();

    // main_window_repository.cpp: connecting, the repository node, disconnecting.
    void connectWithDialog(const ConnectionProfile* fromProfile = nullptr);
    // The checked repository session, or nullptr after a refusal already shown; errors throw.
    std::unique_ptr<db::DbSession> openRepositorySession(const RepositoryConnector::Request& request);
    void reloadProfiles();
    void rebuildConnectionMenu();
    bool profileEnabled(const ConnectionProfile& profile) const;
    void runInstallWindow(db::DbSession& session);
    void addRepositoryNode(std::unique_ptr<db::DbSession> session);
    void buildRepositoryChildren(ConnectedRepository& repository);
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, TreeNode* node, const QString& caption, int index = -1);
    void addStatspackNode(ConnectedRepository& repository, const RegisteredDatabase& database, bool afterApply);
    void addAwrNode(ConnectedRepository& repository, const RegisteredDatabase& database);
    void registryChanged(ConnectedRepository& repository, const RegisteredDatabase& database);
    void registryRemoved(ConnectedRepository& repository, qint64 dbid, int instNum);
    void disconnectSelected(bool fromPageLink);
    void disconnectRepository(ConnectedRepository& repository);
    void removeRepository(ConnectedRepository& repository);
    // The installation window in load or remove mode for the selected repository; afterwards the
    // repository node is selected again.
    void manageReportSets(InstallMode mode);

    // main_window_exchange.cpp: report exchange files of the repository page and the AWR page.
    void addExchangeActions(QMenu* setup, QMenu* awr);
    void exportReportsByVersion();
    void exportChosenReports(bool awr);
    // Reads an XML file of reports; with the page's remove option each document's report set goes
    // first, after a confirmation. The report lists are rebuilt afterwards.
    void importReports(bool awr);

    // main_window_reports.cpp: the report configuration trees and the report definition page.
    // Rebuilds the report configuration trees of a repository from WORX_REPORTS.
    void rebuildReportConfiguration(ConnectedRepository& repository);
    // Rebuilds one kind's tree; the report `selectId` (else the one selected before) is selected again.
    void fillReportConfiguration(ConnectedRepository& repository, bool awr, qint64 selectId = -1);
    void openReportDefinition(ConnectedRepository& repository, ReportDefinitionNode& node);
    ReportEditorPage& editorPage(ConnectedRepository& repository);
    void reportDefinitionsChanged(ConnectedRepository& repository, bool awr);
    void openSelectedReportNode();
    void testReport(ConnectedRepository& repository, QTreeWidgetItem* database);
    // The definition page of a report shown on a report page under `pageNode`.
    void openReportDefinitionOf(QTreeWidgetItem* pageNode, qint64 reportId, bool awr);
    // The "Test Report" list: open STATSPACK databases, or AWR connections, of the version key.
    std::vector<ReportTestDatabase> testDatabases(const ConnectedRepository& repository, const QString& versionKey,
                                                  bool awr) const;
    ConnectedRepository* repositoryOf(QTreeWidgetItem* item) const;
    QStringList openConnectStrings() const;

    // main_window_nodes.cpp: what opening each node does.
    void openRepositoryNode(ConnectedRepository& repository, QTreeWidgetItem* item);
    void openStatspackDatabase(StatspackDatabaseNode& node);
    void openAwrConnection(AwrConnectionNode& node);
    void buildStatspackChildren(StatspackDatabaseNode& node, bool hasStatspack);
    void buildAwrChildren(AwrConnectionNode& node);
    // Below a "Setup STATSPACK" or "Setup AWR Repository" node: each database the history holds.
    void addSetupDatabaseNodes(QTreeWidgetItem* setupItem, db::DbSession& session, bool awr);
    std::optional<QString> askLogon(const QString& connectString);
    void showNodePage(TreeNode& node, const QString& title);
    // A database's report page, made when first shown and kept in `slot` as long as its node.
    void showReportPage(std::unique_ptr<ReportPage>& slot, db::DbSession& database, db::DbSession& repository,
                        PageKind kind, const QString& title, QTreeWidgetItem* node);
    // Opens a registered database's node and shows its report page; null when it has none.
    ReportPage* showDatabaseReportPage(QTreeWidgetItem* database);
    static QString awrPageTitle(const AwrConnectionNode& node);
    // main_window_overview.cpp: the database overview of a STATSPACK database or AWR connection,
    // made when first shown and kept with its node.
    void showOverviewPage(RegisteredDatabaseNode& database, QTreeWidgetItem* node);
    // The charts' start: the program options and orxchart.cfg, whose damage is reported once.
    ReportChartController::Settings chartSettings();
    // orxchart.cfg keeps the look of the active chart of the report page used last.
    void saveChartLook();

    // Baselines and schedules (main_window_alerting.cpp).
    struct AlertingPages {
        BaselinePage* baseline;
        SchedulePage* schedule;
    };
    QTreeWidgetItem* addStatisticNode(RegisteredDatabaseNode& database, const QString& caption, PageKind page, bool awr);
    void fillAlertingBranch(QTreeWidgetItem* branch);
    void refillAlertingBranches(RegisteredDatabaseNode& database, bool baselines);
    // After an import: every database's baseline and schedule branches read again.
    void refillEveryAlertingBranch();
    bool openAlertingNode(TreeNode& node, QTreeWidgetItem* item);
    AlertingPages alertingPages(RegisteredDatabaseNode& database);
    bool holdsItem(const QTreeWidgetItem* item) const;
    // main_window_properties.cpp: the statistic properties pages.
    // A properties page; its "Build Graph" charts on the report page `chartPage` gives (shown).
    // " Schedule " and "Add Baseline " open their pages for the database under `databaseNode`.
    std::unique_ptr<StatisticPropertiesPage> makePropertiesPage(db::DbSession& repository, QTreeWidgetItem* databaseNode,
                                                                std::function<ReportPage*()> chartPage);
    // "Statistic Properties" on a report page: the grid's cells picked and shown.
    void showStatisticProperties(ReportPage& reportPage, QTreeWidgetItem* node);
    void openStatisticList(StatisticListNode& node);
    // "Show Statistic Properties" on the overview: the database's statistic list with it current.
    void showStatisticOf(QTreeWidgetItem* databaseItem, qint64 propertyId);
    std::set<qint64> targetSnapshots(db::DbSession& repository, const alerting::DuplicationTarget& target);
    // main_window_saved.cpp: "Saved Charts" and "Saved Reports" and their pages.
    void addSavedItemPages();
    // Lists the stored charts or reports below their node again.
    void fillSavedList(ConnectedRepository& repository, SavedKind kind);
    void openSavedItem(SavedItemNode& node);
    // The page shows its model, under the node of the stored item or else the list's node.
    void showSavedPage(ConnectedRepository& repository, SavedKind kind);
    ConnectedRepository* repositoryOfSession(const db::DbSession& session) const;
    // The item the saved chart or saved report page shows.
    const SavedItemModel& savedModel(SavedKind kind) const;
    void savedItemStored(SavedKind kind);
    void savedItemRemoved(SavedKind kind);
    // "AWR PROD 2024-03-15 10:00:00": the database of a chart page's node and the current time.
    QString suggestedChartName(QTreeWidgetItem* from) const;

    // main_window_services.cpp: the "Configure Services" page of a repository, focused on
    // `serviceId` when given.
    void openServices(ConnectedRepository& repository, QTreeWidgetItem* item, std::optional<qint64> serviceId = std::nullopt);

    // main_window_statspack_tools.cpp: what the STATSPACK tools share.
    QMenu* buildStatspackToolsMenu();
    // The report page node of the STATSPACK repository `item` is, or is below; null for others.
    StatspackNode* statspackRepositoryOf(QTreeWidgetItem* item) const;
    // The report page nodes of every open STATSPACK repository, in tree order.
    std::vector<StatspackNode*> connectedStatspackRepositories() const;
    // main_window_statspack_removal.cpp: "Remove STATSPACK Data" and the database information page.
    void addStatspackRemovalActions(QMenu* tools);
    void openStatspackRemoval();
    void openStatspackInformation(StatspackSetupDatabaseNode& node);
    void openAwrInformation(StatspackSetupDatabaseNode& node);
    // Shows `page`, kept in `slot` (with the node that owns the session) in place of the one before.
    template <typename Page>
    void showStatspackPage(std::unique_ptr<Page>& slot, std::unique_ptr<Page> page, PageKind kind, const QString& title,
                           QTreeWidgetItem* node);
    void removeStatspackDatabaseNode(QTreeWidgetItem* item);

    // main_window_statspack_admin.cpp: administration of the STATSPACK schema of a report page.
    void addStatspackAdministrationActions(QMenu* tools);
    // Shows the setup page for a "Setup STATSPACK" node; false for other nodes.
    bool openStatspackAdministrationNode(TreeNode& node, QTreeWidgetItem* item);
    void showStatspackSetup(StatspackNode& reports, QTreeWidgetItem* item);
    void showStatspackJob(StatspackNode& reports, QTreeWidgetItem* item);
    // Snapshots were taken, copied in or removed: the schema's report page lists its databases and
    // snapshots again and shows today's.
    void statspackHistoryChanged(StatspackNode& reports);
    // The STATSPACK repository of the selected node, when no report works on its session (it takes
    // one statement at a time); null after saying why not.
    StatspackNode* idleStatspackRepository();
    // True, after saying so, while a report or the overview of the database works on its session.
    bool statspackSessionBusy(StatspackNode& reports);
    // The guard of the administration pages: the viewer's, refusing while the session is busy.
    Guard statspackGuard(StatspackNode& reports);

    // True, after saying so, while the overview of `database` or `reportPage` works on the session
    // the page named `text` reads.
    bool historySessionBusy(RegisteredDatabaseNode* database, ReportPage* reportPage, const QString& text);

    // main_window_awr_admin.cpp: the STATSPACK administration pages in their AWR mode.
    void buildAwrToolsMenu();
    // The AWR connection `item` is, or is below; null for other nodes.
    AwrConnectionNode* awrConnectionOf(QTreeWidgetItem* item) const;
    // The AWR connection of the selected node, connected and with no report working on its session.
    AwrConnectionNode* idleAwrConnection();
    bool awrSessionBusy(AwrConnectionNode& connection);
    Guard awrGuard(AwrConnectionNode& connection);
    void showAwrSetup(AwrConnectionNode& connection, QTreeWidgetItem* item);
    void openAwrRemoval();
    // Snapshots were taken or removed: the AWR report page lists them again.
    void awrHistoryChanged(AwrConnectionNode& connection);

    // main_window_awr_tools.cpp: ADDM, ASH and the AWR reports of an AWR connection.
    void addAwrToolActions(QMenu* tools);
    // The database and snapshots the AWR report page has chosen, for a tool page to start with.
    struct AwrPageStart {
        std::optional<reports::DatabaseEntry> database;
        std::optional<qint64> startId;
        std::optional<qint64> finishId;
    };
    AwrPageStart awrPageStart(AwrConnectionNode& connection) const;
    void openAddm();
    void openAsh();
    void openAwrReportRun(transfer::AwrReportKind kind);

    // main_window_analyzer.cpp: "Analyze STATSPACK Report", whose page opens as an unsaved report.
    void addAnalyzerAction(QMenu* tools);

    // main_window_transfer.cpp: copying STATSPACK data between repositories and to and from files.
    void addTransferActions(QMenu* tools);
    // Shows a new copy, export or import page in place of the one before; it offers `offered`.
    void showTransferPage(QWidget* page, const QString& title, QTreeWidgetItem* node,
                          std::vector<const StatspackNode*> offered);
    // The transfer page goes when a repository it offers leaves the tree: it holds their sessions.
    void dropOrphanedTransferPage();
    // Runs a copy, export or import in the progress window, modal, unless a report page or an
    // overview still works on one of `sessions`; false when it did not run.
    bool runTransfer(std::unique_ptr<transfer::TransferRun> run, const QString& caption,
                     const std::vector<db::DbSession*>& sessions);
    // The report pages of `sessions` list their snapshots again, with Today.
    void transferEnded(const std::vector<db::DbSession*>& sessions);

    std::shared_ptr<const db::Driver> driver_;
    Services hooks_;
    std::unique_ptr<PromptService> ownPrompts_;
    PromptService* prompts_;
    std::unique_ptr<QSettings> ownSettings_;
    QSettings* settings_;
    ProgramOptions options_;
    ConnectionProfiles profiles_;
    ErrorLog errorLog_;
    QString pendingConnectString_;
    QAction* removeExistingStatspackReports_ = nullptr;
    QAction* removeExistingAwrReports_ = nullptr;
    TreeObjects objects_;
    std::vector<std::unique_ptr<ConnectedRepository>> repositories_;
    PageHistory history_;
    bool exitConfirmed_ = false;
    bool chartSettingsReported_ = false;
    QPointer<ReportPage> lastReportPage_;
    bool shown_ = false;

    QTreeWidget* tree_ = nullptr;
    QTreeWidgetItem* welcomeItem_ = nullptr;
    QLabel* title_ = nullptr;
    QAction* back_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    LinkPage* welcomePage_ = nullptr;
    LinkPage* awrWelcomePage_ = nullptr;
    QWidget* emptyPage_ = nullptr;
    BaselinePage* baselinePage_ = nullptr;
    SchedulePage* schedulePage_ = nullptr;
    db::DbSession* alertingRepository_ = nullptr;
    QTextBrowser* helpPage_ = nullptr;
    QMenu* connectionMenu_ = nullptr;
    QMenu* navigationMenu_ = nullptr;
    QAction* disconnect_ = nullptr;
    QLabel* clock_ = nullptr;
    std::vector<std::pair<QMenu*, std::vector<PageKind>>> pageMenus_;
    // The properties page of each report page, made at its first "Statistic Properties".
    std::map<const ReportPage*, std::unique_ptr<StatisticPropertiesPage>> propertiesPages_;
    // The copy, export or import page shown last and the repositories it offers.
    QPointer<QWidget> transferPage_;
    SavedChartPage* savedChartPage_ = nullptr;
    SavedReportPage* savedReportPage_ = nullptr;
    std::vector<const StatspackNode*> transferRepositories_;
};

}  // namespace orx
