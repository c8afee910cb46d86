/*
 * Builds the report page and drives it: the interval panel spans the top, and a splitter below
 * holds the report tree and trend ranges next to a group with the toolbar, description, busy row
 * and a vertical splitter of grid and charts. A report run goes from IntervalSelection through
 * ReportExecution::prepare into one BackgroundWork, whose ReportTable reaches ReportGridModel in
 * reportArrived. The session-using entry points check work_.isRunning(), and startWork refuses a
 * second start, so work runs one at a time; setBusy disables the selectors and shows the busy row
 * while it does. open must come first: it loads the databases or offers initial snapshots, and
 * databaseChanged then builds the ReportList shown in the tree. guard runs actions through
 * failureOf and passes any failure to the error reporter.
 */
#include "viewer/report_page.h"

#include "viewer/baseline_picker.h"

#include "prompt/prompt_service.h"
#include "reports/execution/report_title_kinds.h"
#include "repository/db/db_session.h"
#include "repository/program_folder.h"
#include "viewer/charts/chart_panels.h"
#include "viewer/interval_panel.h"
#include "viewer/models/inkwell_launch.h"
#include "viewer/report_grid_view.h"
#include "viewer/report_list_window.h"
#include "viewer/report_tree.h"
#include "viewer/trend_ranges_panel.h"

#include <QAction>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace orx {

namespace {

// The pause handed to takeInitialSnapshots, 3000 ms.
constexpr std::chrono::milliseconds kInitialSnapshotPause{3000};

// Only the icon text changes, which is what a text-only toolbar button shows; the action's full
// text stays as it was. Returning the action lets a new action be stored in a member in one
// statement.
QAction* addCommand(QToolBar* toolbar, QAction* action, const QString& shortText) {
    action->setIconText(shortText);
    toolbar->addAction(action);
    return action;
}

}  // namespace

// Members are initialised in declaration order, so catalogue_ and savedRanges_ exist before
// selection_ takes references to them.
ReportPage::ReportPage(db::DbSession& database, db::DbSession& repository, bool awr, Services services,
                       QWidget* parent)
    : QWidget(parent),
      repository_(repository),
      prompts_(services.prompts),
      reportError_(std::move(services.reportError)),
      catalogue_(database, awr),
      savedRanges_(repository, awr),
      selection_(prompts_, catalogue_, savedRanges_),
      execution_(prompts_, repository) {
    setObjectName(awr ? QStringLiteral("AwrReportPage") : QStringLiteral("ReportPage"));
    // The colours are set before buildReportGroup creates the grid view on model_.
    model_.setColors(services.colors);
    // The interval spans the page; below it the report list beside the report.
    interval_ = new IntervalPanel(selection_, [this](const std::function<void()>& action) { guard(action); }, this);
    // A database chosen in the panel refreshes everything that depends on it, with any failure
    // reported.
    connect(interval_, &IntervalPanel::databaseChosen, this, [this] { guard([this] { databaseChanged(); }); });
    auto* splitter = new QSplitter(this);
    splitter->addWidget(buildNavigation());
    splitter->addWidget(buildReportGroup(services.charts));
    splitter->setStretchFactor(1, 1);
    // Initial widths of 240 and 760 pixels; on resize only the report side stretches.
    splitter->setSizes({240, 760});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(interval_);
    layout->addWidget(splitter, 1);
    // Work started by the `done` of the work that ended (a chart build runs the report) keeps the page busy.
    connect(&work_, &BackgroundWork::ended, this, [this] { setBusy(work_.isRunning()); });
    // Hides the busy row and enables the selectors at start.
    setBusy(false);
}

ReportPage::~ReportPage() = default;

QWidget* ReportPage::buildNavigation() {
    navigation_ = new QWidget(this);
    tree_ = new ReportTree(navigation_);
    trend_ = new TrendRangesPanel(selection_, prompts_, catalogue_.session(),
                                  [this](const std::function<void()>& action) { guard(action); }, navigation_);
    trend_->setMaximumHeight(170);
    connect(tree_, &ReportTree::reportChosen, this, &ReportPage::openReport);
    // The inner lambda captures statId by reference, which holds because guard runs it before
    // returning.
    connect(tree_, &ReportTree::favouriteChosen, this, [this](qint64 statId) { guard([&] { openFavourite(statId); }); });
    connect(tree_, &ReportTree::favouriteRemoveRequested, this,
            [this](qint64 id) { guard([&] { removeFavourite(id); }); });
    auto* layout = new QVBoxLayout(navigation_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree_, 1);
    layout->addWidget(trend_);
    return navigation_;
}

QWidget* ReportPage::buildReportGroup(const ReportChartController::Settings& charts) {
    reportGroup_ = new QGroupBox(this);
    reportGroup_->setObjectName(QStringLiteral("grpReport"));
    description_ = new QPlainTextEdit(reportGroup_);
    description_->setObjectName(QStringLiteral("memDescription"));
    description_->setReadOnly(true);
    description_->setMaximumHeight(48);
    // The grid view is created before buildToolBar, which takes its copy, filter and export
    // actions.
    grid_ = new ReportGridView(model_, prompts_, reportError_, reportGroup_);
    progress_ = new QProgressBar(reportGroup_);
    progress_->setRange(0, 0);  // busy: a run has no measurable progress
    busyText_ = new QLabel(reportGroup_);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), reportGroup_);
    connect(cancel_, &QPushButton::clicked, this, &ReportPage::cancelRun);
    auto* busyRow = new QHBoxLayout;
    busyRow->addWidget(progress_, 1);
    busyRow->addWidget(busyText_);
    busyRow->addWidget(cancel_);

    auto* groupLayout = new QVBoxLayout(reportGroup_);
    groupLayout->addWidget(buildToolBar(reportGroup_));
    groupLayout->addWidget(description_);
    groupLayout->addLayout(busyRow);
    auto* gridAndCharts = new QSplitter(Qt::Vertical, reportGroup_);
    gridAndCharts->addWidget(grid_);
    gridAndCharts->addWidget(buildChartArea(charts));
    // The chart needs the room: its snapshot labels stand upright under it.
    gridAndCharts->setSizes({220, 500});
    groupLayout->addWidget(gridAndCharts, 1);

    // Needs reportGroup_ and selection_; the title shows no report yet.
    showCaption();
    return reportGroup_;
}

QWidget* ReportPage::buildChartArea(const ReportChartController::Settings& charts) {
    auto* area = new QWidget(reportGroup_);
    panels_ = new ChartPanels(prompts_, area);
    // The controller is created before the command row, which looks up each of its actions by
    // caption.
    charts_ = std::make_unique<ReportChartController>(*this, *panels_, charts);
    auto* commands = new QToolBar(area);
    commands->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The trend and average commands go under two buttons, so that the row fits beside the grid.
    const std::vector<std::pair<QString, QStringList>> groups = {
        {QString(), {isAwr() ? QStringLiteral("Refresh AWR Chart") : QStringLiteral("Refresh STATSPACK Chart"),
                     QStringLiteral("Add To Chart"), QStringLiteral("Create STATSPACK Graph For Selected Statistics")}},
        {QStringLiteral("Trend"), {QStringLiteral("Refresh Trend Chart"), QStringLiteral("Create Trend Graph For Selected Statistics"),
                                   QStringLiteral("One Point Per Snapshot Range")}},
        {QStringLiteral("Averages"), {QStringLiteral("Average By Hour"), QStringLiteral("Average By Week Day"),
                                      QStringLiteral("Average By Month")}}};
    // The group with an empty name puts its actions straight on the toolbar; every named group
    // becomes a button whose menu opens on the first click (InstantPopup).
    for (const auto& [group, captions] : groups) {
        if (group.isEmpty()) {
            for (const QString& caption : captions) commands->addAction(charts_->action(caption));
            continue;
        }
        auto* menu = new QMenu(group, area);
        for (const QString& caption : captions) menu->addAction(charts_->action(caption));
        auto* button = new QToolButton(commands);
        button->setText(group);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        commands->addWidget(button);
    }
    baselines_ = new BaselinePicker(*charts_, area);
    auto* commandRow = new QHBoxLayout;
    commandRow->addWidget(commands);
    commandRow->addWidget(baselines_);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(commandRow);
    layout->addWidget(panels_, 1);
    return area;
}

QToolBar* ReportPage::buildToolBar(QWidget* owner) {
    auto* toolbar = new QToolBar(owner);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addCommand(toolbar, grid_->copyAction(), QStringLiteral("Copy"));
    addCommand(toolbar, grid_->viewDataAction(), QStringLiteral("View Data"));
    addCommand(toolbar, grid_->patternFilterAction(), QStringLiteral("Pattern Filter"));
    addCommand(toolbar, grid_->dmlOnlyAction(), QStringLiteral("Show DML Only"));
    auto* exportMenu = new QMenu(QStringLiteral("Export Report Data"), this);
    exportMenu->addActions(grid_->exportActions());
    auto* exportButton = new QToolButton(toolbar);
    exportButton->setText(QStringLiteral("Export"));
    exportButton->setMenu(exportMenu);
    exportButton->setPopupMode(QToolButton::InstantPopup);
    toolbar->addWidget(exportButton);
    toolbar->addSeparator();

    // Checked, it hides the navigation and interval panel so the grid gets the page, and the
    // button text flips from "<" to ">".
    fullGrid_ = addCommand(toolbar, new QAction(QStringLiteral("Toggle Full Report Grid"), this), QStringLiteral("<"));
    fullGrid_->setCheckable(true);
    connect(fullGrid_, &QAction::toggled, this, [this](bool full) {
        navigation_->setVisible(!full);
        interval_->setVisible(!full);
        fullGrid_->setIconText(full ? QStringLiteral(">") : QStringLiteral("<"));
    });
    definition_ =
        addCommand(toolbar, new QAction(QStringLiteral("Report Definition"), this), QStringLiteral("Definition"));
    connect(definition_, &QAction::triggered, this, [this] {
        // Without a report run there is nothing to show, so the command does nothing.
        if (currentReport_)
            emit reportDefinitionRequested(currentReport_->id, currentReport_->versionKey, catalogue_.isAwr());
    });
    separateList_ = addCommand(toolbar, new QAction(QStringLiteral("Open Separate Reports Window"), this),
                               QStringLiteral("Report List"));
    connect(separateList_, &QAction::triggered, this, [this] { guard([this] { openReportListWindow(); }); });
    statisticProperties_ = addCommand(toolbar, new QAction(QStringLiteral("Statistic Properties"), this),
                                      QStringLiteral("Statistic Properties"));
    connect(statisticProperties_, &QAction::triggered, this, [this] {
        // A report open for a database, with rows to pick from.
        if (currentReport_ && selection_.database() && model_.hasDataRows()) emit statisticPropertiesRequested();
    });
    // With ActionsContextMenu the table's right-click menu lists its actions, which puts
    // "Statistic Properties" there as well.
    grid_->table()->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid_->table()->addAction(statisticProperties_);
    inkwell_ = addCommand(toolbar, new QAction(QStringLiteral("Run Inkwell HTML Report"), this),
                          QStringLiteral("Run Inkwell Report"));
    // Enabled only when the Inkwell program is found when the toolbar is built; runInkwell checks
    // again before starting it.
    inkwell_->setEnabled(QFileInfo(inkwellExecutable(ProgramFolder::path())).isExecutable());
    connect(inkwell_, &QAction::triggered, this, &ReportPage::runInkwell);
    return toolbar;
}

void ReportPage::openReportListWindow() {
    // Without a database there is no session to list reports for.
    const reports::DatabaseEntry* entry = selection_.database();
    if (!entry) return;
    if (!listWindow_) {
        const db::DbSession& session = catalogue_.session();
        // The window's model gets its own SnapshotCatalogue on the page's database session and the
        // recent reports of the current database; operator[] creates an empty entry on first use.
        auto model = std::make_unique<ReportListWindowModel>(
            repository_, reports::SnapshotCatalogue(catalogue_.session(), isAwr()),
            session.userName() + u'@' + session.server(), recent_[entry->key]);
        listWindow_ = new ReportListWindow(
            std::move(model), entry->key, [this](const std::function<void()>& action) { guard(action); }, this);
        // Qt::Window makes the child a separate top-level window although the page stays its
        // parent.
        listWindow_->setWindowFlag(Qt::Window);
        connect(listWindow_, &ReportListWindow::openReportRequested, this, &ReportPage::openReportOf);
        // Clearing the pointer makes the next call build a new window.
        connect(listWindow_, &ReportListWindow::closed, this, [this] { listWindow_ = nullptr; });
    }
    listWindow_->show();
    listWindow_->raise();
}

void ReportPage::openReportOf(const QString& databaseKey, qint64 reportId) {
    // Ignored while busy, like a tree click.
    if (work_.isRunning()) return;
    // Example: the window shows "PROD" and the page "TEST": PROD's index in the page's list is
    // chosen and the list rebuilt before the report opens; a key the page does not list does
    // nothing.
    if (!selection_.database() || selection_.database()->key != databaseKey) {
        const auto& databases = selection_.databases();
        const auto found = std::find_if(databases.begin(), databases.end(),
                                        [&](const reports::DatabaseEntry& entry) { return entry.key == databaseKey; });
        if (found == databases.end()) return;
        guard([&] {
            selection_.chooseDatabase(static_cast<int>(found - databases.begin()));
            databaseChanged();
        });
    }
    openReport(reportId);
}

void ReportPage::guard(const std::function<void()>& action) {
    // Failures are reported, not thrown on, so callers carry on after a failed step.
    if (const auto failure = failureOf(action)) reportError_(*failure);
}

bool ReportPage::open() {
    // A running report or the initial snapshots hold the session; the page stays as it is.
    if (work_.isRunning()) return true;
    // The key and interval are taken before loadDatabases, which may replace them.
    const QString key = selection_.database() ? selection_.database()->key : QString();
    const reports::IntervalSelection::Interval before = selection_.interval();
    // On an empty history the result of the snapshot offer becomes open's result.
    if (selection_.loadDatabases().empty()) return offerInitialSnapshots();
    chooseInitialDatabase(key, before);
    return true;
}

void ReportPage::chooseInitialDatabase(const QString& key, const reports::IntervalSelection::Interval& before) {
    // initialDatabase turns the key into the index to choose.
    selection_.chooseDatabase(selection_.initialDatabase(key));
    // The interval the page was left on, when all of it is still listed; otherwise today's.
    if (selection_.interval() != before) selection_.applyToday();
    databaseChanged();
}

bool ReportPage::offerInitialSnapshots() {
    const QString kind = catalogue_.isAwr() ? QStringLiteral("AWR") : QStringLiteral("STATSPACK");
    // Declining shows the empty-history message and returns false, so the viewer stays where it
    // was.
    if (!prompts_.confirm(QStringLiteral("There is no any database and snapshot information stored in the selected %1 "
                                         "repository. Take two initial %1 snapshots now?")
                              .arg(kind))) {
        prompts_.message(catalogue_.emptyHistoryMessage());
        return false;
    }
    busyText_->setText(QStringLiteral("Taking two initial %1 snapshots...").arg(kind));
    setBusy(true);
    // Must follow setBusy(true), which shows the button.
    cancel_->hide();  // two snapshots are taken or not: there is nothing to discard
    // Starts work_ directly, not through startWork, since the busy text is already set and the
    // cancel button stays hidden.
    work_.start([this] { catalogue_.takeInitialSnapshots(kInitialSnapshotPause); },
                [this](const std::optional<QString>& failure) { initialSnapshotsTaken(failure); });
    return true;
}

// Runs when the snapshot work ends, failed or not; the databases are read again either way.
void ReportPage::initialSnapshotsTaken(const std::optional<QString>& failure) {
    if (failure) reportError_(*failure);
    else prompts_.message(catalogue_.initialSnapshotsMessage());
    bool listed = false;
    guard([this, &listed] { listed = !selection_.loadDatabases().empty(); });
    // Still no history: the page asks the viewer to leave it.
    if (!listed) {
        prompts_.message(catalogue_.emptyHistoryMessage());
        emit leaveRequested();
        return;
    }
    // No earlier key or interval applies after the first snapshots.
    guard([this] { chooseInitialDatabase({}, {}); });
}

void ReportPage::databaseChanged() {
    const reports::DatabaseEntry* entry = selection_.database();
    // The panels and caption are refreshed even when no database is chosen; only the report list
    // needs one.
    interval_->showSelection();
    trend_->showRanges();
    showCaption();
    if (!entry) return;
    list_ = std::make_unique<reports::ReportList>(
        repository_,
        reports::ReportList::Database{entry->versionPrefix, catalogue_.isAwr(), entry->dbid, entry->instanceNumber});
    // Each database keeps its own recent reports, keyed by database key.
    list_->rebuild(recent_[entry->key]);
    tree_->showList(*list_);
    showFavourites();
}

void ReportPage::reportDefinitionsChanged() {
    // An edited text must run again even for the interval the grid shows.
    execution_.forget();
    propertiesChanged();
}

void ReportPage::historyChanged() {
    // Ignored while work runs; unlike open, the interval is always reset to today's.
    if (work_.isRunning()) return;
    guard([this] {
        const QString key = selection_.database() ? selection_.database()->key : QString();
        if (selection_.loadDatabases().empty()) return;
        selection_.chooseDatabase(selection_.initialDatabase(key));
        selection_.applyToday();
        databaseChanged();
    });
}

void ReportPage::openReport(qint64 reportId) {
    if (work_.isRunning()) return;
    // The filter is cleared before the run so the new table does not arrive filtered.
    model_.resetFilter();
    runReport(reportId);
    const reports::DatabaseEntry* entry = selection_.database();
    // runReport has only started the work; the recent branch is rebuilt only when opened reports a
    // change in the recent list.
    if (!entry || !list_ || !recent_[entry->key].opened(reportId)) return;
    guard([&] {
        list_->rebuildRecent(recent_[entry->key]);
        tree_->showList(*list_);
    });
}

void ReportPage::runReport(qint64 reportId) {
    if (work_.isRunning()) return;
    std::optional<reports::ReportExecution::Prepared> prepared;
    const reports::IntervalSelection::Interval interval = selection_.interval();
    // prepared stays empty when prepare fails or returns nothing, in which case no work starts.
    guard([&] { prepared = execution_.prepare(reportId, selection_.database(), interval.start, interval.finish); });
    if (!prepared) return;
    // Shared by both lambdas: the worker fills it and the done handler moves the rows out.
    auto table = std::make_shared<reports::ReportTable>();
    db::DbSession& database = catalogue_.session();
    // The worker gets its own copy of the prepared report and a reference to the database session;
    // work_ is destroyed first, so the session outlives the worker.
    startWork(QStringLiteral("Running \"%1\"...").arg(prepared->report.title),
              [prepared = *prepared, table, &database] { *table = reports::ReportExecution::execute(prepared, database); },
              [this, prepared = *prepared, table](const std::optional<QString>& failure) {
                  reportArrived(prepared, std::move(*table), failure);
              });
}

bool ReportPage::startWork(const QString& busyText, std::function<void()> work, BackgroundWork::Done done) {
    // Returns false, starting nothing, while other work runs.
    if (work_.isRunning()) return false;
    busyText_->setText(busyText);
    // A previous showProgress may have left the bar determinate; each new work starts as a busy
    // indicator.
    progress_->setRange(0, 0);  // busy until the work says how far it is
    setBusy(true);
    return work_.start(std::move(work), std::move(done));
}

void ReportPage::showProgress(int done, int total) {
    // Late progress from work already ended is ignored.
    if (!work_.isRunning()) return;
    // Example: done 3 of total 12 shows a quarter of the bar; a total of 0 gives a busy indicator
    // again.
    progress_->setRange(0, total);
    progress_->setValue(done);
}

void ReportPage::runCurrentReport() {
    if (currentReport_) runReport(currentReport_->id);
}

void ReportPage::reportArrived(const reports::ReportExecution::Prepared& prepared, reports::ReportTable table,
                               const std::optional<QString>& failure) {
    // The report is recorded even on failure, so the caption and "Report Definition" refer to the
    // one just attempted.
    currentReport_ = prepared.report;
    description_->setPlainText(prepared.report.description);
    showCaption();
    // Row heights follow the report's title: fitted for reports with long texts, the default for
    // the others.
    grid_->setFitsRowHeights(reports::fitsRowHeights(prepared.report.title));
    if (failure) {
        // The grid must not pass for an empty result: it is cleared, the error is shown and logged,
        // and the next request runs the report again.
        execution_.forget();
        model_.setTable({});
        reportError_(*failure);
        charts_->reportShown();
        return;
    }
    model_.setTable(std::move(table));
    // Recording the loaded run lets a request for the same interval skip running it again.
    execution_.loaded(prepared);
    charts_->reportShown();
    baselines_->refresh();
}

void ReportPage::cancelRun() {
    if (!work_.isRunning()) return;
    // A chart build is stopped through the controller and its work ends on its own; only a plain
    // report run is abandoned.
    if (charts_->isBuilding()) {
        charts_->cancel();
        cancel_->setEnabled(false);
        busyText_->setText(QStringLiteral("Cancelled; finishing the snapshot pair in progress..."));
        return;
    }
    work_.abandon();
    // A statement cannot be interrupted: the worker still holds the database session, so the
    // controls that use it stay disabled until it ends and its rows are thrown away.
    cancel_->setEnabled(false);
    busyText_->setText(QStringLiteral("Cancelled; waiting for the database to finish the statement..."));
}

void ReportPage::setBusy(bool busy) {
    // The optional holds the busy cursor while busy; reset destroys it and restores the normal
    // cursor.
    if (busy) busyCursor_.emplace();
    else busyCursor_.reset();
    for (QWidget* control : {static_cast<QWidget*>(interval_), static_cast<QWidget*>(trend_),
                             static_cast<QWidget*>(tree_)})
        control->setEnabled(!busy);
    progress_->setVisible(busy);
    busyText_->setVisible(busy);
    cancel_->setVisible(busy);
    // Re-enables the button that a previous cancel disabled.
    cancel_->setEnabled(busy);
}

void ReportPage::showCaption() {
    // The selection builds the title from the current report's title, or an empty title when none
    // has run.
    reportGroup_->setTitle(selection_.caption(currentReport_ ? currentReport_->title : QString()));
}

QString ReportPage::reportCaption() const { return reportGroup_->title(); }

QString ReportPage::description() const { return description_->toPlainText(); }

void ReportPage::runInkwell() {
    const QString folder = ProgramFolder::path();
    const QString program = inkwellExecutable(folder);
    // Checked again because the file can change after the toolbar was built.
    if (!QFileInfo(program).isExecutable()) {
        reportError_(QStringLiteral("Unable to find Inkwell executable ") + program);
        return;
    }
    const db::DbSession& database = catalogue_.session();
    // The launch takes the database session's user, password and server.
    const InkwellLaunch launch =
        inkwellLaunch(folder, catalogue_.isAwr(), database.userName(), database.password(), database.server());
    QProcess process;
    process.setProgram(launch.program);
    process.setArguments(launch.arguments);
    process.setWorkingDirectory(launch.workingDirectory);
    process.setProcessEnvironment(launch.environment);
    // startDetached runs the program on its own, so it is unaffected when the local QProcess goes
    // out of scope.
    if (!process.startDetached()) reportError_(QStringLiteral("Unable to start ") + program);
}

}  // namespace orx
