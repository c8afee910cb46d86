#pragma once

#include "charts/building/chart_item.h"
#include "charts/model/chart_series.h"

#include <array>
#include <optional>

namespace orx {
class PromptService;
}

namespace orx::db {
class DbSession;
}

namespace orx::charts {

// Which of the four response and service time pies the overview shows.
enum class OverviewMode { Total = 0, PerExecution = 1, PerTransaction = 2, PerCall = 3 };

inline constexpr std::array kOverviewModes{OverviewMode::Total, OverviewMode::PerExecution,
                                           OverviewMode::PerTransaction, OverviewMode::PerCall};

// "Response Time Per Execution" and the like.
QString responseTimeTitle(OverviewMode mode);
QString serviceTimeTitle(OverviewMode mode);
inline QString waitsTitle() { return QStringLiteral("Top 5 Waits"); }

// The nine pies of one interval: response and service time by mode, and the top waits.
struct OverviewPieSet {
    std::array<ChartSeries, 4> responseTime;
    std::array<ChartSeries, 4> serviceTime;
    ChartSeries waits;

    const ChartSeries& response(OverviewMode mode) const { return responseTime[static_cast<std::size_t>(mode)]; }
    const ChartSeries& service(OverviewMode mode) const { return serviceTime[static_cast<std::size_t>(mode)]; }
};

// The nine empty pies, named and titled.
OverviewPieSet emptyOverviewPies();

// The pies of the overview: the response time, service time and wait statements of the database's
// release and kind, run in the monitored database's session over one interval.
class OverviewPies {
public:
    inline static constexpr int kWaitSlices = 5;

    explicit OverviewPies(PromptService& prompts) : prompts_(prompts) {}

    // An interval to draw: both ends chosen and the start before the finish; otherwise says why.
    bool checkInterval(std::optional<qint64> start, std::optional<qint64> finish) const;

    // Runs the three statements. UserError for a release without overview statements; a statement's
    // error reaches the caller as DbError.
    static OverviewPieSet read(db::DbSession& session, const reports::DatabaseEntry& database, bool awr,
                               const SnapshotInterval& interval);

private:
    PromptService& prompts_;
};

}  // namespace orx::charts
