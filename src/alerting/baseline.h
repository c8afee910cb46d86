#pragma once

#include "alerting/statistic_property.h"

#include <QString>

namespace orx::db {
class DbQuery;
}

namespace orx::alerting {

// A named reference snapshot interval of one saved statistic: a row of ORX_BASELINES.
struct Baseline {
    qint64 id = -1;      // -1 until first saved
    qint64 statId = 0;   // stat_id
    QString name;
    qint64 startId = 0;  // start_id
    qint64 endId = 0;    // end_id
    QString comments;
    bool awr = false;    // the statistic's kind

    bool isSaved() const { return id > 0; }

    // From the current row of a query holding ORX_BASELINES' columns first ("b.*,a.*").
    static Baseline fromRow(const db::DbQuery& row);
};

// A baseline with the statistic it belongs to, as the tree and the chart pick list read them.
struct StoredBaseline {
    Baseline baseline;
    StatisticProperty property;
};

// The pick list's item text: name "(" start_id "-" end_id ")".
QString baselinePickText(const Baseline& baseline);
// The title of the series a baseline draws: "DB " + database name + ",Baseline " + name +
// " (" + start_id + "-" + end_id + ")".
QString baselineSeriesTitle(const QString& databaseName, const Baseline& baseline);

}  // namespace orx::alerting
