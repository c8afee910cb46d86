/*
 * Turns saved statistic properties into chart items on the active chart panel, then starts one
 * series build for all of them.
 */
#include "charts/building/chart_checks.h"
#include "reports/grid/delphi_color.h"
#include "viewer/report_chart_controller.h"
#include "viewer/report_page.h"

namespace orx {

void ReportChartController::chartProperties(const std::vector<alerting::StatisticProperty>& properties) {
    const reports::DatabaseEntry* database = page_.selection().database();
    const reports::IntervalSelection::Interval interval = page_.selection().interval();
    // The interval checks run before the busy and empty tests, so a bad interval is reported even
    // when the list is empty or a build is running.
    if (!charts::ChartChecks(page_.prompts()).canRefresh(database, interval.start, interval.finish)) return;
    if (building_ || page_.isBusy() || properties.empty()) return;
    const QString chart = panels_.activePanel();
    for (const alerting::StatisticProperty& property : properties) {
        charts::ChartItem item;
        item.database = *database;
        item.awr = page_.isAwr();
        item.reportId = property.reportId;
        item.reportSql = property.query;
        item.referenceField = property.referenceField;
        item.referenceValue = property.referenceValue;
        item.fieldNumber = property.fieldNumber;
        item.chart = chart;
        item.series.title = database->key + QStringLiteral(": ") + property.statName;
        item.series.type = static_cast<charts::SeriesType>(property.seriesKind);
        const QColor color = reports::colorFromDelphiText(property.color);
        // When the stored colour text gives no valid colour, the item takes the book's next colour
        // instead.
        item.series.color = color.isValid() ? color : book_.nextColor();
        book_.addItem(std::move(item));
    }
    build(Build::Series);
}

}  // namespace orx
