/*
 * Implements Oracle's character functions as SQLite scalars and lists them in the table
 * textFunctions returns for registration. Most bodies decode their text into UTF-32 so positions
 * and lengths count characters, work on that, and encode the result; replace works on bytes
 * instead. Functions flagged to handle NULLs get empty text for NULL arguments. The rest never run
 * when an argument is NULL or empty. Results go through resultText, so an empty result becomes
 * NULL.
 */
#include <algorithm>
#include <limits>

#include "engine/functions/function_groups.h"
#include "engine/functions/utf8.h"
#include "engine/values/ora_error.h"

namespace orx::engine {
namespace {

// Case mapping for ASCII and the Latin-1 letters, the characters the system's data uses.
bool isLatinLetter(char32_t c) { return (c >= 0xC0 && c <= 0xFE && c != 0xD7 && c != 0xF7); }
// Lower-case a-z and 0xE0..0xFE (except 0xF7) move down by 0x20 to their capitals; 0xDF and 0xFF
// have no Latin-1 capital and stay.
char32_t toUpper(char32_t c) {
    if ((c >= 'a' && c <= 'z') || (isLatinLetter(c) && c >= 0xE0)) return c - 0x20;
    return c;
}
char32_t toLower(char32_t c) {
    // Capitals A-Z and 0xC0..0xDE (except 0xD7) move up by 0x20.
    if ((c >= 'A' && c <= 'Z') || (isLatinLetter(c) && c < 0xDF)) return c + 0x20;
    return c;
}
// Letters and digits continue a word for initcap; any other character ends it.
bool isWordChar(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isLatinLetter(c);
}

// Clamping to ±INT_MAX keeps later sums such as size + start + 1 within int64.
std::int64_t clampedWhole(const SqlCall& call, int i) {
    constexpr std::int64_t kLimit = std::numeric_limits<int>::max();
    return std::clamp<std::int64_t>(call.whole(i), -kLimit, kLimit);
}

void concat(const SqlCall& call) {
    // With handlesNulls set, a NULL side joins as empty text; two NULLs give '' and so NULL.
    call.resultText((call.isNull(0) ? std::string() : call.text(0)) + (call.isNull(1) ? std::string() : call.text(1)));
}

void substr(const SqlCall& call) {
    const std::u32string s = decodeUtf8(call.text(0));
    const auto size = static_cast<std::int64_t>(s.size());
    std::int64_t start = clampedWhole(call, 1);
    // Position 0 acts as 1, and a negative one counts from the end: in a 6-character string, -3
    // becomes 6 - 3 + 1 = 4.
    start = start == 0 ? 1 : start < 0 ? size + start + 1 : start;
    // Without a length the rest of the string is taken; u32string::substr caps a length that runs
    // past the end.
    const std::int64_t length = call.has(2) ? clampedWhole(call, 2) : size;
    if (start < 1 || start > size || length < 1) return call.resultNull();
    call.resultText(encodeUtf8(s.substr(start - 1, length)));
}

std::int64_t findForward(const std::u32string& s, const std::u32string& sub, std::size_t from, std::int64_t occurrence) {
    // Each match moves the next search on by one character, so overlapping matches count: 'aa'
    // occurs twice in 'aaa'.
    for (std::size_t at = s.find(sub, from); at != std::u32string::npos; at = s.find(sub, at + 1))
        if (--occurrence == 0) return static_cast<std::int64_t>(at) + 1;
    return 0;
}

std::int64_t findBackward(const std::u32string& s, const std::u32string& sub, std::size_t from, std::int64_t occurrence) {
    // Searches leftwards from index from; after a match at 0 the loop stops rather than computing
    // at - 1 on an unsigned index.
    for (std::size_t at = s.rfind(sub, from); at != std::u32string::npos; at = at == 0 ? std::u32string::npos : s.rfind(sub, at - 1))
        if (--occurrence == 0) return static_cast<std::int64_t>(at) + 1;
    return 0;
}

void instr(const SqlCall& call) {
    const std::u32string s = decodeUtf8(call.text(0));
    const std::u32string sub = decodeUtf8(call.text(1));
    const std::int64_t position = call.has(2) ? clampedWhole(call, 2) : 1;
    const std::int64_t occurrence = call.has(3) ? clampedWhole(call, 3) : 1;
    // The occurrence must be positive; 0 or less raises the argument-out-of-range error.
    if (occurrence < 1) throw OraError::argumentOutOfRange(std::to_string(occurrence));
    const auto size = static_cast<std::int64_t>(s.size());
    // A start beyond either end finds nothing and gives 0.
    if (position == 0 || std::abs(position) > size) return call.result(Value::integer(0));
    const std::int64_t found = position > 0 ? findForward(s, sub, position - 1, occurrence)
                                            : findBackward(s, sub, size + position, occurrence);
    call.result(Value::integer(found));
}

// Pads or cuts s to exactly width characters; the padding repeats pad.
void pad(const SqlCall& call, bool left) {
    const std::u32string s = decodeUtf8(call.text(0));
    const std::int64_t width = clampedWhole(call, 1);
    const std::u32string fill = call.has(2) ? decodeUtf8(call.text(2)) : U" ";
    // Width 0 or less gives NULL. An empty fill cannot reach this point, since an empty third
    // argument counts as NULL and stops the call before the body.
    if (width < 1) return call.resultNull();
    const auto n = static_cast<std::size_t>(width);
    if (s.size() >= n) return call.resultText(encodeUtf8(s.substr(0, n)));
    std::u32string padding;
    while (padding.size() < n - s.size()) padding += fill;
    // Whole copies of fill are added, then the surplus is cut: width 5 on 'ab' with fill 'xy' pads
    // with 'xyx'.
    padding.resize(n - s.size());
    call.resultText(encodeUtf8(left ? padding + s : s + padding));
}
void lpad(const SqlCall& call) { pad(call, true); }
void rpad(const SqlCall& call) { pad(call, false); }

void length(const SqlCall& call) {
    // Blobs count bytes, everything else counts characters.
    const auto n = call.type(0) == SQLITE_BLOB ? call.bytes(0).size() : decodeUtf8(call.text(0)).size();
    call.result(Value::integer(static_cast<std::int64_t>(n)));
}

void replace(const SqlCall& call) {
    if (call.isNull(0)) return call.resultNull();
    std::string s = call.text(0);
    // An empty or NULL search string returns the source unchanged, which also keeps the loop below
    // from ever searching for an empty string.
    if (call.isNull(1)) return call.resultText(s);
    const std::string from = call.text(1);
    // A missing or NULL replacement deletes every match.
    const std::string to = call.has(2) && !call.isNull(2) ? call.text(2) : std::string();
    std::string out;
    std::size_t pos = 0;
    // Searching resumes after each match, so matches never overlap; offsets are in bytes, not
    // characters.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, pos)) {
        out.append(s, pos, at - pos).append(to);
        pos = at + from.size();
    }
    call.resultText(out.append(s, pos));
}

void translate(const SqlCall& call) {
    const std::u32string from = decodeUtf8(call.text(1));
    const std::u32string to = decodeUtf8(call.text(2));
    std::u32string out;
    for (char32_t c : decodeUtf8(call.text(0))) {
        // A character found in from beyond the length of to has no counterpart and is dropped from
        // the output.
        const std::size_t at = from.find(c);
        if (at == std::u32string::npos)
            out += c;
        else if (at < to.size())
            out += to[at];
    }
    call.resultText(encodeUtf8(out));
}

void trimSides(const SqlCall& call, bool left, bool right) {
    const std::u32string s = decodeUtf8(call.text(0));
    const std::u32string set = call.has(1) ? decodeUtf8(call.text(1)) : U" ";
    // begin and end close in from both sides and stop at each other, so a string made only of set
    // characters gives '' and so NULL.
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (left && begin < end && set.find(s[begin]) != std::u32string::npos) ++begin;
    while (right && end > begin && set.find(s[end - 1]) != std::u32string::npos) --end;
    call.resultText(encodeUtf8(s.substr(begin, end - begin)));
}
void trim(const SqlCall& call) { trimSides(call, true, true); }
void ltrim(const SqlCall& call) { trimSides(call, true, false); }
void rtrim(const SqlCall& call) { trimSides(call, false, true); }

template <char32_t (*Map)(char32_t)>
void mapCase(const SqlCall& call) {
    std::u32string s = decodeUtf8(call.text(0));
    std::transform(s.begin(), s.end(), s.begin(), Map);
    call.resultText(encodeUtf8(s));
}

void initcap(const SqlCall& call) {
    std::u32string s = decodeUtf8(call.text(0));
    bool wordStart = true;
    for (char32_t& c : s) {
        // Each character's case follows from the character before it: 'hello wORLD-x' becomes
        // 'Hello World-X'.
        c = wordStart ? toUpper(c) : toLower(c);
        wordStart = !isWordChar(c);
    }
    call.resultText(encodeUtf8(s));
}

// CHR and ASCII work on the bytes of the database character set (AL32UTF8), as Oracle's do.
void chr(const SqlCall& call) {
    // The number is cast to 32 bits and written most significant byte first, without leading zero
    // bytes but with at least one byte: 50089 (0xC3A9) gives the bytes C3 A9.
    auto code = static_cast<std::uint32_t>(call.whole(0));
    std::string bytes;
    do {
        bytes.insert(bytes.begin(), static_cast<char>(code & 0xFF));
        code >>= 8;
    } while (code != 0);
    // The bytes go to SQLite as they are, without resultText's empty-to-NULL step.
    sqlite3_result_text64(call.context(), bytes.data(), bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void ascii(const SqlCall& call) {
    const std::string s = call.text(0);
    // Only the first character's bytes are used, re-encoded so an invalid byte comes back as
    // itself, and they are read as one big-endian number: C3 A9 gives 50089.
    const std::string first = encodeUtf8(decodeUtf8(s).substr(0, 1));
    std::int64_t code = 0;
    for (unsigned char b : first) code = code * 256 + b;
    call.result(Value::integer(code));
}

// Entries that leave out the last two fields are deterministic and get NULL for any NULL argument;
// only orx_concat and orx_replace handle NULLs themselves.
constexpr ScalarFunction kFunctions[] = {
    {"orx_concat", 2, 2, concat, true, true},
    {"orx_substr", 2, 3, substr},
    {"orx_instr", 2, 4, instr},
    {"orx_lpad", 2, 3, lpad},
    {"orx_rpad", 2, 3, rpad},
    {"orx_length", 1, 1, length},
    {"orx_replace", 2, 3, replace, true, true},
    {"orx_translate", 3, 3, translate},
    {"orx_trim", 1, 1, trim},
    {"orx_ltrim", 1, 2, ltrim},
    {"orx_rtrim", 1, 2, rtrim},
    {"orx_initcap", 1, 1, initcap},
    {"orx_upper", 1, 1, mapCase<toUpper>},
    {"orx_lower", 1, 1, mapCase<toLower>},
    {"orx_chr", 1, 1, chr},
    {"orx_ascii", 1, 1, ascii},
};

}  // namespace

std::span<const ScalarFunction> textFunctions() { return kFunctions; }

}  // namespace orx::engine
