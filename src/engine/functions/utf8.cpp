/*
 * Converts between UTF-8 bytes and UTF-32 code points so the text functions can count characters.
 * decodeUtf8 validates each sequence through sequenceLength and turns every byte that starts no
 * valid sequence into U+DC00 plus that byte. encodeUtf8, through append, writes such code points
 * back as the single original byte, so any byte string survives a round trip.
 */
#include "engine/functions/utf8.h"

namespace orx::engine {
namespace {

constexpr char32_t kStandInBase = 0xDC00;

// Length of the valid sequence starting at i, or 0.
std::size_t sequenceLength(std::string_view s, std::size_t i, char32_t& cp) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t length = 0;
    char32_t min = 0;
    if (b < 0x80) {
        cp = b;
        return 1;
    }
    if ((b & 0xE0) == 0xC0) {
        length = 2;
        cp = b & 0x1F;
        min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3;
        cp = b & 0x0F;
        min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4;
        cp = b & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the input is invalid.
    if (i + length > s.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    // Overlong forms (C0 80 for zero), encoded surrogates and values above U+10FFFF are invalid as
    // well, returning 0.
    return cp < min || cp > 0x10FFFF || surrogate ? 0 : length;
}

void append(std::string& out, char32_t cp) {
    // Only bytes 0x80..0xFF can be invalid, so only U+DC80..U+DCFF map back to one byte;
    // decodeUtf8 yields these code points for nothing else, since it rejects encoded surrogates.
    if (cp >= kStandInBase + 0x80 && cp <= kStandInBase + 0xFF) {
        out += static_cast<char>(cp - kStandInBase);
    } else if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u32string decodeUtf8(std::string_view bytes) {
    std::u32string out;
    // Code points never outnumber bytes, so this reserve is an upper bound.
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        const std::size_t length = sequenceLength(bytes, i, cp);
        if (length == 0) {
            // Only the offending byte is consumed, and decoding resumes at the next one.
            out += kStandInBase + static_cast<unsigned char>(bytes[i]);
            ++i;
        } else {
            out += cp;
            i += length;
        }
    }
    return out;
}

std::string encodeUtf8(std::u32string_view chars) {
    std::string out;
    out.reserve(chars.size());
    for (char32_t cp : chars) append(out, cp);
    return out;
}

}  // namespace orx::engine
