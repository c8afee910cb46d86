#pragma once

#include "charts/building/chart_item.h"
#include "charts/building/snapshot_pairs.h"

#include <optional>
#include <vector>

namespace orx::charts {

// The points of a time-average series: every bucket of the kind in order (0:00 to 23:00, Mon to
// Sun, Jan to Dec), each the mean of the pair values whose end snapshot falls in it; a bucket
// without values is a gap. `values` holds one value per pair, a gap where there is none.
std::vector<ChartPoint> averagePoints(AverageKind kind, const std::vector<SnapshotPair>& pairs,
                                      const std::vector<std::optional<double>>& values);

// "Hourly Avg: ", "Week Day Avg: " or "Monthly Avg: ".
QString averageTitlePrefix(AverageKind kind);

}  // namespace orx::charts
