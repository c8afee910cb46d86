/*
 * Plain-text helpers for the advisor reports: fixed-decimal and whole numbers, word-wrapped
 * indented paragraphs, and titles underlined to their own length.
 */
#include "engine/workload/advisor/report_text.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace orx::engine::workload::advisor {

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string whole(double value) { return fixed(std::round(value), 0); }

// A word moves to a new line only when the current line already holds one, so a word wider than
// width sits alone on an overlong line; blank text gives an empty string.
std::string wrapped(const std::string& text, int first, int rest, int width) {
    std::string out;
    std::string line(static_cast<std::size_t>(first), ' ');
    bool lineHasWord = false;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (lineHasWord && static_cast<int>(line.size() + 1 + word.size()) > width) {
            out += line + "\n";
            line.assign(static_cast<std::size_t>(rest), ' ');
            lineHasWord = false;
        }
        line += (lineHasWord ? " " : "") + word;
        lineHasWord = true;
    }
    return lineHasWord ? out + line + "\n" : out;
}

std::string underline(const std::string& title, char mark) { return title + "\n" + std::string(title.size(), mark) + "\n"; }

}  // namespace orx::engine::workload::advisor
