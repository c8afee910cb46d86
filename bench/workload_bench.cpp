/*
 * Builds a fresh 10.2 instance with STATSPACK and AWR installed, then times only the generation of
 * hourly history over it. Creating the instance and reading the file size afterwards both run with
 * timing paused. The directory is cleared before each iteration and removed at the end.
 */
#include "engine/catalog/day_clock.h"
#include "engine/catalog/instance_store.h"
#include "engine/workload/history.h"
#include "engine/workload/repository_install.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>

namespace {

using namespace orx::engine;

// Thirty days of hourly STATSPACK (level 7) and AWR snapshots of one 10.2 database; the counter
// is the size of the instance file afterwards.
void thirtyDaysOfHourlyHistory(benchmark::State& state) {
    // A random number in the directory name keeps concurrent runs apart.
    const auto root = std::filesystem::temp_directory_path() / ("orx-workload-bench-" + std::to_string(std::random_device{}()));
    double bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        InstanceStore store(root);
        InstanceOptions options;
        options.sysPassword = "sys";
        options.version = "10.2.0.4.0";
        options.dbid = 1020004001;
        store.create("BENCH", options);
        ConnectRequest sys{root, "BENCH", "SYS", "sys", SessionMode::SysDba};
        workload::installStatspack(sys, "perfstat");
        workload::installAwr(*workload::connectWithWorkload(sys));
        workload::HistoryOptions history;
        // Rounds the current day number down to a whole hour. For example, 100.37 × 24 = 2408.88
        // floors to 2408, and 2408 / 24 = 100.3333, the start of that hour.
        history.to = std::floor(currentDayNumber() * 24) / 24;
        history.from = history.to - 30;
        state.ResumeTiming();
        workload::generateHistory(sys, history);
        state.PauseTiming();
        // The size is read with timing paused, after generation has finished.
        bytes = static_cast<double>(std::filesystem::file_size(root / "BENCH.orxdb"));
        state.ResumeTiming();
    }
    state.counters["file_bytes"] = bytes;
    std::filesystem::remove_all(root);
}

BENCHMARK(thirtyDaysOfHourlyHistory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
