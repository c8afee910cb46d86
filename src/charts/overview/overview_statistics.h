#pragma once

#include "alerting/statistic_property.h"
#include "charts/building/chart_item.h"

#include <vector>

namespace orx::db {
class DbSession;
}

namespace orx::charts {

// The chart the overview's line series are drawn on.
inline const QString kOverviewChart = QStringLiteral("Overview");

// A statistic offered on the overview, and whether its series shows.
struct OverviewStatistic {
    alerting::StatisticProperty property;
    bool checked = true;
};

// The database's statistic properties marked for the overview, of the kind's history, as stored.
std::vector<alerting::StatisticProperty> loadOverviewProperties(db::DbSession& repository,
                                                                const reports::DatabaseEntry& database, bool awr);

// The chart item of the property at `position` of the statistics list: the property's cell of its
// report for this database, drawn as "OvrSeries<position>" in the property's series type and colour
// (a colour text that names no fixed colour takes the palette's).
ChartItem overviewChartItem(const alerting::StatisticProperty& property, int position,
                            const reports::DatabaseEntry& database, bool awr);

}  // namespace orx::charts
