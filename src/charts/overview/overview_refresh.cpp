/*
 * Builds the line chart's items with a SeriesBuilder, keeping them and its report run count, then
 * reads the pies.
 */
#include "charts/overview/overview_refresh.h"

namespace orx::charts {

void OverviewRefresh::run(db::DbSession& session, const SeriesBuilder::Progress& progress,
                          const std::atomic<bool>* cancel) {
    SeriesBuilder builder(session);
    builder.setProgress(progress);
    builder.setCancel(cancel);
    built = builder.build(items, request);
    reportRuns = builder.reportRuns();
    // A cancel seen after building skips the pie statements and leaves pies untouched.
    if (!withPies || (cancel && cancel->load())) return;
    pies = OverviewPies::read(session, request.database, request.awr, request.interval);
}

}  // namespace orx::charts
