#pragma once

#include <string>
#include <string_view>

namespace orx::engine {

// ASCII case folding as Oracle applies it to names and keywords (unquoted identifiers, format
// elements, parameter names); text data keeps its own case rules in the SQL functions.
std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);

}  // namespace orx::engine
