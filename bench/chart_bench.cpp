/*
 * Times one chart item built by SeriesBuilder against the same restricted report runs made
 * directly, over the shared ReportDatabase session for Statspack or AWR. Both are timed in the
 * same iteration, but only the builder's time is handed to the benchmark as manual time; the
 * direct time feeds the counters.
 */
#include "report_database.h"
#include "charts/building/series_builder.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace orx;
using namespace orx::bench;
using Clock = std::chrono::steady_clock;

// Returns fractional milliseconds, so sub-millisecond runs are not rounded to zero.
double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One chart item over kChartedPairs consecutive pairs built by the series builder, against the same
// restricted report runs made directly, measured in the same iteration so that both see the same
// machine. The iteration's time is the builder's; "ratio" is builder / direct (aim: at most 1.2).
void chartItemAgainstItsReportRuns(benchmark::State& state, const char* title, const char* statistic, bool awr) {
    ReportDatabase& database = ReportDatabase::instance();
    db::DbSession& session = database.session(awr);
    const qint64 last = database.lastSnapshot(awr);
    charts::ChartItem item;
    item.database = {ReportDatabase::kDbid, 1, QStringLiteral("BENCH:1"), {}, {}, QStringLiteral("10.2.")};
    item.awr = awr;
    item.reportSql = reportSql(title, awr);
    // The reference field is the report's first column, read from the report run at the last
    // snapshot.
    item.referenceField = firstColumnName(session, item.reportSql, last);
    item.referenceValue = QLatin1String(statistic);
    item.fieldNumber = 1;
    item.chart = QStringLiteral("Chart1");
    // The interval runs from last - kChartedPairs to last; with 168 pairs that is the last 169
    // snapshots.
    const charts::BuildRequest request{item.chart, item.database, awr, {last - kChartedPairs, last}, {}};

    double builderMs = 0;
    double directMs = 0;
    double sum = 0;
    std::size_t points = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        // sum accumulates the direct runs' values and is passed to DoNotOptimize after the loop.
        runRestricted(session, item.reportSql, item.referenceField, item.referenceValue, last, sum);
        const double directTime = millisecondsSince(start);
        start = Clock::now();
        // The builder is constructed inside the timed span, so its setup counts toward the
        // builder's time.
        charts::SeriesBuilder builder(session);
        const auto built = builder.build({item}, request);
        const double builderTime = millisecondsSince(start);
        // Throws unless exactly one item was built from exactly kChartedPairs report runs.
        if (built.size() != 1 || builder.reportRuns() != kChartedPairs) throw std::runtime_error("the item was not built");
        points = built.front().series.points.size();
        builderMs += builderTime;
        directMs += directTime;
        // SetIterationTime takes seconds, hence the division of the milliseconds by 1000.
        state.SetIterationTime(builderTime / 1000);
    }
    benchmark::DoNotOptimize(sum);
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["points"] = static_cast<double>(points);
    state.counters["builder_ms"] = builderMs / iterations;
    state.counters["direct_ms"] = directMs / iterations;
    // The ratio compares totals over all iterations rather than averaging per-iteration ratios.
    state.counters["ratio"] = builderMs / directMs;
}

BENCHMARK_CAPTURE(chartItemAgainstItsReportRuns, statspack_user_calls_168_pairs, "Instance Activity Statistics", "user calls",
                  false)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(chartItemAgainstItsReportRuns, awr_user_calls_168_pairs, "Instance Activity Statistics", "user calls", true)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
