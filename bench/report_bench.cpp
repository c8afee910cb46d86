#include "prompt/scripted_prompts.h"
#include "reports/catalogue/report_set_catalogue.h"
#include "reports/execution/report_execution.h"
#include "reports/grid/report_grid_model.h"
#include "repository/db/db_query.h"
#include "repository/packages/package_step.h"
#include "../tests/support/report_repository.h"
#include "../tests/support/workload_instance.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace orx;

constexpr int kChartedPairs = 168;

// A 10.2 database with a week and a bit of hourly STATSPACK and AWR history and its report packages,
// made once for all benchmarks; sessions connect the way the viewer's do.
class ReportDatabase {
public:
    static ReportDatabase& instance() {
        static ReportDatabase database;
        return database;
    }

    db::DbSession& session(bool awr) { return awr ? *awr_ : *statspack_; }
    db::DbSession& repository() { return *repository_; }
    qint64 lastSnapshot(bool awr) {
        db::DbQuery query(session(awr));
        query.setSql(awr ? QStringLiteral("select max(snap_id) from dba_hist_snapshot")
                         : QStringLiteral("select max(snap_id) from stats$snapshot"));
        query.open();
        return query.field(0).asInteger();
    }
    static constexpr qint64 kDbid = 1020004001;

private:
    ReportDatabase() {
        orx::testing::createWorkloadInstance(root_.path().toStdString(),
                                             {"BENCH", "10.2.0.4.0", kDbid, kChartedPairs + 4});
        statspack_ = connect(QStringLiteral("perfstat/perfstat@BENCH"), false);
        awr_ = connect(QStringLiteral("sys/sys@BENCH"), true);
        orx::testing::createReportRepository(root_.path().toStdString());
        repository_ = orx::testing::openSession(root_.path().toStdString(), QStringLiteral("orx/orx@REPO"));
    }


    std::unique_ptr<db::DbSession> connect(const QString& logon, bool awr) {
        const QString programFolder = qEnvironmentVariable("ORX_SHARE");
        return orx::testing::openSession(root_.path().toStdString(), logon,
                                         awr ? PackageStep::awrHandler(programFolder, prompts_)
                                             : PackageStep::statspackHandler(programFolder, prompts_));
    }

    QTemporaryDir root_;
    ScriptedPrompts prompts_;
    std::unique_ptr<db::DbSession> statspack_;
    std::unique_ptr<db::DbSession> awr_;
    std::unique_ptr<db::DbSession> repository_;
};

QString reportSql(const char* title, bool awr) {
    for (const reports::PrebuiltReport& report : reports::prebuiltReportSet(QStringLiteral("10.2."), awr)->reports)
        if (report.title == QLatin1String(title)) return report.query;
    throw std::runtime_error(title);
}

void bindInterval(db::DbQuery& query, qint64 begin, qint64 end) {
    orx::testing::bindInterval(query, {ReportDatabase::kDbid, 1, begin, end});
}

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
    QString keyColumn;
    {
        db::DbQuery probe(database.session(awr));
        probe.setSql(sql);
        bindInterval(probe, last - 1, last);
        probe.open();
        keyColumn = probe.fieldName(0);
    }
    double sum = 0;
    int points = 0;
    for (auto _ : state) {
        points = 0;
        for (qint64 end = last - kChartedPairs + 1; end <= last; ++end) {
            db::DbQuery query(database.session(awr));
            query.setSql(sql);
            query.addCondition(keyColumn + QStringLiteral(" = :RefParam"));
            bindInterval(query, end - 1, end);
            query.setText(QStringLiteral("RefParam"), QLatin1String(statistic));
            query.open();
            if (query.eof()) continue;
            sum += query.field(1).asNumber();
            ++points;
        }
    }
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
