#pragma once

#include "charts/building/chart_item.h"
#include "charts/building/point_labels.h"

#include <atomic>
#include <functional>
#include <vector>

namespace orx::db {
class DbSession;
}

namespace orx::charts {

// What one refresh of a chart builds: the panel, the database chosen on the page and its interval.
struct BuildRequest {
    QString chart;
    reports::DatabaseEntry database;
    bool awr = false;
    SnapshotInterval interval;
    PointLabels labels;
};

// Fills the series of chart items with one point per consecutive snapshot pair, running each item's
// report once per pair in the monitored database's session. It works on copies of the items, so it
// can run off the window's thread while the window keeps its own list; the caller merges the
// returned items back by id.
class SeriesBuilder {
public:
    using Progress = std::function<void(int done, int total)>;

    explicit SeriesBuilder(db::DbSession& session) : session_(session) {}

    // Called after every pair.
    void setProgress(Progress progress) { progress_ = std::move(progress); }
    // Checked between pairs; a cancelled item keeps built mark -1 so that the next refresh builds it.
    void setCancel(const std::atomic<bool>* cancel) { cancel_ = cancel; }

    // Rebuilds the plain items of the request's chart and database: not trend, average, overall,
    // frozen or hidden items, and not those already built for this interval (a fixed-interval item:
    // already built at all). Returns the items that were rebuilt. UserError for a reversed interval.
    std::vector<ChartItem> build(std::vector<ChartItem> items, const BuildRequest& request);
    // The same for the time-average items: one point per bucket of each item's kind.
    std::vector<ChartItem> buildAverages(std::vector<ChartItem> items, const BuildRequest& request);

    // Report runs made by this builder, one per pair and item.
    int reportRuns() const { return reportRuns_; }

private:
    enum class Kind { Plain, Average };
    std::vector<ChartItem> rebuild(std::vector<ChartItem> items, const BuildRequest& request, Kind kind);
    bool cancelled() const { return cancel_ && cancel_->load(); }

    db::DbSession& session_;
    Progress progress_;
    const std::atomic<bool>* cancel_ = nullptr;
    int reportRuns_ = 0;
};

}  // namespace orx::charts
