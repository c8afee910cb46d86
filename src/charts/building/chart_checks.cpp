/*
 * Guards the report page's chart commands. Each can method returns true when the command may go
 * ahead; otherwise it shows an error prompt through refuse and returns false, so a caller can
 * simply return on the result. isChartable is the static cell test the selection checks share.
 * confirmClear differs: false means there is nothing to clear or the user declined, and no error
 * is shown.
 */
#include "charts/building/chart_checks.h"

#include "prompt/prompt_service.h"

namespace orx::charts {

// Always returns false, so a check can end with return refuse(...).
bool ChartChecks::refuse(const QString& text) {
    prompts_.message(text, PromptKind::Error);
    return false;
}

bool ChartChecks::refuseSelection(const char* what) {
    return refuse(QStringLiteral("Please, select the statistic(s) value in the report grid you want to build %1 for. "
                                 "You can use Ctrl or Shift keys to select multiple statistics at once. ")
                      .arg(QLatin1String(what)));
}

// Fails for a missing cell, column 0 or a cell outside the grid; the text must parse as a double,
// so "12.5" passes while "" and "n/a" fail.
bool ChartChecks::isChartable(const reports::ReportTable& table, std::optional<GridCell> cell) {
    if (!cell || cell->column <= 0 || cell->row < 0 || cell->row >= static_cast<int>(table.rows.size())) return false;
    if (cell->column >= static_cast<int>(table.columns.size())) return false;
    bool number = false;
    table.rows[static_cast<std::size_t>(cell->row)].value(cell->column).toDouble(&number);
    return number;
}

bool ChartChecks::canRefresh(const reports::DatabaseEntry* database, std::optional<qint64> start,
                             std::optional<qint64> finish) {
    if (!database) return refuse(QStringLiteral("Database is not specified."));
    if (!start) return refuse(QStringLiteral("Start snapshot is not specified."));
    if (!finish) return refuse(QStringLiteral("Finish snapshot is not specified."));
    // Equal snapshots are refused as well, since an interval needs a start before its finish.
    if (*start >= *finish)
        return refuse(QStringLiteral("Invalid snapshot interval specified. Start snapshot must be less than finish snapshot."));
    return true;
}

bool ChartChecks::canAddToChart(const reports::ReportTable& table, int selectedCells, std::optional<GridCell> current,
                                bool chartHasSeries) {
    // Only one selected cell on an empty chart is tested; several cells, or a chart that already
    // has series, pass.
    if (selectedCells == 1 && !chartHasSeries && !isChartable(table, current)) return refuseSelection("graph");
    return true;
}

bool ChartChecks::canCreateTrend(const reports::ReportTable& table, std::optional<GridCell> current, bool chartHasSeries,
                                 int ranges) {
    // Unlike canAddToChart, the current cell is tested whatever the selection size, and the ranges
    // are checked only after it passes.
    if (!chartHasSeries && !isChartable(table, current)) return refuseSelection("trend graph");
    if (ranges == 0) return refuse(QStringLiteral("Please, specify snapshot ranges."));
    return true;
}

bool ChartChecks::canRefreshTrend(const reports::DatabaseEntry* database, int ranges) {
    if (!database) return refuse(QStringLiteral("Database is not specified."));
    if (ranges == 0) return refuse(QStringLiteral("Please, specify snapshot ranges."));
    return true;
}

bool ChartChecks::canAverage(std::optional<qint64> start, std::optional<qint64> finish) {
    // A missing or non-increasing interval gets the same message.
    if (!start || !finish || *start >= *finish)
        return refuse(QStringLiteral("Invalid snapshot interval specified for analysis. "
                                     "Start snapshot must be less than finish snapshot."));
    return true;
}

bool ChartChecks::canAddFunction(SeriesFunction function, int selectedSeries) {
    if (selectedSeries > 0) return true;
    // Any function other than moving average and trend is named "smooth" in the message.
    const char* what = function == SeriesFunction::MovingAverage ? "moving average"
                       : function == SeriesFunction::Trend       ? "trend"
                                                                 : "smooth";
    return refuse(QStringLiteral("You must select chart series in the \"Series List\" list box to build %1 series for.")
                      .arg(QLatin1String(what)));
}

// With no series, returns false without asking; a clear the user did not start goes ahead without
// a prompt.
bool ChartChecks::confirmClear(bool startedByUser, bool chartHasSeries) {
    if (!chartHasSeries) return false;
    return !startedByUser || prompts_.confirm(QStringLiteral("Are you sure?"));
}

}  // namespace orx::charts
