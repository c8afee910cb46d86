#pragma once

#include "charts/model/chart_series.h"
#include "charts/render/chart_look.h"

#include <QString>

#include <vector>

namespace orx::charts {

// Everything one chart draws: plain data, so that it can be copied between threads and panels.
struct ChartDocument {
    QString title;
    std::vector<ChartSeries> series;
    ChartLook look = templateLook();

    bool operator==(const ChartDocument&) const = default;
};

}  // namespace orx::charts
