/*
 * Maps an ORX_BASELINES row to a Baseline and formats the two labels built from a baseline's name
 * and snapshot range.
 */
#include "alerting/baseline.h"

#include "repository/db/db_query.h"

namespace orx::alerting {

Baseline Baseline::fromRow(const db::DbQuery& row) {
    Baseline baseline;
    baseline.id = row.field(QStringLiteral("ID")).asInteger();
    baseline.statId = row.field(QStringLiteral("STAT_ID")).asInteger();
    baseline.name = row.field(QStringLiteral("NAME")).asText();
    baseline.startId = row.field(QStringLiteral("START_ID")).asInteger();
    baseline.endId = row.field(QStringLiteral("END_ID")).asInteger();
    baseline.comments = row.field(QStringLiteral("COMMENTS")).asText();
    // awr is true only when the column is exactly Y.
    baseline.awr = row.field(QStringLiteral("AWR")).asText() == u'Y';
    return baseline;
}

QString baselinePickText(const Baseline& baseline) {
    // For the name Peak with snapshots 10 to 20 this gives Peak(10-20), with no space before the
    // bracket, unlike the series title.
    return baseline.name + u'(' + QString::number(baseline.startId) + u'-' + QString::number(baseline.endId) + u')';
}

QString baselineSeriesTitle(const QString& databaseName, const Baseline& baseline) {
    // Database PROD and the same baseline give DB PROD,Baseline Peak (10-20).
    return QStringLiteral("DB ") + databaseName + QStringLiteral(",Baseline ") + baseline.name + QStringLiteral(" (") +
           QString::number(baseline.startId) + u'-' + QString::number(baseline.endId) + u')';
}

}  // namespace orx::alerting
