#pragma once

#include "engine/session/engine_session.h"
#include "engine/values/value.h"

#include <cstdint>

namespace orx::engine::workload {

enum class FlushLevel { Typical = 1, All = 2 };

// Flushes the workload's figures into the AWR tables at the session's sysdate; returns the snap_id.
// `manual` marks snapshots a user asked for, as create_snapshot does.
std::int64_t takeAwrSnapshot(Session& session, FlushLevel level = FlushLevel::Typical, bool manual = false);

// Removes snapshots low..high of a database (default the session's) and every row recorded with them.
void dropAwrSnapshots(Session& session, std::int64_t low, std::int64_t high, const Value& dbid);

// retention and interval in minutes, NULL keeps the setting; topnsql a number or DEFAULT/MAXIMUM.
void modifyAwrSettings(Session& session, const Value& retention, const Value& interval, const Value& topnsql, const Value& dbid);

}  // namespace orx::engine::workload
