/*
 * Builds the demo instances one after another from the fixed list. Each instance is dropped if
 * present and recreated with its version, dbid and SYS password. STATSPACK is installed under
 * perfstat, AWR is added where the release has it, and then an hourly history with one restart is
 * generated. buildDemoDatabases loops over demoDatabases, calling buildDemoDatabase, which opens
 * the store, creates its root and calls buildOne.
 */
#include "engine/workload/demo_databases.h"

#include "engine/catalog/instance_store.h"
#include "engine/catalog/day_clock.h"
#include "engine/workload/history.h"
#include "engine/workload/release.h"
#include "engine/workload/repository_install.h"

#include <cmath>

namespace orx::engine::workload {
namespace {

constexpr double hoursPerDay = 24;

void buildOne(InstanceStore& instances, const DemoDatabase& demo, int days) {
    // Rebuilding replaces any instance of the same name, so its earlier contents are lost.
    if (instances.exists(demo.name)) instances.drop(demo.name);
    InstanceOptions options;
    options.sysPassword = "sys";
    options.version = demo.version;
    options.dbid = demo.dbid;
    instances.create(demo.name, options);

    ConnectRequest sys;
    sys.root = instances.root();
    sys.connectId = demo.name;
    sys.user = "SYS";
    sys.password = "sys";
    sys.mode = SessionMode::SysDba;
    installStatspack(sys, "perfstat");
    auto session = connectWithWorkload(sys);
    // The service's alert-log task reads the alert log through a directory object that the
    // monitored user creates; a STATSPACK owner has no such right until the DBA grants it.
    session->prepare("GRANT CREATE ANY DIRECTORY TO perfstat")->execute();
    // Only releases for which hasAwr holds get the AWR repository on top of STATSPACK.
    if (hasAwr(*releaseOf(demo.version))) installAwr(*session);
    HistoryOptions history;
    // Rounds down to the whole hour. For 10:30 on day 10, 10.4375 × 24 = 250.5, floor gives 250,
    // and 250 / 24 ≈ 10.4167, which is 10:00. The history then starts `days` earlier.
    history.to = std::floor(currentDayNumber() * hoursPerDay) / hoursPerDay;
    history.from = history.to - days;
    history.restartInMiddle = true;
    generateHistory(sys, history);
}

}  // namespace

const std::vector<DemoDatabase>& demoDatabases() {
    static const std::vector<DemoDatabase> all = {
        {"DB817", "8.1.7.4.0", 817004001}, {"DB901", "9.0.1.4.0", 901004001}, {"DB920", "9.2.0.8.0", 920008001},
        {"DB101", "10.1.0.5.0", 1010005001}, {"DB102", "10.2.0.4.0", 1020004001}, {"DB111", "11.1.0.7.0", 1110007001},
    };
    return all;
}

void buildDemoDatabase(const std::filesystem::path& root, const DemoDatabase& demo, int days) {
    // An empty root selects the store's default root.
    InstanceStore store(root.empty() ? InstanceStore::defaultRoot() : root);
    std::filesystem::create_directories(store.root());
    buildOne(store, demo, days);
}

void buildDemoDatabases(const std::filesystem::path& root, int days) {
    for (const DemoDatabase& demo : demoDatabases()) buildDemoDatabase(root, demo, days);
}

}  // namespace orx::engine::workload
