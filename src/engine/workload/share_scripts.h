#pragma once

#include "engine/session/engine_session.h"

#include <filesystem>
#include <string>
#include <vector>

namespace orx::engine::workload {

// The folder of the engine's SQL data files: <program folder>/engine, the program folder being
// $ORX_HOME, else $ORX_SHARE, else the executable's folder; the source tree's share/engine last.
std::filesystem::path engineShareFolder();

// The statements of a script file: each ends with a semicolon at the end of a line.
std::vector<std::string> scriptStatements(const std::filesystem::path& file);
void runScript(Session& session, const std::filesystem::path& file);

}  // namespace orx::engine::workload
