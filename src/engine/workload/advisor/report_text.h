#pragma once

#include <string>

namespace orx::engine::workload::advisor {

// A number with `decimals` places and "." as the separator, whatever the locale.
std::string fixed(double value, int decimals);
// A whole number rounded.
std::string whole(double value);
// The text broken into lines of at most `width` characters at blanks, the first line indented by
// `first` blanks, the others by `rest`; each line ends with "\n".
std::string wrapped(const std::string& text, int first, int rest, int width = 79);
// "-" under a title as long as it.
std::string underline(const std::string& title, char mark = '-');

}  // namespace orx::engine::workload::advisor
