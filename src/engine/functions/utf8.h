#pragma once

#include <string>
#include <string_view>

namespace orx::engine {

// Oracle counts characters, not bytes. Bytes that are no valid UTF-8 survive a round trip as
// stand-in code points (U+DC80..U+DCFF) so that no data is lost.
std::u32string decodeUtf8(std::string_view bytes);
std::string encodeUtf8(std::u32string_view chars);

}  // namespace orx::engine
