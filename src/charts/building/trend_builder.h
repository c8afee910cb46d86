#pragma once

#include "charts/building/chart_item.h"
#include "charts/building/point_labels.h"
#include "reports/snapshots/saved_snapshot_ranges.h"

#include <vector>

namespace orx::db {
class DbSession;
}

namespace orx::charts {

// One trend build: the panel, the database and the "Selected Snapshot Ranges" in list order.
struct TrendRequest {
    QString chart;
    reports::DatabaseEntry database;
    bool awr = false;
    std::vector<reports::SnapshotRange> ranges;
    bool onePointPerRange = true;
    PointLabels labels;
};

// Fills the empty trend series of a chart: one point per range (its report run over the whole
// range, labelled "120-134"), or the full series of each range in a colour of its own with a gap
// between ranges. Trend series that have points are left alone; they are rebuilt after removal.
class TrendBuilder {
public:
    explicit TrendBuilder(db::DbSession& session) : session_(session) {}

    // The trend items that were built.
    std::vector<ChartItem> build(std::vector<ChartItem> items, const TrendRequest& request);

private:
    std::vector<ChartPoint> pointPerRange(const ChartItem& item, const TrendRequest& request);
    std::vector<ChartPoint> fullSeries(const ChartItem& item, const TrendRequest& request);

    db::DbSession& session_;
};

}  // namespace orx::charts
