// Puts the viewer into one state for a screenshot and leaves it running until it is killed:
//   screenshot_driver main|registry|connect|services|statspack-setup
// $ORX_INSTANCES and $ORX_HOME name fresh folders; the instances REPO (repository owner ORX) and
// PROD (STATSPACK owner PERFSTAT, registered for STATSPACK and AWR) are made on the first run;
// services shows "Configure Services" with a service of a few tasks on PROD; statspack-setup
// makes PROD's PERFSTAT a real STATSPACK schema and shows its "Setup STATSPACK" page.
//   screenshot_driver saved-chart|saved-report
// a saved chart of PROD's STATSPACK history, or a saved HTML report of its top wait events,
// stored in REPO on the first run and opened from "Saved Charts" or "Saved Reports".
//   screenshot_driver demo-awr-addm|demo-awr-ash|demo-awr-report
// DB102's AWR connection: an ADDM task over its last six snapshots, the Active Session History of
// that interval, or its AWR report as an unsaved report.
//   screenshot_driver demo|demo-registry|demo-awr|demo-817|demo-editor
//   screenshot_driver demo-report-102|demo-report-817|demo-report-filtered
// shows the demo repository that `orxdb demo --with-repository` made in $ORX_INSTANCES; the
// demo-report states open a database's report page and run a report on it.
//   screenshot_driver demo-chart-week|demo-chart-panels|demo-chart-hourly|demo-chart-print
// chart "user calls" of DB102's "Instance Activity Statistics": over the whole history with its
// linear trend; a day of it beside a second panel of "user commits"; its hourly average over the
// history; the print preview of the week's chart.
//   screenshot_driver demo-baseline|demo-schedule|demo-alert-history
// DB102's "user calls" statistic with a baseline, a schedule and alerts: the baseline page and the
// schedule page opened from the tree, and the alert history of the whole database.
//   screenshot_driver demo-properties|demo-favourites
// "Statistic Properties" on the totals of "user calls" and "user commits" of DB102's "Instance
// Activity Statistics": the properties page with the picked cells; demo-favourites saves them,
// makes them favourites and goes back to the report page, where the first favourite is charted.
//   screenshot_driver demo-overview
// DB102's database overview over its last ten snapshots, with "user calls" and "user commits"
// marked for the overview (stored in the demo repository on the first run).
//   screenshot_driver copy-page|copy-progress
// "Copy STATSPACK Data" from SPA to SPB, two 10.2 STATSPACK repositories with a day of snapshots
// (made and registered on the first run beside REPO and PROD), with SPA's newest snapshots
// selected; copy-progress proceeds and shows the progress window after the copy.
//   screenshot_driver demo-first-start|demo-failed-connect
// start as the viewer does the first time after the demo, with real message boxes: the guide
// offers the saved profile; demo-failed-connect answers Yes, types a wrong password and presses
// Connect, which leaves the dialog open under the error.
#include "alerting/property_store.h"
#include "prompt/scripted_prompts.h"
#include "service/config/services_model.h"
#include "viewer/services_page.h"
#include "reports/execution/report_runner.h"
#include "repository/connection/connection_profiles.h"
#include "repository/creation/repository_objects.h"
#include "repository/credential_cipher.h"
#include "repository/db/db_query.h"
#include "repository/db/db_statement.h"
#include "repository/db/engine_driver.h"
#include "repository/packages/package_step.h"
#include "repository/profile_file.h"
#include "repository/program_folder.h"
#include "viewer/charts/chart_panels.h"
#include "viewer/connect_dialog.h"
#include "viewer/copy_page.h"
#include "viewer/db_registry_page.h"
#include "viewer/install_window.h"
#include "viewer/interval_panel.h"
#include "viewer/main_window.h"
#include "viewer/qt_prompts.h"
#include "viewer/report_grid_view.h"
#include "viewer/report_page.h"
#include "viewer/report_tree.h"
#include "viewer/statistic_properties_page.h"
#include "viewer/transfer_snapshot_picker.h"
#include "viewer/models/connect_dialog_model.h"
#include "viewer/models/db_registry_model.h"

#include "engine/catalog/instance_store.h"
#include "engine/workload/demo_databases.h"

#include "alerting_screens.h"
#include "awr_tool_screens.h"
#include "saved_screens.h"
#include "statspack_admin_screens.h"
#include "prod_registration.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QSettings>
#include <QTreeWidget>

namespace {

using namespace orx;

void run(db::DbSession& session, std::initializer_list<const char*> statements) {
    for (const char* sql : statements) {
        db::DbStatement statement(session);
        statement.setSql(QString::fromUtf8(sql));
        statement.execute();
    }
    session.commit();
}

std::unique_ptr<db::DbSession> logon(const std::shared_ptr<const db::Driver>& driver, const QString& connectString) {
    auto session = std::make_unique<db::DbSession>(driver);
    session->setConnectString(connectString);
    session->setConnectMode(db::DbSession::connectModeForUser(session->userName()));
    session->connect();
    return session;
}

void prepare(const std::shared_ptr<const db::Driver>& driver, PromptService& prompts) {
    engine::InstanceStore store;
    if (store.exists("REPO")) return;
    store.create("REPO", engine::InstanceOptions{.sysPassword = "syspw", .dbid = 1111, .hostName = "repohost"});
    store.create("PROD", engine::InstanceOptions{.sysPassword = "syspw", .dbid = 4242, .hostName = "prodhost"});
    run(*logon(driver, QStringLiteral("sys/syspw@REPO")),
        {"create user orx identified by orxpw", "grant connect, resource to orx"});
    run(*logon(driver, QStringLiteral("sys/syspw@PROD")),
        {"create user perfstat identified by perfpw", "grant connect, resource to perfstat",
         "grant select_catalog_role to perfstat"});
    run(*logon(driver, QStringLiteral("perfstat/perfpw@PROD")),
        {"create table stats$database_instance (dbid number, instance_number number, db_name varchar2(9), "
         "version varchar2(17), startup_time date)",
         "insert into stats$database_instance values (4242, 1, 'PROD', '10.2.0.4.0', sysdate)"});
    const auto repository = logon(driver, QStringLiteral("orx/orxpw@REPO"));
    createRepositoryTablesIfMissing(*repository, QStringLiteral(ORX_SOURCE_SHARE "/SQL/ORXTabs.sql"), {});
    testing::registerProdDatabase(*repository, driver, prompts);
}

// SPA and SPB: two 10.2 STATSPACK databases with a day of history, registered in REPO.
void prepareCopyDatabases(const std::shared_ptr<const db::Driver>& driver, PromptService& prompts) {
    if (engine::InstanceStore().exists("SPA")) return;
    const auto repository = logon(driver, QStringLiteral("orx/orxpw@REPO"));
    for (const auto& [name, dbid] : {std::pair{"SPA", 1020010001LL}, std::pair{"SPB", 1020020002LL}}) {
        engine::workload::buildDemoDatabase({}, {name, "10.2.0.4.0", dbid}, 1);
        DbRegistryModel registry(*repository, driver, CredentialCipher::installation(), prompts);
        registry.newDatabase();
        registry.form.kind = DatabaseKind::Statspack;
        registry.form.statspackPassword = QStringLiteral("perfstat");
        registry.form.connStr = QString::fromLatin1(name);
        registry.apply();
    }
}

// The first registered database node whose caption starts with `name`.
QTreeWidgetItem* databaseNode(QTreeWidgetItem* repository, const QString& name) {
    for (int i = 0; i < repository->childCount(); ++i)
        if (repository->child(i)->text(0).startsWith(name + u':')) return repository->child(i);
    return nullptr;
}

// Opens the database's report page on the interval of the newest six snapshots and runs a report;
// `then` runs once its rows are in the grid.
void runReport(MainWindow& window, const QString& database, const QString& title,
               const std::function<void(ReportPage&)>& then = {}) {
    window.openNode(databaseNode(window.tree()->topLevelItem(1), database));
    auto* page = window.findChild<ReportPage*>();
    if (!page) return;
    reports::IntervalSelection& selection = page->selection();
    const auto& snapshots = selection.snapshots();
    if (snapshots.size() < 6) return;
    selection.setStart(snapshots.at(5).snapId);
    selection.setFinish(snapshots.at(0).snapId);
    page->intervalPanel()->showSelection();
    if (then) QObject::connect(&page->work(), &BackgroundWork::ended, page, [page, then] { then(*page); });
    if (QTreeWidgetItem* report = page->reportTree()->findReport(title)) {
        page->reportTree()->setCurrentItem(report);
        page->openReport(report->data(0, Qt::UserRole).toLongLong());
    }
}

// Runs `then` once, after the page's running work has ended.
void afterWork(ReportPage& page, std::function<void()> then) {
    QObject::connect(&page.work(), &BackgroundWork::ended, &page, std::move(then), Qt::SingleShotConnection);
}

// Makes the grid's cell of the statistic's total the current one.
void selectTotal(ReportPage& page, const QString& statistic) {
    const reports::ReportGridModel& model = page.gridModel();
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row, 0).data().toString() == statistic) {
            page.gridView()->table()->setCurrentIndex(model.index(row, 1));
            page.gridView()->table()->scrollTo(model.index(row, 1));
        }
}

// Runs a chart command of the page on the statistic's total; `then` runs once it is built.
void chartTotal(ReportPage& page, const QString& statistic, const QString& command,
                const std::function<void(ReportPage&)>& then = {}) {
    selectTotal(page, statistic);
    if (then) afterWork(page, [&page, then] { then(page); });
    page.charts().action(command)->trigger();
}

// DB102's report page on its newest `snapshots` snapshots (0: all of them) showing "Instance
// Activity Statistics"; `then` runs once its rows are in the grid.
void activityStatistics(MainWindow& window, std::size_t snapshots, const std::function<void(ReportPage&)>& then) {
    window.resize(1800, 1000);
    window.openNode(databaseNode(window.tree()->topLevelItem(1), QStringLiteral("DB102")));
    auto* page = window.findChild<ReportPage*>();
    if (!page) return;
    reports::IntervalSelection& selection = page->selection();
    const auto& listed = selection.snapshots();  // newest first
    if (listed.size() < 2) return;
    selection.setStart(listed.at(snapshots == 0 ? listed.size() - 1 : std::min(snapshots, listed.size()) - 1).snapId);
    selection.setFinish(listed.front().snapId);
    page->intervalPanel()->showSelection();
    if (QTreeWidgetItem* report = page->reportTree()->findReport(QStringLiteral("Instance Activity Statistics"))) {
        page->reportTree()->setCurrentItem(report);
        afterWork(*page, [page, then] { QTimer::singleShot(0, page, [page, then] { then(*page); }); });
        page->openReport(report->data(0, Qt::UserRole).toLongLong());
    }
}

// The series list's last series with a function of it.
void addFunctionOfLast(ReportPage& page, const QString& command) {
    const auto& series = page.chartPanels()->document(page.chartPanels()->activePanel()).series;
    if (series.empty()) return;
    page.chartPanels()->selectSeries({series.back().name});
    page.chartPanels()->action(command)->trigger();
}

void showChartState(MainWindow& window, const QString& mode) {
    const QString refresh = QStringLiteral("Refresh STATSPACK Chart");
    const QString userCalls = QStringLiteral("user calls");
    if (mode == QLatin1String("demo-chart-week")) {
        activityStatistics(window, 0, [=](ReportPage& page) {
            chartTotal(page, userCalls, refresh,
                       [](ReportPage& built) { addFunctionOfLast(built, QStringLiteral("Add Trend For Selected Series")); });
        });
    } else if (mode == QLatin1String("demo-chart-panels")) {
        activityStatistics(window, 25, [=](ReportPage& page) {
            chartTotal(page, userCalls, refresh, [](ReportPage& built) {
                built.chartPanels()->addPanel();
                chartTotal(built, QStringLiteral("user commits"), QStringLiteral("Refresh STATSPACK Chart"));
            });
        });
    } else if (mode == QLatin1String("demo-chart-hourly")) {
        activityStatistics(window, 0, [=](ReportPage& page) { chartTotal(page, userCalls, QStringLiteral("Average By Hour")); });
    } else if (mode == QLatin1String("demo-chart-print")) {
        activityStatistics(window, 0, [=](ReportPage& page) {
            chartTotal(page, userCalls, refresh, [](ReportPage& built) {
                QTimer::singleShot(0, &built, [&built] { built.chartPanels()->action(QStringLiteral("Print Preview"))->trigger(); });
            });
        });
    }
}

// The totals of the statistics selected in the grid and "Statistic Properties" triggered.
void pickTotals(ReportPage& page, const QStringList& statistics) {
    const reports::ReportGridModel& model = page.gridModel();
    QItemSelection cells;
    for (int row = 0; row < model.rowCount(); ++row)
        if (statistics.contains(model.index(row, 0).data().toString())) cells.select(model.index(row, 1), model.index(row, 1));
    page.gridView()->table()->selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect);
    page.statisticPropertiesAction()->trigger();
}

void showPropertiesState(MainWindow& window, const QString& mode) {
    const QStringList statistics{QStringLiteral("user calls"), QStringLiteral("user commits")};
    activityStatistics(window, 12, [&window, mode, statistics](ReportPage& page) {
        pickTotals(page, statistics);
        auto* properties = window.findChild<StatisticPropertiesPage*>();
        if (!properties || mode != QLatin1String("demo-favourites")) return;
        alerting::StatisticPropertiesModel& model = properties->model();
        model.save();
        for (int row = 0; row < static_cast<int>(model.listed().size()); ++row) {
            model.setSelected({row});
            model.addFavourite();
        }
        page.propertiesChanged();
        window.openNode(databaseNode(window.tree()->topLevelItem(1), QStringLiteral("DB102"))->child(0));
        ReportTree& tree = *page.reportTree();
        if (QTreeWidgetItem* favourites = tree.favouritesItem(); favourites && favourites->childCount() > 0) {
            tree.setCurrentItem(favourites->child(0));
            emit tree.itemClicked(favourites->child(0), 0);
        }
    });
}

// "user calls" and "user commits" of DB102's "Instance Activity Statistics" marked for the overview,
// unless the demo repository holds them already.
void seedOverviewStatistics(const std::shared_ptr<const db::Driver>& driver) {
    const auto repository = logon(driver, QStringLiteral("orx/orx@ORXREPO"));
    const qint64 dbid = engine::InstanceStore().identity("DB102").dbid;
    alerting::PropertyStore store(*repository);
    const auto stored = store.loadForDatabase(dbid, 1);
    db::DbQuery report(*repository);
    report.setSql(QStringLiteral("select id from worx_reports where title = 'Instance Activity Statistics' "
                                 "and version = '10.2.' and awr = 'N'"));
    report.open();
    if (report.eof()) return;
    const std::pair<const char*, const char*> statistics[] = {{"user calls", "$00C08000"}, {"user commits", "$000060E0"}};
    for (const auto& [statistic, color] : statistics) {
        const QString name = QString::fromLatin1(statistic);
        if (std::any_of(stored.begin(), stored.end(),
                        [&](const alerting::StatisticProperty& property) { return property.referenceValue == name; }))
            continue;
        alerting::StatisticProperty property;
        property.reportId = report.field(0).asInteger();
        property.dbid = dbid;
        property.instanceNumber = 1;
        property.fieldNumber = 1;
        property.referenceField = QStringLiteral("STATNAME");
        property.referenceValue = name;
        property.statName = name + QStringLiteral(" - Total");
        property.query = reports::ReportRunner(*repository).readReport(property.reportId).sql;
        property.message = QStringLiteral("Alert message for \"%1\" statistic.").arg(property.statName);
        property.color = QString::fromLatin1(color);
        property.overview = true;
        store.insert(property);
    }
}

// Wait events of file reads, the longest waits first.
void filterAndSort(ReportPage& page) {
    ReportGridView* grid = page.gridView();
    grid->table()->setCurrentIndex(page.gridModel().index(0, 0));
    grid->patternField()->setEditText(QStringLiteral("*read*"));
    grid->performFilter();
    page.gridModel().sortByHeaderClick(2);
}

// Answers the first-start question Yes, then gives the connect dialog a wrong password and presses
// Connect, as a user who mistyped it would.
void failConnectAfterFirstStart() {
    QTimer::singleShot(800, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* question = qobject_cast<QMessageBox*>(top)) question->button(QMessageBox::Yes)->click();
    });
    QTimer::singleShot(1600, [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(top);
            if (!dialog || dialog->windowTitle() != QLatin1String("Connect Dialog")) continue;
            for (auto* edit : dialog->findChildren<QLineEdit*>())
                if (edit->echoMode() == QLineEdit::Password) edit->setText(QStringLiteral("not-the-password"));
            for (auto* button : dialog->findChildren<QPushButton*>())
                if (button->text() == QLatin1String("Connect")) QTimer::singleShot(0, button, &QPushButton::click);
        }
    });
}

// A service with an alert, a run-procedure and an Inkwell task on PROD, made on the first run;
// the page shows the run-procedure task.
void showServices(MainWindow& window, QTreeWidgetItem* repository, const std::shared_ptr<const db::Driver>& driver,
                  PromptService& prompts) {
    window.resize(1200, 760);
    const auto session = logon(driver, QStringLiteral("orx/orxpw@REPO"));
    service::ServicesModel model(*session, prompts, ProgramFolder::path());
    model.load();
    if (model.services().empty()) {
        model.newService();
        model.setServiceName(QStringLiteral("Night Watch"));
        model.setComments(QStringLiteral("Alerts and nightly jobs of PROD"));
        model.setValue(service::parameter::kLogFile, QStringLiteral("/var/log/orrery/nightwatch.log"));
        model.save();
        const auto addTask = [&](int type, const QString& name, const QString& value) {
            model.load();
            model.newTask();
            model.setDatabase(model.databaseChoices().value(0));
            model.setTaskType(type);
            if (!name.isEmpty()) model.setValue(name, value);
            model.save();
        };
        addTask(1, {}, {});
        addTask(5, service::parameter::kProcedureName, QStringLiteral("perfstat.statspack.snap"));
        addTask(8, {}, {});
    }
    for (int i = 0; i < repository->childCount(); ++i)
        if (repository->child(i)->text(0) == QLatin1String("Configure Services")) window.openNode(repository->child(i));
    auto* page = window.findChild<ServicesPage*>();
    if (!page) return;
    page->model().select({service::ServicesModel::NodeKind::Task, 0, 0, 1});
    page->showModel();
}

// "Copy STATSPACK Data" on SPA's report page, towards SPB, with SPA's three newest snapshots.
void showCopyState(MainWindow& window, QTreeWidgetItem* repository, ScriptedPrompts& prompts, bool proceed) {
    window.resize(1200, 800);
    QTreeWidgetItem* target = databaseNode(repository, QStringLiteral("SPB"));
    QTreeWidgetItem* source = databaseNode(repository, QStringLiteral("SPA"));
    if (!target || !source) return;
    window.openNode(target);
    window.openNode(source);
    window.tree()->expandAll();
    QTreeWidgetItem* reportPage = source->child(0);
    window.tree()->setCurrentItem(reportPage);
    window.openNode(reportPage);
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == QLatin1String("Copy STATSPACK Data Between Databases")) action->trigger();
    auto* page = window.findChild<CopyPage*>();
    if (!page) return;
    page->targetPicker()->setCurrentIndex(page->sourcePicker()->currentIndex() == 0 ? 1 : 0);
    QListWidget* snapshots = page->snapshotPicker()->snapshotList();
    for (int row = 0; row < 3 && row < snapshots->count(); ++row) snapshots->item(row)->setSelected(true);
    page->overwriteBox()->setChecked(true);
    if (!proceed) return;
    prompts.answer(true);
    QTimer::singleShot(0, page, &CopyPage::proceed);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Orrery Enterprise"));
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("main");
    auto driver = std::make_shared<const db::EngineDriver>();
    ScriptedPrompts prompts;
    QtPrompts messageBoxes;
    const bool demo = mode.startsWith(QLatin1String("demo"));
    const bool firstStart = mode == QLatin1String("demo-first-start") || mode == QLatin1String("demo-failed-connect");
    if (!demo) prepare(driver, prompts);
    prepareStatspackAdminState(mode);
    if (!demo) prepareSavedState(mode, driver, prompts);
    const bool copy = mode == QLatin1String("copy-page") || mode == QLatin1String("copy-progress");
    if (copy) prepareCopyDatabases(driver, prompts);
    QSettings settings(QStringLiteral("%1/Enterprise.ini").arg(qEnvironmentVariable("ORX_HOME")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("showInstallWin"), firstStart);
    // The overview opens with the database instead of its report page.
    settings.setValue(QStringLiteral("SkipOverview"), mode != QLatin1String("demo-overview"));
    if (mode == QLatin1String("demo-overview")) seedOverviewStatistics(driver);

    MainWindow::Services services;
    services.driver = driver;
    services.prompts = firstStart ? static_cast<PromptService*>(&messageBoxes) : &prompts;
    services.settings = &settings;
    if (demo) {
        // the viewer's own package steps, with the scripts of the program folder ($ORX_HOME)
        services.statspackPackageStep = PackageStep::statspackHandler(ProgramFolder::path(), prompts);
        services.awrPackageStep = PackageStep::awrHandler(ProgramFolder::path(), prompts);
    }
    MainWindow window(services);
    window.show();
    if (firstStart) {
        if (mode == QLatin1String("demo-failed-connect")) failConnectAfterFirstStart();
        return QApplication::exec();
    }
    if (mode == QLatin1String("connect")) {
        ConnectionProfiles profiles(ProfileFile::defaultPath(), CredentialCipher::installation());
        profiles.load();
        profiles.recordConnect(QStringLiteral("ORX"), QStringLiteral("orxpw"), QStringLiteral("REPO"), true);
        profiles.recordConnect(QStringLiteral("ADMIN"), {}, QStringLiteral("TESTDB"), false);
        profiles.setLastUsed(0);
        static ConnectDialogModel model(profiles, prompts);
        model.open();
        const auto attempt = [&window] {
            bool connected = false;
            window.guard([&] { connected = window.connectRepository({model.userName, model.password, model.server}); });
            return connected;
        };
        auto* dialog = new ConnectDialog(
            model, [](const ConnectionProfile&) { return true; }, attempt, &window);
        dialog->show();
        return QApplication::exec();
    }
    if (demo) {
        window.connectRepository({QStringLiteral("orx"), QStringLiteral("orx"), QStringLiteral("ORXREPO")});
        QTreeWidgetItem* repository = window.tree()->topLevelItem(1);
        if (showAlertingState(window, mode, repository, driver, prompts)) return QApplication::exec();
        if (showAwrToolState(window, mode, repository, prompts)) return QApplication::exec();
        if (mode == QLatin1String("demo-registry")) {
            window.openNode(repository);
            window.registryPage(repository)->selectDatabase(engine::InstanceStore().identity("DB102").dbid);
        } else if (mode == QLatin1String("demo-817")) {
            window.openNode(repository->child(3));
            window.tree()->expandAll();
        } else if (mode == QLatin1String("demo-config")) {
            QTreeWidgetItem* statspackReports = repository->child(6);
            window.tree()->expandItem(statspackReports);
            window.tree()->expandItem(statspackReports->child(1));
            window.tree()->expandItem(statspackReports->child(1)->child(1));
        } else if (mode == QLatin1String("demo-install")) {
            // "Reinstall Pre-Built Orrery Reports" opens the installation window modally.
            window.tree()->setCurrentItem(repository);
            for (QAction* action : window.findChildren<QAction*>())
                if (action->text() == QLatin1String("Reinstall Pre-Built Orrery Reports"))
                    QTimer::singleShot(0, action, &QAction::trigger);
            QTimer::singleShot(500, [] {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (auto* install = qobject_cast<InstallWindow*>(top)) {
                        install->chooseReportSet(QStringLiteral("10.2."), false);
                        install->chooseReportSet(QStringLiteral("10.2."), true);
                    }
            });
        } else if (mode == QLatin1String("demo-editor")) {
            // An AWR report: AWR connections are offered for "Test Report" without being opened first.
            const auto titled = window.tree()->findItems(QStringLiteral("Top Wait Events"), Qt::MatchExactly | Qt::MatchRecursive);
            for (QTreeWidgetItem* report : titled) {
                if (report->parent()->parent()->text(0) != QLatin1String("AWR Version 10.2.")) continue;
                for (QTreeWidgetItem* above = report->parent(); above; above = above->parent()) above->setExpanded(true);
                window.openNode(report);
                window.findChild<QComboBox*>(QStringLiteral("TestDatabases"))->setCurrentIndex(0);
                break;
            }
        } else if (mode == QLatin1String("demo-report-102")) {
            window.resize(1400, 900);
            runReport(window, QStringLiteral("DB102"), QStringLiteral("Instance Activity Statistics"));
        } else if (mode == QLatin1String("demo-report-817")) {
            window.resize(1400, 900);
            runReport(window, QStringLiteral("DB817"), QStringLiteral("Top Wait Events"));
        } else if (mode == QLatin1String("demo-report-filtered")) {
            window.resize(1400, 900);
            runReport(window, QStringLiteral("DB102"), QStringLiteral("Top Wait Events"), filterAndSort);
        } else if (mode == QLatin1String("demo-properties") || mode == QLatin1String("demo-favourites")) {
            showPropertiesState(window, mode);
        } else if (mode == QLatin1String("demo-overview")) {
            window.resize(1900, 1100);
            window.openNode(databaseNode(repository, QStringLiteral("DB102")));
        } else if (mode.startsWith(QLatin1String("demo-chart-"))) {
            showChartState(window, mode);
        } else if (mode == QLatin1String("demo-awr")) {
            QTreeWidgetItem* awrList = repository->child(repository->childCount() - 1);
            window.openNode(awrList->child(1));
            window.tree()->expandAll();
        } else {
            window.openNode(repository->child(1));
            window.tree()->expandAll();
        }
        return QApplication::exec();
    }
    window.connectRepository({QStringLiteral("orx"), QStringLiteral("orxpw"), QStringLiteral("REPO")});
    QTreeWidgetItem* repository = window.tree()->topLevelItem(1);
    if (showStatspackAdminState(window, mode, repository)) return QApplication::exec();
    if (showSavedState(window, mode)) return QApplication::exec();
    if (mode == QLatin1String("registry")) {
        window.openNode(repository);
        window.registryPage(repository)->selectDatabase(4242);
    } else if (mode == QLatin1String("services")) {
        showServices(window, repository, driver, prompts);
    } else if (copy) {
        showCopyState(window, repository, prompts, mode == QLatin1String("copy-progress"));
    } else {
        window.openNode(repository->child(0));
        window.openNode(repository->child(8)->child(0));
        window.tree()->expandAll();
        window.openNode(repository->child(0)->child(0));
    }
    return QApplication::exec();
}
