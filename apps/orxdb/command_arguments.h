#pragma once

#include "cli/arguments.h"

#include <filesystem>

namespace orx::orxdb {

using cli::Arguments;
using cli::UsageError;

// --root, else $ORX_INSTANCES, else the default instances folder.
std::filesystem::path instancesRoot(const Arguments& arguments);

}  // namespace orx::orxdb
