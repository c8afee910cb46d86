#pragma once

#include "charts/building/snapshot_pairs.h"

#include <QString>

namespace orx::charts {

// What a point of a snapshot pair is labelled with, from the pair's end snapshot: its snap_id
// ("Show Snap IDs"), its time in the program's snapshot time format ("Show Time"), or both with a
// blank between.
struct PointLabels {
    bool showTime = false;
    bool showSnapIds = false;
    QString timeFormat = QStringLiteral("mm/dd hh:nn");

    QString of(const ChartSnapshot& end) const;
};

}  // namespace orx::charts
