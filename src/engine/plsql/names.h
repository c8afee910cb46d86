#pragma once

#include <string>
#include <vector>

namespace orx::engine::plsql {

// "A.B.C" from {"A", "B", "C"} and back: how PL/SQL names travel as keys.
std::string joinedName(const std::vector<std::string>& path);
std::vector<std::string> splitName(const std::string& name);

}  // namespace orx::engine::plsql
