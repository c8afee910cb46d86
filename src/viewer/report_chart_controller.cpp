/*
 * Connects the report page's grid to the chart panels. Commands and panel signals add the selected
 * grid cells to book_, which holds the chart items of every panel. build() then fills in their
 * data on a worker through page_.startWork, and built() merges the result, redraws the panel and
 * runs the current report again so the charted cells can be selected in the grid. Function series
 * are kept in functions_ with the id of their source item, recomputed from that source on each
 * redraw, and dropped once it is gone. building_ stops a second build from starting, and most
 * commands also wait while the page is busy.
 */
#include "viewer/report_chart_controller.h"

#include "charts/building/chart_checks.h"
#include "charts/building/series_builder.h"
#include "charts/building/trend_builder.h"
#include "reports/grid/report_grid_model.h"
#include "viewer/report_grid_view.h"
#include "viewer/report_page.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>
#include <memory>

namespace orx {
namespace {

// The first panel's name; the constructor gives its document the configured look.
const QString kFirstPanel = QStringLiteral("Chart1");

// The data row of the table whose first cell is `reference`, -1 when there is none.
int rowOfReference(const reports::ReportTable& table, const QString& reference) {
    // A linear search on the first cell; with duplicate references the first matching row wins.
    for (std::size_t row = 0; row < table.rows.size(); ++row)
        if (table.rows[row].value(0) == reference) return static_cast<int>(row);
    return -1;
}

}  // namespace

ReportChartController::ReportChartController(ReportPage& page, ChartPanels& panels, const Settings& settings)
    : page_(page), panels_(panels), snapTimeFormat_(settings.snapTimeFormat) {
    // The document is copied, given the look, and set back, because the panels hand out copies.
    charts::ChartDocument first = panels_.document(kFirstPanel);
    first.look = settings.look;
    panels_.setDocument(kFirstPanel, first);
    panels_.setThemeOption(settings.theme, settings.backColor);
    panels_.setSettingsPath(settings.settingsPath);
    panels_.setOptions(settings.options);
    // Read back after setOptions, so options_ holds the panels' own form of the options.
    options_ = panels_.options();

    const QString refresh = page_.isAwr() ? QStringLiteral("Refresh AWR Chart") : QStringLiteral("Refresh STATSPACK Chart");
    connect(addCommand(refresh, QStringLiteral("Refresh Chart")), &QAction::triggered, this, &ReportChartController::refresh);
    connect(addCommand(QStringLiteral("Add To Chart"), QStringLiteral("+")), &QAction::triggered, this,
            &ReportChartController::addToChart);
    // Does the same as "Add To Chart".
    connect(addCommand(QStringLiteral("Create STATSPACK Graph For Selected Statistics"), QStringLiteral("Graph")),
            &QAction::triggered, this, &ReportChartController::addToChart);
    connect(addCommand(QStringLiteral("Refresh Trend Chart"), QStringLiteral("Refresh Trend")), &QAction::triggered, this,
            &ReportChartController::refreshTrend);
    connect(addCommand(QStringLiteral("Create Trend Graph For Selected Statistics"), QStringLiteral("Trend Graph")),
            &QAction::triggered, this, &ReportChartController::createTrend);
    // Starts checked; its state is read at each trend build.
    onePointPerRange_ = addCommand(QStringLiteral("One Point Per Snapshot Range"), QStringLiteral("One Point Per Range"));
    onePointPerRange_->setCheckable(true);
    onePointPerRange_->setChecked(true);
    const std::vector<std::tuple<QString, QString, charts::AverageKind>> averages = {
        {QStringLiteral("Average By Hour"), QStringLiteral("By Hour"), charts::AverageKind::Hour},
        {QStringLiteral("Average By Week Day"), QStringLiteral("By Week Day"), charts::AverageKind::Week},
        {QStringLiteral("Average By Month"), QStringLiteral("By Month"), charts::AverageKind::Month}};
    for (const auto& [caption, shortText, kind] : averages)
        connect(addCommand(caption, shortText), &QAction::triggered, this, [this, kind = kind] { average(kind); });
    connectPanels();
    // A double-click on a numeric cell acts as "Add To Chart".
    connect(page_.gridView(), &ReportGridView::numericCellDoubleClicked, this, &ReportChartController::addToChart);
}

ReportChartController::~ReportChartController() = default;

QAction* ReportChartController::addCommand(const QString& caption, const QString& shortText) {
    auto* action = new QAction(caption, this);
    action->setIconText(shortText);
    action->setToolTip(caption);
    // Keyed by caption: a later command with the same caption replaces the earlier one in the map.
    byCaption_[caption] = action;
    return action;
}

QAction* ReportChartController::action(const QString& caption) const {
    const auto found = byCaption_.find(caption);
    // Null for an unknown caption.
    return found == byCaption_.end() ? nullptr : found->second;
}

void ReportChartController::connectPanels() {
    connect(&panels_, &ChartPanels::removeSeriesRequested, this, &ReportChartController::removeSeries);
    // The panels ask "Are you sure?" before they request it.
    connect(&panels_, &ChartPanels::clearRequested, this, &ReportChartController::clearChart);
    connect(&panels_, &ChartPanels::freezeRequested, this, [this](const QString& chart, const QStringList& names) {
        book_.toggleFreeze(itemIds(chart, names));
        redraw(chart);
    });
    connect(&panels_, &ChartPanels::moveSeriesRequested, this, &ReportChartController::moveSeries);
    connect(&panels_, &ChartPanels::seriesFunctionRequested, this, &ReportChartController::addFunctions);
    connect(&panels_, &ChartPanels::panelClosed, this, [this](const QString& chart) {
        // Closing a panel discards its book items and its function series.
        book_.discardChart(chart);
        std::erase_if(functions_, [&chart](const FunctionSeries& function) { return function.chart == chart; });
    });
    connect(&panels_, &ChartPanels::optionsChanged, this, &ReportChartController::optionsChanged);
    connect(&panels_, &ChartPanels::seriesClicked, this,
            [this](const QString&, const QStringList& names) { selectCellsOf(names); });
    connect(&panels_, &ChartPanels::seriesVisibilityChanged, this, &ReportChartController::setSeriesVisible);
    connect(&panels_, &ChartPanels::seriesMarksChanged, this,
            [this](const QString& chart, const QStringList& names, bool visible) {
                // Sets the marks flag both for book items and for function series of that name.
                book_.setMarksVisible(itemIds(chart, names), visible);
                for (FunctionSeries& function : functions_)
                    if (function.chart == chart && names.contains(function.series.name)) function.series.marksVisible = visible;
            });
    connect(&panels_, &ChartPanels::saveToHtmlRequested, this,
            [this] { panels_.saveToHtml(page_.gridModel().visibleTable()); });
}

const charts::ChartLook& ReportChartController::activeLook() const {
    return panels_.document(panels_.activePanel()).look;
}

void ReportChartController::refresh() {
    const reports::IntervalSelection::Interval interval = page_.selection().interval();
    charts::ChartChecks checks(page_.prompts());
    if (!checks.canRefresh(page_.selection().database(), interval.start, interval.finish)) return;
    // An empty kind adds the cells as plain series. False means a build is running, and then no
    // second one is started.
    if (!addItems({})) return;
    build(Build::Series);
}

void ReportChartController::addToChart() {
    charts::ChartChecks checks(page_.prompts());
    if (!checks.canAddToChart(page_.gridModel().table(), static_cast<int>(selectedCells().size()), currentCell(),
                              chartHasSeries()))
        return;
    // Goes through refresh, which also checks the database and the interval.
    refresh();
}

void ReportChartController::createTrend() {
    charts::ChartChecks checks(page_.prompts());
    if (!checks.canCreateTrend(page_.gridModel().table(), currentCell(), chartHasSeries(),
                               static_cast<int>(page_.selection().trendRanges().ranges().size())))
        return;
    refreshTrend();
}

void ReportChartController::refreshTrend() {
    // With no data rows there is nothing to chart, and nothing is reported.
    if (!page_.gridModel().hasDataRows()) return;
    charts::ChartChecks checks(page_.prompts());
    if (!checks.canRefreshTrend(page_.selection().database(),
                                static_cast<int>(page_.selection().trendRanges().ranges().size())))
        return;
    if (!addItems({.trend = true, .average = {}})) return;
    build(Build::Trend);
}

void ReportChartController::average(charts::AverageKind kind) {
    // Returns silently, before any check prompts, without data rows or a chosen database.
    if (!page_.gridModel().hasDataRows() || !page_.selection().database()) return;
    const reports::IntervalSelection::Interval interval = page_.selection().interval();
    charts::ChartChecks checks(page_.prompts());
    if (!checks.canAverage(interval.start, interval.finish)) return;
    if (!addItems({.trend = false, .average = kind})) return;
    build(Build::Averages);
}

// False while a build runs: its items would be built by nobody until the next refresh.
bool ReportChartController::addItems(const charts::ItemKind& kind) {
    // False only while busy. When there is no report, database or data row it returns true, so
    // refresh still rebuilds the existing items.
    if (building_ || page_.isBusy()) return false;
    const std::optional<reports::ReportNode>& report = page_.currentReport();
    const reports::DatabaseEntry* database = page_.selection().database();
    if (!report || !database || !page_.gridModel().hasDataRows()) return true;
    const charts::CellSelection selection{*report, *database, page_.isAwr(), page_.gridModel().table(), selectedCells()};
    const QString chart = panels_.activePanel();
    const charts::SeriesLook look{options_.seriesType, {}};
    // With addOverall on, a plain series goes in as one overall item, and only if cells are
    // selected; trend and average requests always add one item per cell.
    if (options_.addOverall && !kind.trend && !kind.average) {
        if (!selection.cells.empty()) book_.addOverall(selection, chart, look);
    } else {
        book_.addCells(selection, chart, kind, look);
    }
    return true;
}

// The selected cells and the current one, as rows of the model's table.
std::vector<charts::GridCell> ReportChartController::selectedCells() const {
    std::vector<charts::GridCell> cells;
    const reports::ReportGridModel& model = page_.gridModel();
    QModelIndexList indexes = page_.gridView()->table()->selectionModel()->selectedIndexes();
    // The current cell counts even when it is not selected; the duplicate this may cause is
    // removed below.
    indexes.append(page_.gridView()->table()->currentIndex());
    for (const QModelIndex& index : indexes) {
        // Indexes past the model's rows are skipped; view rows are mapped to table rows through
        // tableRowOf.
        if (!index.isValid() || index.row() >= model.rowCount()) continue;
        const charts::GridCell cell{model.tableRowOf(index.row()), index.column()};
        // Removes duplicates by a linear search and keeps the first-seen order.
        if (std::none_of(cells.begin(), cells.end(),
                         [&cell](const charts::GridCell& other) { return other.row == cell.row && other.column == cell.column; }))
            cells.push_back(cell);
    }
    return cells;
}

std::optional<charts::GridCell> ReportChartController::currentCell() const {
    const QModelIndex current = page_.gridView()->table()->currentIndex();
    // nullopt when there is no valid current cell or it lies past the model's rows.
    if (!current.isValid() || current.row() >= page_.gridModel().rowCount()) return std::nullopt;
    return charts::GridCell{page_.gridModel().tableRowOf(current.row()), current.column()};
}

bool ReportChartController::chartHasSeries() const { return !panels_.document(panels_.activePanel()).series.empty(); }

charts::PointLabels ReportChartController::labels() const {
    return {options_.showTime, options_.showSnapIds, snapTimeFormat_};
}

void ReportChartController::build(Build what) {
    const reports::DatabaseEntry* database = page_.selection().database();
    const reports::IntervalSelection::Interval interval = page_.selection().interval();
    // Without a chosen database nothing is built and building_ stays as it is.
    if (!database) return;
    const QString chart = panels_.activePanel();
    const charts::BuildRequest request{chart, *database, page_.isAwr(),
                                       {interval.start.value_or(0), interval.finish.value_or(0)}, labels()};
    const charts::TrendRequest trendRequest{chart, *database, page_.isAwr(), page_.selection().trendRanges().ranges(),
                                            onePointPerRange_->isChecked(), labels()};
    // Shared between the worker, which fills them, and the completion callback, which moves them
    // into built().
    auto result = std::make_shared<std::vector<charts::ChartItem>>();
    auto runs = std::make_shared<int>(0);
    // Progress comes from the worker; the bar belongs to the window thread, where it may arrive after
    // the build, when the bar shows other work.
    auto progress = [this](int done, int total) {
        QMetaObject::invokeMethod(
            this, [this, done, total] { if (building_) page_.showProgress(done, total); }, Qt::QueuedConnection);
    };
    // The chart's items are copied when the build starts, so book_ may change during the build.
    // The session is captured by reference and the cancel flag as a pointer to cancel_.
    auto work = [what, items = book_.itemsOf(chart), request, trendRequest, result, runs, progress,
                 &session = page_.databaseSession(), cancel = &cancel_] {
        // Trend builds get no progress or cancel, and their runs count stays 0.
        if (what == Build::Trend) {
            *result = charts::TrendBuilder(session).build(items, trendRequest);
            return;
        }
        charts::SeriesBuilder builder(session);
        builder.setProgress(progress);
        builder.setCancel(cancel);
        // A Series build makes the plain series and then appends the averages; an Averages build
        // makes only the averages.
        if (what == Build::Series) *result = builder.build(items, request);
        std::vector<charts::ChartItem> averages = builder.buildAverages(items, request);
        result->insert(result->end(), std::make_move_iterator(averages.begin()), std::make_move_iterator(averages.end()));
        *runs = builder.reportRuns();
    };
    // Cleared before the worker starts, so a cancel left over from an earlier build does not stop
    // this one.
    cancel_ = false;
    // building_ takes what startWork returns; built() clears it when the callback runs.
    building_ = page_.startWork(QStringLiteral("Building \"%1\"...").arg(chart), std::move(work),
                                [this, chart, result, runs](const std::optional<QString>& failure) {
                                    built(chart, std::move(*result), *runs, failure);
                                });
}

void ReportChartController::built(const QString& chart, std::vector<charts::ChartItem> items, int runs,
                                  const std::optional<QString>& failure) {
    building_ = false;
    reportRuns_ += runs;
    // Items are merged even after a failure or a cancel.
    book_.merge(std::move(items));
    // The panel may have been closed during the build; then only the book is updated.
    if (panels_.panelNames().contains(chart)) redraw(chart);
    if (failure) {
        page_.reportError(*failure);
        return;
    }
    // A cancelled build does not run the report again.
    if (cancel_) return;
    // The grid shows the report of the interval just charted; when it must run first, the series'
    // cell is selected once its rows are in.
    selectAfterReport_ = true;
    page_.runCurrentReport();
    // When the page is not busy afterwards, the grid is already current and the cells are selected
    // at once.
    if (!page_.isBusy()) reportShown();
}

void ReportChartController::reportShown() {
    applyOnlyCurrentDb();
    // The flag is cleared here, so later report runs only apply the database filter again.
    if (!std::exchange(selectAfterReport_, false)) return;
    selectLastSeries();
}

void ReportChartController::redraw(const QString& chart) {
    // A function series goes with its source.
    std::erase_if(functions_, [this](const FunctionSeries& function) { return !book_.item(function.sourceId); });
    charts::ChartDocument document = panels_.document(chart);
    document.series.clear();
    // Series follow book order, then the function series in the order they were added.
    for (const charts::ChartItem& item : book_.items())
        if (item.chart == chart) document.series.push_back(item.series);
    for (FunctionSeries& function : functions_) {
        if (function.chart != chart) continue;
        // Values are recomputed from the source's current series, while name, colour, visibility
        // and marks are kept.
        charts::ChartSeries series = charts::functionSeries(book_.item(function.sourceId)->series, function.function,
                                                            function.series.name, function.series.color);
        series.visible = function.series.visible;
        series.marksVisible = function.series.marksVisible;
        function.series = series;
        document.series.push_back(std::move(series));
    }
    // The bottom axis is shown only when time or snapshot id labels are on.
    document.look.bottomAxisVisible = options_.showTime || options_.showSnapIds;
    panels_.setDocument(chart, document);
}

// Gives, for each name in turn, every item of the chart with that name; a repeated name adds its
// ids again.
std::vector<int> ReportChartController::itemIds(const QString& chart, const QStringList& seriesNames) const {
    std::vector<int> ids;
    for (const QString& name : seriesNames)
        for (const charts::ChartItem& item : book_.items())
            if (item.chart == chart && item.series.name == name) ids.push_back(item.id);
    return ids;
}

void ReportChartController::removeSeries(const QString& chart, const QStringList& names) {
    book_.remove(itemIds(chart, names));
    std::erase_if(functions_, [&](const FunctionSeries& function) {
        return function.chart == chart && names.contains(function.series.name);
    });
    redraw(chart);
}

void ReportChartController::clearChart(const QString& chart) {
    book_.clearChart(chart);
    redraw(chart);
}

void ReportChartController::moveSeries(const QString& chart, const QStringList& names, int offset) {
    std::vector<int> ids = itemIds(chart, names);
    // Moving down, the lowest goes first so that the selected series keep their order.
    if (offset > 0) std::reverse(ids.begin(), ids.end());
    for (const int id : ids) {
        if (offset < 0) book_.moveUp(id);
        else book_.moveDown(id);
    }
    redraw(chart);
}

void ReportChartController::addFunctions(const QString& chart, charts::SeriesFunction function,
                                         const QStringList& names) {
    for (const int id : itemIds(chart, names)) {
        FunctionSeries added{chart, id, function, {}};
        // The name and colour come from the book's counters, the same ones its own series use.
        added.series.name = QStringLiteral("FuncSeries") + QString::number(book_.nextNumber());
        added.series.color = book_.nextColor();
        functions_.push_back(std::move(added));
    }
    redraw(chart);
}

void ReportChartController::setSeriesVisible(const QString& chart, const QString& name, bool visible) {
    // Only flags are set here; the panel has already changed what it shows.
    for (const int id : itemIds(chart, {name})) book_.setVisible(id, visible);
    for (FunctionSeries& function : functions_)
        if (function.chart == chart && function.series.name == name) function.series.visible = visible;
}

void ReportChartController::optionsChanged(const ChartPanels::Options& options) {
    // Relabelling is needed only when time or snapshot id labels change. The database filter is
    // applied only when the option turns on, not on each change.
    const bool relabel = options.showTime != options_.showTime || options.showSnapIds != options_.showSnapIds;
    const bool onlyCurrentDb = options.onlyCurrentDb && !options_.onlyCurrentDb;
    options_ = options;
    if (onlyCurrentDb) applyOnlyCurrentDb();
    if (!relabel) return;
    const QString chart = panels_.activePanel();
    // Cached data of the chart is dropped and redrawn; it is rebuilt only if it has items, nothing
    // is running and the checks pass.
    book_.invalidate(chart);
    redraw(chart);
    if (book_.itemsOf(chart).empty() || building_ || page_.isBusy()) return;
    const reports::IntervalSelection::Interval interval = page_.selection().interval();
    if (charts::ChartChecks(page_.prompts()).canRefresh(page_.selection().database(), interval.start, interval.finish))
        build(Build::Series);
}

void ReportChartController::applyOnlyCurrentDb() {
    const reports::DatabaseEntry* database = page_.selection().database();
    // Does nothing unless the option is on and a database is chosen.
    if (!options_.onlyCurrentDb || !database) return;
    const QString chart = panels_.activePanel();
    book_.hideOtherDatabases(chart, *database);
    redraw(chart);
}

void ReportChartController::selectLastSeries() {
    const std::vector<charts::ChartSeries>& series = panels_.document(panels_.activePanel()).series;
    if (series.empty()) return;
    // The last series of the active panel is selected both in the panel and in the grid.
    panels_.selectSeries({series.back().name});
    selectCellsOf({series.back().name});
}

// The cells of the series' items that the grid shows: those of the current report and database.
void ReportChartController::selectCellsOf(const QStringList& names) {
    const std::optional<reports::ReportNode>& report = page_.currentReport();
    const reports::DatabaseEntry* database = page_.selection().database();
    if (!report || !database) return;
    const reports::ReportGridModel& model = page_.gridModel();
    QItemSelection cells;
    QModelIndex last;
    for (const int id : itemIds(panels_.activePanel(), names)) {
        const charts::ChartItem& item = *book_.item(id);
        // Overall items, and items of another report or database, have no cell in this grid.
        if (item.overall || item.reportId != report->id || !item.belongsTo(*database)) continue;
        const int row = model.shownRowOf(rowOfReference(model.table(), item.referenceValue));
        // A reference with no shown row gives a negative row and is skipped.
        if (row < 0) continue;
        last = model.index(row, item.fieldNumber);
        cells.select(last, last);
    }
    if (!last.isValid()) return;
    QTableView* grid = page_.gridView()->table();
    // Replaces the grid's whole selection with the series' cells.
    grid->selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect);
    // The current index moves to the cell only for a single series, and NoUpdate leaves the
    // selection as set.
    if (names.size() == 1) grid->selectionModel()->setCurrentIndex(last, QItemSelectionModel::NoUpdate);
    // The view scrolls to the last cell selected.
    grid->scrollTo(last);
}

}  // namespace orx
