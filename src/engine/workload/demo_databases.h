#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orx::engine::workload {

struct DemoDatabase {
    std::string name;     // connect identifier
    std::string version;
    long long dbid;
};

// DB817, DB901, DB920 with STATSPACK; DB101, DB102, DB111 with STATSPACK and AWR.
const std::vector<DemoDatabase>& demoDatabases();

// (Re)creates the demo databases in `root` (empty: the default instances root): SYS/sys and
// PERFSTAT/perfstat, hourly snapshots of the last `days` days up to the current hour with one
// restart half way, at level 7 where the release has it. Other instances are left alone.
void buildDemoDatabases(const std::filesystem::path& root, int days = 7);
// The same for one of them, for a caller that reports its progress.
void buildDemoDatabase(const std::filesystem::path& root, const DemoDatabase& demo, int days = 7);

}  // namespace orx::engine::workload
