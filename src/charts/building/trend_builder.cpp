/*
 * Builds trend series for a TrendRequest. build picks the empty trend items of the request's chart
 * and database. It fills each either with one whole-range value per range or with every pair of
 * every range. Both paths use one ItemValueQuery per item and walk the ranges in list order.
 */
#include "charts/building/trend_builder.h"

#include "charts/building/item_value_query.h"
#include "charts/model/series_palette.h"
#include "reports/snapshots/trend_ranges.h"
#include "repository/db/db_error.h"

namespace orx::charts {

std::vector<ChartItem> TrendBuilder::build(std::vector<ChartItem> items, const TrendRequest& request) {
    std::vector<ChartItem> built;
    for (ChartItem& item : items) {
        // Items that already have points are skipped, so a trend series is refilled only after its
        // points have been emptied.
        if (!item.trend || item.average || item.chart != request.chart || !item.belongsTo(request.database) ||
            item.awr != request.awr || !item.series.points.empty())
            continue;
        item.series.points = request.onePointPerRange ? pointPerRange(item, request) : fullSeries(item, request);
        item.builtMark = 1;
        built.push_back(std::move(item));
    }
    return built;
}

std::vector<ChartPoint> TrendBuilder::pointPerRange(const ChartItem& item, const TrendRequest& request) {
    ItemValueQuery query(session_, item);
    std::vector<ChartPoint> points;
    for (const reports::SnapshotRange& range : request.ranges) {
        // A reversed range or a server error ends the item: later ranges would be compared with a
        // hole the reader cannot see.
        if (range.start >= range.end) break;
        try {
            points.push_back({reports::TrendRanges::displayText(range), query.value(range.start, range.end), {}});
        } catch (const db::DbError& error) {
            // Only errors that ItemValueQuery recognises as server errors end the item quietly;
            // any other DbError propagates out of build.
            if (!ItemValueQuery::isOracleError(error)) throw;
            break;
        }
    }
    return points;
}

std::vector<ChartPoint> TrendBuilder::fullSeries(const ChartItem& item, const TrendRequest& request) {
    ItemValueQuery query(session_, item);
    std::vector<ChartPoint> points;
    for (std::size_t r = 0; r < request.ranges.size(); ++r) {
        const reports::SnapshotRange& range = request.ranges[r];
        // The colour follows the range's position: the third range gets palette index 2, and past
        // 12 ranges the palette repeats.
        const QColor color = seriesPaletteColor(static_cast<int>(r));
        const auto pairs =
            consecutivePairs(readChartSnapshots(session_, item.database, item.awr, {range.start, range.end}));
        for (const SnapshotPair& pair : pairs) points.push_back({request.labels.of(pair.end), query.pairValue(pair), color});
        // A gap, not a zero, parts one range from the next.
        if (!pairs.empty()) points.push_back({request.labels.of(pairs.back().end), std::nullopt, color});
    }
    return points;
}

}  // namespace orx::charts
