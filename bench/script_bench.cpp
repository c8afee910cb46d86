#include "repository/db/script_splitter.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

QString remScript(int lines) {
    QString script;
    for (int i = 0; i < lines; ++i) script += QStringLiteral("REM line %1 of a long header\n").arg(i);
    return script + QStringLiteral("select 1 from dual;\n");
}

double secondsToSplit(const QString& script) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(orx::db::splitScript(script));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// Reading a script must stay linear in its SQL*Plus command lines: four times the lines should take
// about four times as long (the ratio counter), where a quadratic reader takes sixteen.
static void BM_SplitRemLines40kTo10kRatio(benchmark::State& state) {
    const QString small = remScript(10000);
    const QString large = remScript(40000);
    double smallSeconds = 0;
    double largeSeconds = 0;
    for (auto _ : state) {
        smallSeconds += secondsToSplit(small);
        largeSeconds += secondsToSplit(large);
    }
    state.counters["ratio"] = largeSeconds / smallSeconds;
}
BENCHMARK(BM_SplitRemLines40kTo10kRatio)->Unit(benchmark::kMillisecond);
