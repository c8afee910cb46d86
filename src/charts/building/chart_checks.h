#pragma once

#include "charts/building/chart_book.h"
#include "charts/building/series_functions.h"

#include <optional>

namespace orx {
class PromptService;
}

namespace orx::charts {

// The checks the report page's chart commands make before they build anything, each saying through
// the prompt service why it refuses.
class ChartChecks {
public:
    explicit ChartChecks(PromptService& prompts) : prompts_(prompts) {}

    // "Refresh STATSPACK Chart": a database and an increasing interval.
    bool canRefresh(const reports::DatabaseEntry* database, std::optional<qint64> start, std::optional<qint64> finish);
    // "+" and the trend command on an empty chart with one selected cell need that cell to be a number
    // outside the first column.
    bool canAddToChart(const reports::ReportTable& table, int selectedCells, std::optional<GridCell> current,
                       bool chartHasSeries);
    bool canCreateTrend(const reports::ReportTable& table, std::optional<GridCell> current, bool chartHasSeries,
                        int ranges);
    bool canRefreshTrend(const reports::DatabaseEntry* database, int ranges);
    bool canAverage(std::optional<qint64> start, std::optional<qint64> finish);
    bool canAddFunction(SeriesFunction function, int selectedSeries);
    // "Clear": asks only a user who started it, and only when there is something to remove.
    bool confirmClear(bool startedByUser, bool chartHasSeries);

    // A data cell outside the first column whose text is a number.
    static bool isChartable(const reports::ReportTable& table, std::optional<GridCell> cell);

private:
    bool refuse(const QString& text);
    bool refuseSelection(const char* what);

    PromptService& prompts_;
};

}  // namespace orx::charts
