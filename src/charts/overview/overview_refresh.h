#pragma once

#include "charts/building/series_builder.h"
#include "charts/overview/overview_pies.h"

#include <atomic>
#include <optional>
#include <vector>

namespace orx::charts {

// One refresh of the overview, made on the window's thread and run in a worker: the line chart's
// items built for the interval, then the pies read. What the run made stays in the object when a
// step throws, so that a failing pie statement leaves the line chart drawn.
struct OverviewRefresh {
    BuildRequest request;
    std::vector<ChartItem> items;
    bool withPies = true;

    std::vector<ChartItem> built;
    std::optional<OverviewPieSet> pies;
    int reportRuns = 0;

    void run(db::DbSession& session, const SeriesBuilder::Progress& progress = {},
             const std::atomic<bool>* cancel = nullptr);
};

}  // namespace orx::charts
