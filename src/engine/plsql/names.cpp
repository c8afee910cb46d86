/*
 * Joins name parts with dots and splits a dotted name back; splitName keeps empty parts, so "A..B"
 * gives {"A", "", "B"} and "" gives {""}.
 */
#include "engine/plsql/names.h"

namespace orx::engine::plsql {

std::string joinedName(const std::vector<std::string>& path) {
    std::string out;
    // The dot depends on out being non-empty, so leading empty parts add no dot.
    for (const auto& part : path) out += (out.empty() ? "" : ".") + part;
    return out;
}

std::vector<std::string> splitName(const std::string& name) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto dot = name.find('.', start);
        // When dot is npos, the length npos - start still reaches the end.
        parts.push_back(name.substr(start, dot - start));
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

}  // namespace orx::engine::plsql
