#pragma once

#include "engine/session/engine_session.h"

#include <filesystem>
#include <string>

namespace orx::engine::workload {

struct HistoryOptions {
    double from = 0;               // day numbers; the instance is started just before `from`
    double to = 0;
    double interval = 1.0 / 24;    // days between snapshots
    int level = 7;                 // STATSPACK level, lowered to what the release has
    bool restartInMiddle = false;
    std::string perfstatPassword = "perfstat";
};

// Records the snapshots the instance would have taken between two past moments: the workload model
// is evaluated at each moment and statspack.snap (when PERFSTAT's schema exists) and the AWR
// snapshot (10g and later) run exactly as they do live, with sysdate fixed at that moment.
// `sysdba` connects to the instance as SYSDBA. Returns the number of moments recorded.
int generateHistory(const ConnectRequest& sysdba, const HistoryOptions& options);

// Sets the instance's startup time, as a restart at that moment would have.
void restartInstanceAt(const std::filesystem::path& root, const std::string& name, double startup);

}  // namespace orx::engine::workload
