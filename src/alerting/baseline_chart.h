#pragma once

#include "alerting/baseline.h"
#include "charts/building/chart_item.h"

namespace orx::alerting {

// The chart item that draws a baseline: its statistic's report row and column over the baseline's
// own snapshots, whatever interval the chart shows, titled baselineSeriesTitle.
charts::ChartItem baselineChartItem(const StoredBaseline& stored, const reports::DatabaseEntry& database,
                                    const QString& databaseName, const QString& chart, charts::SeriesType type);

}  // namespace orx::alerting
