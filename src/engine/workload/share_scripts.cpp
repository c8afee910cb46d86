/*
 * Locates the engine's SQL data folder and splits script files into statements that run in one
 * session, with COMMIT handled by the session itself.
 */
#include "engine/workload/share_scripts.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace orx::engine::workload {
namespace {

std::filesystem::path executableFolder() {
    std::error_code error;
    // Reads the Linux /proc/self/exe link; on failure the empty path makes the check below look
    // for engine/statspack under the working directory.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

std::filesystem::path engineShareFolder() {
    std::vector<std::filesystem::path> candidates;
    for (const char* variable : {"ORX_HOME", "ORX_SHARE"})
        if (const char* value = std::getenv(variable); value && *value) candidates.emplace_back(value);
    candidates.push_back(executableFolder());
    // The first candidate holding engine/statspack wins, the environment variables before the
    // executable's folder.
    for (const auto& folder : candidates)
        if (std::filesystem::is_directory(folder / "engine" / "statspack")) return folder / "engine";
    throw std::runtime_error("the engine's SQL data files are missing (engine/statspack beside the program)");
}

std::vector<std::string> scriptStatements(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::vector<std::string> statements;
    std::string line, current;
    while (std::getline(in, line)) {
        // Blank and comment lines are skipped only between statements; inside a statement they are
        // kept.
        if (current.empty() && (line.empty() || line.rfind("--", 0) == 0)) continue;
        const auto end = line.find_last_not_of(" \t\r");
        // The two lines "SELECT 1" and "FROM dual;" give "SELECT 1\nFROM dual", without the
        // semicolon; text after the last semicolon is dropped.
        if (end != std::string::npos && line[end] == ';') {
            current += line.substr(0, end);
            statements.push_back(current);
            current.clear();
        } else {
            current += line + "\n";
        }
    }
    return statements;
}

void runScript(Session& session, const std::filesystem::path& file) {
    for (const std::string& statement : scriptStatements(file)) {
        // Only the exact text COMMIT, uppercase and alone, commits; any other spelling goes to
        // prepare.
        if (statement == "COMMIT") {
            session.commit();
            continue;
        }
        session.prepare(statement)->execute();
    }
}

}  // namespace orx::engine::workload
