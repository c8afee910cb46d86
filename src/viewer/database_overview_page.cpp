/*
 * Builds the Database Overview page for STATSPACK or AWR: a row of interval selectors, a
 * statistics list with its alert history, a line chart and three pie charts, all over an overview
 * model that holds the selection and the chart documents. User actions go to the model under
 * guard, which reports failures. The show methods then copy the model's state back into the
 * widgets with signals blocked, so no change loops back. A refresh is prepared by the model, run
 * on work_ with progress posted to the window thread and a cancel flag, and its result handed back
 * to the model. While work_ runs, the selectors and statistics are disabled and the commands that
 * check work_ return at once.
 */
#include "viewer/database_overview_page.h"

#include "viewer/alert_history_view.h"

#include "viewer/charts/chart_panel_view.h"
#include "viewer/charts/overview_chart_frame.h"
#include "viewer/date_selection_dialog.h"
#include "viewer/failure_text.h"

#include <QAction>
#include <QCheckBox>
#include <QActionGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace orx {

namespace {

// Sets the order and captions of the mode actions; buildMenu makes one checkable action per entry
// in one exclusive group.
const std::pair<charts::OverviewMode, const char*> kModeCaptions[] = {
    {charts::OverviewMode::Total, "Total"},
    {charts::OverviewMode::PerExecution, "Per Execution"},
    {charts::OverviewMode::PerTransaction, "Per Transaction"},
    {charts::OverviewMode::PerCall, "Per Call"}};

QComboBox* selector(const QString& name, int minimumWidth, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setMinimumWidth(minimumWidth);
    // With this policy the combo's width follows the minimum width given here, not its longest
    // entry.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

// Chooses the entry that holds `snapId`, none when it is not listed.
void chooseSnapshot(QComboBox* combo, std::optional<qint64> snapId) {
    // A missing snapId also gives -1, as does an id that findData cannot find.
    combo->setCurrentIndex(snapId ? combo->findData(*snapId) : -1);
}

}  // namespace

// model_ receives a reference to *databaseSession_, so databaseSession_ must be declared before
// model_ for it to be set when the model is built.
DatabaseOverviewPage::DatabaseOverviewPage(std::shared_ptr<db::DbSession> database, db::DbSession& repository,
                                           bool awr, Services services, QWidget* parent)
    : QWidget(parent),
      reportError_(std::move(services.reportError)),
      prompts_(services.prompts),
      repository_(repository),
      databaseSession_(std::move(database)),
      model_({services.prompts, *databaseSession_, repository, awr, services.snapCount, services.showSnapIds,
              services.snapTimeFormat, services.look}) {
    setObjectName(awr ? QStringLiteral("AwrDatabaseOverviewPage") : QStringLiteral("DatabaseOverviewPage"));
    // The menu is built first because buildSelectors gives menu_ to its tool button and reads its
    // title.
    buildMenu();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildSelectors());

    progress_ = new QProgressBar(this);
    busyText_ = new QLabel(this);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    connect(cancel_, &QPushButton::clicked, this, &DatabaseOverviewPage::cancelRefresh);
    auto* busyRow = new QHBoxLayout;
    busyRow->addWidget(progress_, 1);
    busyRow->addWidget(busyText_);
    busyRow->addWidget(cancel_);
    layout->addLayout(busyRow);
    layout->addWidget(buildCharts(), 1);
    // setBusy(false) hides the progress row, and it needs every widget it touches to exist
    // already. showCharts fills the frames with the model's documents before any refresh.
    setBusy(false);
    showCharts();
}

DatabaseOverviewPage::~DatabaseOverviewPage() = default;

QWidget* DatabaseOverviewPage::buildSelectors() {
    auto* group = new QGroupBox(isAwr() ? QStringLiteral("AWR Report Interval") : QStringLiteral("STATSPACK Report Interval"),
                                this);
    selectors_ = group;
    database_ = selector(QStringLiteral("cmbOverviewDatabase"), 110, group);
    start_ = selector(QStringLiteral("cmbOverviewStart"), 260, group);
    finish_ = selector(QStringLiteral("cmbOverviewFinish"), 260, group);
    saved_ = selector(QStringLiteral("cmbOverviewSaved"), 140, group);
    // These combos use activated, which programmatic changes do not emit, so only user choices
    // reach the model when the show methods refill them.
    connect(database_, &QComboBox::activated, this, &DatabaseOverviewPage::databaseChosen);
    connect(start_, &QComboBox::activated, this, [this](int index) {
        // The item data is the snapshot id that showSelection stored with each entry.
        model_.selection().setStart(start_->itemData(index).toLongLong());
    });
    connect(finish_, &QComboBox::activated, this, [this](int index) {
        model_.selection().setFinish(finish_->itemData(index).toLongLong());
    });
    connect(saved_, &QComboBox::activated, this,
            [this](int index) { command([&] { model_.loadSaved(saved_->itemText(index)); }); });

    auto* row = new QHBoxLayout(group);
    const auto labelled = [&](const char* text, QWidget* widget) {
        row->addWidget(new QLabel(QString::fromLatin1(text), group));
        row->addWidget(widget);
    };
    labelled("Database", database_);
    labelled("Start", start_);
    labelled("Finish", finish_);
    // Each shortcut goes through command, so it is skipped while a refresh runs and the selectors
    // are refilled afterwards. Particular Day passes whatever the date dialog returns straight to
    // the model.
    const std::pair<const char*, std::function<void()>> shortcuts[] = {
        {"Startup", [this] { model_.applyStartup(); }},
        {"Today", [this] { model_.applyToday(); }},
        {"Particular Day", [this] { model_.applyParticularDay(DateSelectionDialog::choose(this)); }}};
    const char* const tips[] = {"Select Interval After Startup", "Select Today Interval", "Select Interval For Day"};
    for (std::size_t i = 0; i < std::size(shortcuts); ++i) {
        auto* button = new QPushButton(QString::fromLatin1(shortcuts[i].first), group);
        button->setToolTip(QString::fromLatin1(tips[i]));
        // The std::function is copied into the lambda because shortcuts is a local array that is
        // gone once this method returns.
        connect(button, &QPushButton::clicked, this, [this, run = shortcuts[i].second] { command(run); });
        row->addWidget(button);
    }
    labelled("Load Saved", saved_);
    auto* refreshButton = new QPushButton(QStringLiteral("Refresh"), group);
    refreshButton->setToolTip(QStringLiteral("Refresh Database Overview"));
    connect(refreshButton, &QPushButton::clicked, this, [this] { refresh(); });
    row->addWidget(refreshButton);
    auto* menuButton = new QToolButton(group);
    menuButton->setText(menu_->title());
    menuButton->setMenu(menu_);
    menuButton->setPopupMode(QToolButton::InstantPopup);
    row->addWidget(menuButton);
    row->addStretch(1);
    return group;
}

QWidget* DatabaseOverviewPage::buildListPanel() {
    listPanel_ = new QWidget(this);
    statistics_ = new QListWidget(listPanel_);
    statistics_->setObjectName(QStringLiteral("lstOverviewStatistics"));
    statistics_->setToolTip(QStringLiteral("Show Statistic Properties"));
    connect(statistics_, &QListWidget::itemChanged, this, &DatabaseOverviewPage::statisticChanged);
    connect(statistics_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // The list row is used as an index into model_.statistics(), which showStatistics lists in
        // the same order; the bounds check skips a row the model does not have.
        const auto row = static_cast<std::size_t>(statistics_->row(item));
        if (row < model_.statistics().size()) emit propertiesRequested(model_.statistics()[row].property.id);
    });
    // The alert view reports through this page's guard, so its failures reach the same error
    // reporter.
    alertList_ = new AlertHistoryView(
        repository_, prompts_, [this](const std::function<void()>& action) { guard(action); },
        listPanel_);
    alertList_->showAllBox()->setChecked(true);
    connect(statistics_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const auto row = static_cast<std::size_t>(statistics_->row(item));
        if (row < model_.statistics().size()) alertList_->setStatistic(model_.statistics()[row].property.id, isAwr());
    });
    // "Show All Alerts" lists the whole database again: no statistic stays chosen.
    connect(alertList_, &AlertHistoryView::showAllChecked, statistics_, [this] { statistics_->setCurrentRow(-1); });
    auto* layout = new QVBoxLayout(listPanel_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Overview Statistics"), listPanel_));
    layout->addWidget(statistics_, 1);
    layout->addWidget(alertList_, 1);
    return listPanel_;
}

QWidget* DatabaseOverviewPage::buildCharts() {
    auto* vertical = new QSplitter(Qt::Vertical, this);
    // top_ holds the list panel and the line chart, and pies_ holds the three pies; enlarge hides
    // whole splitters, so the splitter each frame sits in matters.
    top_ = new QSplitter(vertical);
    line_ = new OverviewChartFrame(QStringLiteral("OverviewChart"), top_);
    top_->addWidget(buildListPanel());
    top_->addWidget(line_);
    top_->setStretchFactor(1, 1);
    // The list panel and the line chart start at 220 and 780 pixels, and stretch factor 1 gives
    // any extra width to the chart.
    top_->setSizes({220, 780});
    pies_ = new QSplitter(vertical);
    pies_->setObjectName(QStringLiteral("OverviewPies"));
    response_ = new OverviewChartFrame(QStringLiteral("ResponseTimeChart"), pies_);
    service_ = new OverviewChartFrame(QStringLiteral("ServiceTimeChart"), pies_);
    waits_ = new OverviewChartFrame(QStringLiteral("WaitsChart"), pies_);
    for (OverviewChartFrame* frame : {line_, response_, service_, waits_}) {
        // Turning a frame's toggle on enlarges that frame; turning it off restores all four
        // through enlarge(nullptr).
        connect(frame, &OverviewChartFrame::enlargeToggled, this, [this, frame](bool enlarged) {
            if (enlarged) enlarge(frame);
            else enlarge(nullptr);
        });
    }
    // The waits frame is added last, so it is the third pane, the one shareWidth gives the
    // remainder of the width.
    for (OverviewChartFrame* pie : {response_, service_, waits_}) pies_->addWidget(pie);
    vertical->addWidget(top_);
    vertical->addWidget(pies_);
    vertical->setSizes({450, 350});
    return vertical;
}

QAction* DatabaseOverviewPage::addAction(const QString& caption, bool checkable) {
    auto* action = new QAction(caption, this);
    action->setCheckable(checkable);
    menu_->addAction(action);
    // Actions are kept by caption, so action() and setBusy find them by that exact text; an action
    // with a repeated caption would replace the earlier one in the map.
    actions_[caption] = action;
    return action;
}

void DatabaseOverviewPage::buildMenu() {
    menu_ = new QMenu(QStringLiteral("Database Overview"), this);
    QAction* refreshAction = addAction(QStringLiteral("Refresh Database Overview"), false);
    refreshAction->setIconText(QStringLiteral("Refresh"));
    connect(refreshAction, &QAction::triggered, this, [this] { refresh(); });
    menu_->addSeparator();
    auto* modes = new QActionGroup(this);
    for (const auto& [mode, caption] : kModeCaptions) {
        QAction* action = addAction(QString::fromLatin1(caption), true);
        modes->addAction(action);
        // Only the model's current mode starts checked, and the QActionGroup keeps the others
        // exclusive.
        action->setChecked(mode == model_.mode());
        modeActions_[mode] = action;
        // toggled also fires for the action being unchecked, so only the action turned on calls
        // setMode.
        connect(action, &QAction::toggled, this, [this, mode = mode](bool on) {
            if (on) setMode(mode);
        });
    }
    menu_->addSeparator();
    const charts::OverviewModel::Options& options = model_.options();
    QAction* charts3D = addAction(QStringLiteral("Charts 3D"), true);
    charts3D->setChecked(options.charts3D);
    connect(charts3D, &QAction::toggled, this, [this](bool on) {
        model_.setCharts3D(on);
        showCharts();
    });
    QAction* grid = addAction(QStringLiteral("Grid Visible"), true);
    grid->setChecked(options.gridVisible);
    connect(grid, &QAction::toggled, this, [this](bool on) {
        model_.setGridVisible(on);
        showLine();
    });
    QAction* snapshotTime = addAction(QStringLiteral("Show Snapshot Time"), true);
    snapshotTime->setChecked(options.showSnapshotTime);
    connect(snapshotTime, &QAction::toggled, this, [this](bool on) {
        model_.setShowSnapshotTime(on);
        // Unlike 3D and grid, which redraw from the model, this option starts a new refresh with
        // false for withPies.
        refresh(false);
    });
}

QAction* DatabaseOverviewPage::action(const QString& caption) const {
    const auto found = actions_.find(caption);
    return found == actions_.end() ? nullptr : found->second;
}

void DatabaseOverviewPage::guard(const std::function<void()>& action) {
    // Any message that failureOf returns for the action goes to reportError_; an action that
    // returns nothing is not reported.
    if (const auto failure = failureOf(action)) reportError_(*failure);
}

// A command of the selectors: the selection shown again afterwards, whatever it did.
void DatabaseOverviewPage::command(const std::function<void()>& action) {
    if (work_.isRunning()) return;
    guard(action);
    showSelection();
}

bool DatabaseOverviewPage::open(const QString& databaseKey) {
    // While a refresh runs, nothing is opened and true is returned.
    if (work_.isRunning()) return true;
    bool opened = false;
    guard([&] { opened = model_.open(databaseKey, true); });
    showSelection();
    showStatistics();
    showCharts();
    // A refresh starts only when the open succeeded and the model has an interval it can draw;
    // otherwise the charts keep the documents just shown.
    if (opened && model_.hasDrawableInterval()) refresh();
    return opened;
}

void DatabaseOverviewPage::databaseChosen(int index) {
    if (work_.isRunning()) return;
    guard([&] { model_.chooseDatabase(index); });
    showSelection();
    showStatistics();
    showCharts();
    if (model_.hasDrawableInterval()) refresh();
}

void DatabaseOverviewPage::showSelection() {
    const reports::IntervalSelection& selection = model_.selection();
    // Blocking keeps the refill from notifying other listeners; the page's own handlers use
    // activated and are not triggered by it anyway.
    const QSignalBlocker databaseBlocker(database_);
    database_->clear();
    for (const reports::DatabaseEntry& entry : selection.databases()) database_->addItem(entry.key);
    // The database is matched by its key text, and no chosen database gives -1.
    database_->setCurrentIndex(selection.database() ? database_->findText(selection.database()->key) : -1);
    for (QComboBox* combo : {start_, finish_}) {
        const QSignalBlocker blocker(combo);
        combo->clear();
        for (const reports::Snapshot& snapshot : selection.snapshots()) combo->addItem(snapshot.display, snapshot.snapId);
    }
    // Both combos were filled from the same snapshots, so each is matched by the snapshot id
    // stored as item data.
    chooseSnapshot(start_, selection.interval().start);
    chooseSnapshot(finish_, selection.interval().finish);
    const QSignalBlocker savedBlocker(saved_);
    saved_->clear();
    for (const reports::SnapshotRange& range : selection.savedRanges()) saved_->addItem(range.name);
    // The saved combo shows no choice and acts as a list of commands; picking an entry loads that
    // saved range.
    saved_->setCurrentIndex(-1);
}

void DatabaseOverviewPage::showStatistics() {
    // Blocking keeps the check states set below from reaching statisticChanged.
    const QSignalBlocker blocker(statistics_);
    statistics_->clear();
    for (const charts::OverviewStatistic& statistic : model_.statistics()) {
        auto* item = new QListWidgetItem(statistic.property.statName, statistics_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(statistic.checked ? Qt::Checked : Qt::Unchecked);
    }
    // The alert list follows the chosen database each time the statistics are refilled.
    showAlerts();
}

void DatabaseOverviewPage::showAlerts() {
    if (const reports::DatabaseEntry* database = model_.selection().database())
        alertList_->setDatabase(database->dbid, database->instanceNumber, isAwr());
    else
        alertList_->clear();
}

void DatabaseOverviewPage::showCharts() {
    showLine();
    waits_->view()->setDocument(model_.waitsDocument());
    showPies();
}

// A click on a series' legend entry hides the series and clears its statistic's check box; the box
// shows it again.
void DatabaseOverviewPage::showLine() {
    // Click handlers are connected to the legend markers present after setDocument, each keyed by
    // its series' object name.
    line_->view()->setDocument(model_.lineDocument());
    for (QLegendMarker* marker : line_->view()->chart()->legend()->markers()) {
        const QString name = marker->series()->objectName();
        connect(marker, &QLegendMarker::clicked, this, [this, name] {
            // The model changes first, then the series is hidden and the boxes are redrawn from
            // the model, so the list and the chart agree.
            model_.checkFromSeries(name, false);
            line_->view()->setSeriesVisible(name, false);
            showChecks();
        });
    }
}

void DatabaseOverviewPage::showChecks() {
    const QSignalBlocker blocker(statistics_);
    // Only the check states change, row by row, up to the shorter of the list and the model's
    // statistics.
    for (int row = 0; row < statistics_->count() && row < static_cast<int>(model_.statistics().size()); ++row)
        statistics_->item(row)->setCheckState(model_.statistics()[static_cast<std::size_t>(row)].checked ? Qt::Checked
                                                                                                         : Qt::Unchecked);
}

void DatabaseOverviewPage::showPies() {
    response_->view()->setDocument(model_.responseDocument());
    service_->view()->setDocument(model_.serviceDocument());
}

void DatabaseOverviewPage::statisticChanged(QListWidgetItem* item) {
    const bool checked = item->checkState() == Qt::Checked;
    // setChecked returns the series of that row, empty when there is none; the line series is
    // shown or hidden in place without a refresh.
    const QString series = model_.setChecked(statistics_->row(item), checked);
    if (!series.isEmpty()) line_->view()->setSeriesVisible(series, checked);
}

void DatabaseOverviewPage::setMode(charts::OverviewMode mode) {
    model_.setMode(mode);
    // Blocking each action keeps setChecked from emitting toggled back into setMode.
    for (const auto& [each, action] : modeActions_) {
        const QSignalBlocker blocker(action);
        action->setChecked(each == mode);
    }
    // A mode change redraws only the pies.
    showPies();
}

void DatabaseOverviewPage::refresh(bool withPies) {
    if (work_.isRunning()) return;
    std::shared_ptr<charts::OverviewRefresh> refresh;
    // A failed or null prepareRefresh starts no work.
    guard([&] { refresh = model_.prepareRefresh(withPies); });
    if (!refresh) return;
    // The charts are redrawn from the model before the work begins.
    showCharts();
    // Progress comes from the worker; the bar belongs to the window thread.
    auto progress = [this](int done, int total) {
        QMetaObject::invokeMethod(this, [this, done, total] { showProgress(done, total); }, Qt::QueuedConnection);
    };
    // The flag is cleared before each run. The worker reads it through a pointer, and only
    // cancelRefresh sets it.
    cancelRequested_ = false;
    busyText_->setText(QStringLiteral("Building \"%1\"...").arg(model_.caption()));
    // A 0..0 range shows a busy bar until the first progress report sets a real range.
    progress_->setRange(0, 0);
    setBusy(true);
    // The worker captures a shared copy of the refresh, the progress poster, the model's database
    // session and the cancel flag. The completion callback hands that same refresh to refreshed.
    work_.start([refresh, progress, &session = model_.databaseSession(), cancel = &cancelRequested_] {
                    refresh->run(session, progress, cancel);
                },
                [this, refresh](const std::optional<QString>& failure) { refreshed(*refresh, failure); });
}

void DatabaseOverviewPage::refreshed(charts::OverviewRefresh& refresh, const std::optional<QString>& failure) {
    // The model takes the refresh even after a failure or cancel. The page then leaves the busy
    // state and redraws before reporting any error.
    model_.refreshed(refresh);
    setBusy(false);
    showCharts();
    if (failure) reportError_(*failure);
}

void DatabaseOverviewPage::cancelRefresh() {
    if (!work_.isRunning()) return;
    cancelRequested_ = true;
    // Cancel is disabled so it can be pressed only once; the text tells the user that the snapshot
    // pair in progress is still finished first.
    cancel_->setEnabled(false);
    busyText_->setText(QStringLiteral("Cancelled; finishing the snapshot pair in progress..."));
}

void DatabaseOverviewPage::setBusy(bool busy) {
    // busyCursor_ is engaged for the length of the work and reset when it ends.
    if (busy) busyCursor_.emplace();
    else busyCursor_.reset();
    selectors_->setEnabled(!busy);
    statistics_->setEnabled(!busy);
    progress_->setVisible(busy);
    busyText_->setVisible(busy);
    cancel_->setVisible(busy);
    cancel_->setEnabled(busy);
    // The refresh action is looked up by the caption used in buildMenu; if the two differ, the
    // lookup gives null and the action is left as it is.
    if (QAction* refreshAction = action(QStringLiteral("Refresh Database Overview"))) refreshAction->setEnabled(!busy);
}

void DatabaseOverviewPage::showProgress(int done, int total) {
    // Queued reports that arrive after the work has ended are ignored, leaving the bar as setBusy
    // left it.
    if (!work_.isRunning()) return;
    // For example, done 3 with total 12 fills a quarter of the bar.
    progress_->setRange(0, total);
    progress_->setValue(done);
}

void DatabaseOverviewPage::enlarge(OverviewChartFrame* chart) {
    // Null restores the normal layout; a frame enlarges that frame alone.
    const bool restoring = chart == nullptr;
    for (OverviewChartFrame* frame : {line_, response_, service_, waits_}) {
        frame->setVisible(restoring || frame == chart);
        frame->showEnlarged(frame == chart);
    }
    selectors_->setVisible(restoring);
    listPanel_->setVisible(restoring);
    // top_ stays visible only for the line chart and pies_ only for a pie, so the enlarged frame
    // fills the whole splitter area.
    top_->setVisible(restoring || chart == line_);
    pies_->setVisible(restoring || chart != line_);
    // On restore the pies share the width in thirds: a 900-pixel page gives 300, 300 and 300.
    if (restoring) shareWidth(3);
}

void DatabaseOverviewPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // On a resize with all three pies shown, the page is split in quarters instead: a width of
    // 1000 gives 250, 250 and 500.
    if (response_->isVisible() && service_->isVisible() && waits_->isVisible()) shareWidth(4);
}

// The response and service pies get a part each of the page's width, the waits pie the rest.
void DatabaseOverviewPage::shareWidth(int parts) {
    // Integer division sends the rounding loss to the waits pie: a width of 1001 in 3 parts gives
    // 333, 333 and 335.
    const int part = width() / parts;
    pies_->setSizes({part, part, width() - 2 * part});
}

}  // namespace orx
