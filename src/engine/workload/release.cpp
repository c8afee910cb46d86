/*
 * Maps version texts to known releases by prefix, and releases back to their schema script names,
 * from one shared table.
 */
#include "engine/workload/release.h"

#include <array>
#include <utility>

namespace orx::engine::workload {
namespace {

// The 10g and 11g prefixes end in a dot, so a version such as "10.10" does not match "10.1.".
constexpr std::array<std::pair<std::string_view, Release>, 6> prefixes = {{
    {"8.1.7", Release::R817}, {"9.0.1", Release::R901}, {"9.2.0", Release::R920},
    {"10.1.", Release::R101}, {"10.2.", Release::R102}, {"11.1.", Release::R111},
}};

}  // namespace

std::optional<Release> releaseOf(std::string_view version) {
    for (const auto& [prefix, release] : prefixes)
        if (version.substr(0, prefix.size()) == prefix) return release;
    return std::nullopt;
}

std::string releaseName(Release release) {
    for (const auto& [prefix, r] : prefixes)
        if (r == release) return std::string(prefix.back() == '.' ? prefix.substr(0, prefix.size() - 1) : prefix);
    return {};
}

}  // namespace orx::engine::workload
