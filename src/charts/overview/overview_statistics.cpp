/*
 * Loads one database's statistic properties marked for the overview from the repository and turns
 * each into an item of the overview line chart. loadOverviewProperties returns the properties in
 * the order the query yields them. overviewChartItem takes a property and its place in that list,
 * and that place sets the item's id, series name and fallback colour.
 */
#include "charts/overview/overview_statistics.h"

#include "charts/model/series_palette.h"
#include "reports/grid/delphi_color.h"
#include "repository/db/db_query.h"

namespace orx::charts {

std::vector<alerting::StatisticProperty> loadOverviewProperties(db::DbSession& repository,
                                                                const reports::DatabaseEntry& database, bool awr) {
    db::DbQuery query(repository);
    query.setSql(QStringLiteral("select * from orx_alert_def where dbid = :dbid and inst_num = :inst_num"));
    // addLine appends the remaining conditions to the statement begun by setSql; the leading space
    // keeps them apart from :inst_num.
    query.addLine(QStringLiteral(" and overview = 'Y' and awr = :awr "));
    query.setInteger(QStringLiteral("dbid"), database.dbid);
    query.setInteger(QStringLiteral("inst_num"), database.instanceNumber);
    query.setText(QStringLiteral("awr"), alerting::flagText(awr));
    query.open();
    std::vector<alerting::StatisticProperty> properties;
    for (; !query.eof(); query.next()) properties.push_back(alerting::StatisticProperty::fromRow(query));
    return properties;
}

ChartItem overviewChartItem(const alerting::StatisticProperty& property, int position,
                            const reports::DatabaseEntry& database, bool awr) {
    ChartItem item;
    // Ids count from 1 while positions count from 0; for example, position 2 gives id 3 and series
    // OvrSeries2.
    item.id = position + 1;
    item.database = database;
    item.awr = awr;
    item.reportId = property.reportId;
    item.fieldNumber = property.fieldNumber;
    item.reportSql = property.query;
    item.referenceField = property.referenceField;
    item.referenceValue = property.referenceValue;
    item.chart = kOverviewChart;
    item.name = property.statName;
    item.series.name = QStringLiteral("OvrSeries%1").arg(position);
    item.series.title = database.key + QStringLiteral(": ") + property.statName;
    item.series.type = static_cast<SeriesType>(property.seriesKind);
    const QColor stored = reports::colorFromDelphiText(property.color);
    item.series.color = stored.isValid() ? stored : seriesPaletteColor(position);
    return item;
}

}  // namespace orx::charts
