/*
 * Builds the chart item that draws a stored baseline, copying its statistic's report, column and
 * reference row into the item and pinning the snapshot range to the baseline's own.
 */
#include "alerting/baseline_chart.h"

namespace orx::alerting {

charts::ChartItem baselineChartItem(const StoredBaseline& stored, const reports::DatabaseEntry& database,
                                    const QString& databaseName, const QString& chart, charts::SeriesType type) {
    const StatisticProperty& property = stored.property;
    charts::ChartItem item;
    item.database = database;
    item.awr = stored.baseline.awr;
    item.reportId = property.reportId;
    item.reportSql = property.query;
    item.fieldNumber = property.fieldNumber;
    item.referenceField = property.referenceField;
    item.referenceValue = property.referenceValue;
    item.name = baselineSeriesTitle(databaseName, stored.baseline);
    // fixedInterval with builtInterval holds the series to start_id..end_id, and the series title
    // repeats the item's name.
    item.fixedInterval = true;
    item.builtInterval = charts::SnapshotInterval{stored.baseline.startId, stored.baseline.endId};
    item.chart = chart;
    item.series.title = item.name;
    item.series.type = type;
    return item;
}

}  // namespace orx::alerting
