/*
 * Rebuilds chart item series from snapshot history. rebuild filters the passed copies with
 * isWanted and reads the request interval's snapshot pairs once. It then runs each item's
 * ItemValueQuery once per pair and turns the values into labelled pair points or time-average
 * buckets. build and buildAverages differ only in which items qualify and how points are made.
 * Progress is reported against a total counted before any query runs, and the cancel flag is
 * checked before each pair.
 */
#include "charts/building/series_builder.h"

#include "charts/building/item_value_query.h"
#include "charts/building/time_average.h"
#include "prompt/prompt_service.h"

namespace orx::charts {
namespace {

// A fixed-interval item is wanted only while its series is empty; any other item is wanted
// whenever it is not built for the requested interval. Items of another chart, database or history
// kind are never wanted, nor are trend, overall, frozen or hidden items, nor items of the other
// average kind.
bool isWanted(const ChartItem& item, const BuildRequest& request, bool average) {
    if (item.chart != request.chart || !item.belongsTo(request.database) || item.awr != request.awr) return false;
    if (item.trend || item.overall || item.frozen || !item.series.visible || item.average != average) return false;
    if (item.fixedInterval) return item.series.points.empty();
    return !item.isBuiltFor(request.interval);
}

std::vector<ChartPoint> pairPoints(const std::vector<SnapshotPair>& pairs, const std::vector<std::optional<double>>& values,
                                   const PointLabels& labels) {
    std::vector<ChartPoint> points;
    points.reserve(pairs.size());
    // values must hold at least one entry per pair. Each point takes its label from the pair's end
    // snapshot and has no colour of its own.
    for (std::size_t i = 0; i < pairs.size(); ++i) points.push_back({labels.of(pairs[i].end), values[i], {}});
    return points;
}

}  // namespace

std::vector<ChartItem> SeriesBuilder::build(std::vector<ChartItem> items, const BuildRequest& request) {
    return rebuild(std::move(items), request, Kind::Plain);
}

std::vector<ChartItem> SeriesBuilder::buildAverages(std::vector<ChartItem> items, const BuildRequest& request) {
    return rebuild(std::move(items), request, Kind::Average);
}

std::vector<ChartItem> SeriesBuilder::rebuild(std::vector<ChartItem> items, const BuildRequest& request, Kind kind) {
    // An interval of one snapshot, such as 120 to 120, is refused just like a reversed one.
    if (request.interval.start >= request.interval.finish)
        throw UserError(QStringLiteral("Invalid snapshot interval specified. Start snapshot must be less than finish snapshot."));
    std::vector<ChartItem> wanted;
    for (ChartItem& item : items)
        if (isWanted(item, request, kind == Kind::Average)) wanted.push_back(std::move(item));
    if (wanted.empty()) return wanted;

    // The request's pairs are read once and shared by every item except a fixed-interval item that
    // already has a built interval, which reads its own.
    const std::vector<SnapshotPair> shared =
        consecutivePairs(readChartSnapshots(session_, request.database, request.awr, request.interval));
    std::vector<std::vector<SnapshotPair>> pairsOfItem;
    int total = 0;
    for (const ChartItem& item : wanted) {
        pairsOfItem.push_back(item.fixedInterval && item.builtInterval
                                  ? consecutivePairs(readChartSnapshots(session_, item.database, item.awr, *item.builtInterval))
                                  : shared);
        // The total is summed before any query runs, so progress always has its final denominator:
        // two items over 12 pairs each report done out of 24.
        total += static_cast<int>(pairsOfItem.back().size());
    }

    int done = 0;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        ChartItem& item = wanted[i];
        const std::vector<SnapshotPair>& pairs = pairsOfItem[i];
        // The mark stays -1 unless every pair of the item gets a value.
        item.builtMark = -1;
        ItemValueQuery query(session_, item);
        std::vector<std::optional<double>> values;
        values.reserve(pairs.size());
        for (const SnapshotPair& pair : pairs) {
            if (cancelled()) break;
            values.push_back(query.pairValue(pair));
            if (progress_) progress_(++done, total);
        }
        // Runs are counted even for an item cut short by cancellation.
        reportRuns_ += query.runs();
        // A value list shorter than the pairs means the loop broke on cancel. resize drops this
        // item and every later one, so only fully built items are returned.
        if (values.size() < pairs.size()) {
            wanted.resize(i);  // the cancelled item keeps its old series
            break;
        }
        item.series.points = kind == Kind::Average ? averagePoints(item.averageKind, pairs, values)
                                                   : pairPoints(pairs, values, request.labels);
        // A fixed-interval item keeps the builtInterval it already had.
        if (!item.fixedInterval) item.builtInterval = request.interval;
        item.builtMark = 1;
    }
    return wanted;
}

}  // namespace orx::charts
