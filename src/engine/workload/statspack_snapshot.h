#pragma once

#include "engine/values/value.h"
#include "engine/workload/release.h"

#include <cstdint>
#include <map>
#include <string>

namespace orx::engine {
class Session;
}

namespace orx::engine::workload {

// The parameters statspack.snap and modify_statspack_parameter accept, by name without the "I_"
// prefix (SNAP_LEVEL, NUM_SQL, ...). Missing or NULL ones take the stored parameter row's value.
using StatspackArguments = std::map<std::string, Value>;

// Takes a STATSPACK snapshot of the session's instance at the session's sysdate, as the calling
// user; returns the new snap_id. MODIFY_PARAMETER = 'TRUE' stores the given values first.
std::int64_t takeStatspackSnapshot(Session& session, Release release, const StatspackArguments& arguments);

// Changes the stored parameter row of (DBID, INSTANCE_NUMBER), default the session's instance.
void modifyStatspackParameters(Session& session, const StatspackArguments& arguments);

// Deletes snapshots lo..hi of a database with their dependent rows, and (extended) its orphaned
// SQL texts and segment names; returns the count of snapshots removed.
std::int64_t purgeStatspack(Session& session, std::int64_t low, std::int64_t high, std::int64_t dbid, std::int64_t instance,
                            bool extended);

}  // namespace orx::engine::workload
