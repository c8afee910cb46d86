#include "report_database.h"
#include "reports/execution/report_execution.h"
#include "reports/grid/report_grid_model.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orx;
using namespace orx::bench;

// One run of a report over the last snapshot pair, as the report page opens it.
void runReport(benchmark::State& state, const char* title, bool awr) {
    ReportDatabase& database = ReportDatabase::instance();
    const QString sql = reportSql(title, awr);
    const qint64 end = database.lastSnapshot(awr);
    int rows = 0;
    for (auto _ : state) {
        db::DbQuery query(database.session(awr));
        query.setSql(sql);
        bindInterval(query, end - 1, end);
        query.open();
        rows = query.recordCount();
    }
    state.counters["rows"] = rows;
}

qint64 reportId(db::DbSession& repository, const char* title, bool awr) {
    db::DbQuery query(repository);
    query.setSql(QStringLiteral("select id from worx_reports where title = :title and version = '10.2.' and awr = :awr"));
    query.setText(QStringLiteral("title"), QLatin1String(title));
    query.setText(QStringLiteral("awr"), awr ? QStringLiteral("Y") : QStringLiteral("N"));
    query.open();
    return query.field(0).asInteger();
}

// The same run as the report page makes it: the report's row read from the repository, its text run
// with the named binds, the rows formatted for the grid and shown by the grid's model.
void runReportToGrid(benchmark::State& state, const char* title, bool awr) {
    ReportDatabase& database = ReportDatabase::instance();
    const qint64 end = database.lastSnapshot(awr);
    const qint64 id = reportId(database.repository(), title, awr);
    ScriptedPrompts prompts;
    reports::ReportExecution execution(prompts, database.repository());
    const reports::DatabaseEntry entry{ReportDatabase::kDbid, 1, QStringLiteral("BENCH:1"), {}, {}, QStringLiteral("10.2.")};
    reports::ReportGridModel model;
    for (auto _ : state) {
        execution.forget();
        const auto prepared = execution.prepare(id, &entry, end - 1, end);
        if (!prepared) throw std::runtime_error(prompts.lastText().toStdString());
        model.setTable(reports::ReportExecution::execute(*prepared, database.session(awr)));
        execution.loaded(*prepared);
    }
    state.counters["rows"] = model.rowCount();
}

// The chart of one statistic: the report restricted to the statistic's row, run once per snapshot
// pair over 168 consecutive pairs, reading one value each time.
void chartStatistic(benchmark::State& state, const char* title, const char* statistic, bool awr) {
    ReportDatabase& database = ReportDatabase::instance();
    const QString sql = reportSql(title, awr);
    const qint64 last = database.lastSnapshot(awr);
    const QString keyColumn = firstColumnName(database.session(awr), sql, last);
    double sum = 0;
    int points = 0;
    for (auto _ : state) points = runRestricted(database.session(awr), sql, keyColumn, QLatin1String(statistic), last, sum);
    benchmark::DoNotOptimize(sum);
    state.counters["runs"] = kChartedPairs;
    state.counters["points"] = points;
}

BENCHMARK_CAPTURE(runReport, statspack_instance_activity, "Instance Activity Statistics", false)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK_CAPTURE(runReportToGrid, statspack_instance_activity_to_grid, "Instance Activity Statistics", false)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK_CAPTURE(runReport, statspack_top_wait_events, "Top Wait Events", false)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK_CAPTURE(runReport, awr_instance_activity, "Instance Activity Statistics", true)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK_CAPTURE(runReport, awr_top_wait_events, "Top Wait Events", true)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK_CAPTURE(chartStatistic, statspack_user_calls_168_pairs, "Instance Activity Statistics", "user calls", false)
    ->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();

}  // namespace
