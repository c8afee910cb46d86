#pragma once

#include "charts/building/snapshot_pairs.h"
#include "charts/model/chart_series.h"

#include <QByteArray>
#include <QStringList>

#include <optional>
#include <vector>

namespace orx::orxcli {

// CSV lines end in CR LF as every export of the programs does.
// A header line and one line per row.
QByteArray csvLines(const QStringList& header, const std::vector<QStringList>& rows);
// A point's value in its shortest decimal form with "."; empty for a gap.
QString csvValueText(const std::optional<double>& value);

// BEGIN_SNAP,END_SNAP,END_TIME,VALUE: one row per pair and point, an empty VALUE for a gap.
QByteArray pairSeriesCsv(const std::vector<charts::SnapshotPair>& pairs, const charts::ChartSeries& series);
// BUCKET,VALUE: one row per point of a time-average series.
QByteArray bucketSeriesCsv(const charts::ChartSeries& series);

}  // namespace orx::orxcli
