#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orx::engine::workload {

// The Oracle releases whose STATSPACK and AWR schemas the engine knows, oldest first.
enum class Release { R817, R901, R920, R101, R102, R111 };

// From a version text such as "10.2.0.4.0"; nullopt for a release the engine has no schema for.
std::optional<Release> releaseOf(std::string_view version);
// "8.1.7", "9.0.1", "9.2.0", "10.1", "10.2", "11.1": the name of its schema script.
std::string releaseName(Release release);
inline bool hasAwr(Release release) { return release >= Release::R101; }

}  // namespace orx::engine::workload
