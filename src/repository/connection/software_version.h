#pragma once

namespace orx {

// The release the programs report and the repository format they upgrade to.
inline constexpr const char* kSoftwareVersion = "1.7.26.9";

}  // namespace orx
