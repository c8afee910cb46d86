/*
 * Returns a copy of the text with each byte passed through std::toupper or std::tolower.
 */
#include "engine/values/text_case.h"

#include <algorithm>
#include <cctype>

namespace orx::engine {

std::string upperCase(std::string_view text) {
    std::string out(text);
    // Taking unsigned char keeps bytes above 127 non-negative, as std::toupper requires.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

std::string lowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace orx::engine
