#pragma once

#include "charts/model/chart_series.h"
#include "reports/snapshots/database_entry.h"

#include <QString>

#include <optional>

namespace orx::charts {

// What a time-average item folds its points into.
enum class AverageKind { Hour, Week, Month };

// A snapshot interval of a chart, by snap_id.
struct SnapshotInterval {
    qint64 start = 0;
    qint64 finish = 0;

    bool operator==(const SnapshotInterval&) const = default;
};

// One charted cell of a report: enough to find its value again for any interval (report, column,
// reference value of the row, database), and the series that shows it.
struct ChartItem {
    int id = 0;                      // unique within its book, never reused
    reports::DatabaseEntry database;
    bool awr = false;
    qint64 reportId = 0;
    QString reportTitle;
    int fieldNumber = 0;             // the charted column of the report's result, 0 = first
    QString reportSql;
    QString referenceField;          // header of the report's first column
    QString referenceValue;          // the row's first-cell text
    QString name;
    bool overall = false;
    bool trend = false;
    bool fixedInterval = false;
    bool frozen = false;
    std::optional<QString> titleBeforeFreeze;  // what unfreezing gives back
    bool average = false;
    AverageKind averageKind = AverageKind::Hour;
    // The interval the series was last built for; a fixed-interval item's own interval.
    std::optional<SnapshotInterval> builtInterval;
    int builtMark = -1;              // 1: the series holds the points of builtInterval; -1: rebuild
    QString chart;                   // the panel's chart the series is drawn on ("Chart1")
    ChartSeries series;

    bool isBuiltFor(const SnapshotInterval& interval) const {
        return builtMark == 1 && builtInterval == interval;
    }
    // Whether this item charts the given database.
    bool belongsTo(const reports::DatabaseEntry& entry) const {
        return database.dbid == entry.dbid && database.instanceNumber == entry.instanceNumber;
    }
};

}  // namespace orx::charts
