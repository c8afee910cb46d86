// How long one snapshot holds its instance's write lock: from the call's first write to its commit,
// which is what every other writer of the instance (a service worker's history row, an orxdb
// session) waits for. One instance per release, as the demo databases are.
#include "engine/catalog/instance_store.h"
#include "engine/workload/demo_databases.h"
#include "engine/workload/release.h"
#include "engine/workload/repository_install.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace orx::engine;

class SnapshotInstance {
public:
    explicit SnapshotInstance(const workload::DemoDatabase& demo)
        : root_(std::filesystem::temp_directory_path() / ("orx-snapshot-bench-" + std::to_string(::getpid()) + "-" + demo.name)) {
        std::filesystem::remove_all(root_);
        InstanceStore store(root_);
        InstanceOptions options;
        options.sysPassword = "sys";
        options.version = demo.version;
        options.dbid = demo.dbid;
        store.create(demo.name, options);
        const ConnectRequest sys{root_, demo.name, "SYS", "sys", SessionMode::SysDba};
        workload::installStatspack(sys, "perfstat");
        session_ = workload::connectWithWorkload(sys);
        if (workload::hasAwr(*workload::releaseOf(demo.version))) workload::installAwr(*session_);
    }
    ~SnapshotInstance() {
        session_.reset();
        std::filesystem::remove_all(root_);
    }
    SnapshotInstance(const SnapshotInstance&) = delete;
    SnapshotInstance& operator=(const SnapshotInstance&) = delete;

    void snapshot(const std::string& call) {
        session_->prepare("BEGIN " + call + "; END;")->execute();
        session_->commit();
    }

private:
    std::filesystem::path root_;
    std::unique_ptr<Session> session_;
};

const workload::DemoDatabase& demo(std::int64_t index) { return workload::demoDatabases().at(static_cast<std::size_t>(index)); }

void statspackSnap(benchmark::State& state) {
    SnapshotInstance instance(demo(state.range(0)));
    const std::string call = "statspack.snap(i_snap_level => " + std::to_string(state.range(1)) + ")";
    for (auto _ : state) instance.snapshot(call);
    state.SetLabel(demo(state.range(0)).name);
}

void awrSnapshot(benchmark::State& state) {
    SnapshotInstance instance(demo(state.range(0)));
    for (auto _ : state) instance.snapshot("dbms_workload_repository.create_snapshot('ALL')");
    state.SetLabel(demo(state.range(0)).name);
}

// Levels 5 (the default), 7 (segment statistics) and 10 (child latches) of every release.
BENCHMARK(statspackSnap)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {5, 7, 10}})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(awrSnapshot)->DenseRange(3, 5)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
