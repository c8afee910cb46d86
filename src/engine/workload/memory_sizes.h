#pragma once

#include "engine/workload/instance_state.h"

#include <cstdint>

namespace orx::engine::workload {

inline constexpr std::int64_t megabyte = 1048576;

// The instance's configured memory, which the memory views and the advisories all start from.
std::int64_t bufferCacheBytes(const InstanceState& state);
std::int64_t sharedPoolBytes(const InstanceState& state);
std::int64_t pgaTargetBytes(const InstanceState& state);
// Work area bytes sorted and hashed since the startup, and the extra bytes spilled to temp.
std::int64_t workareaBytesProcessed(const InstanceState& state);
std::int64_t workareaExtraBytes(const InstanceState& state);

}  // namespace orx::engine::workload
