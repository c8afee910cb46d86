/*
 * Implements Oracle's REGEXP_LIKE, REGEXP_SUBSTR, REGEXP_INSTR and REGEXP_REPLACE as orx_ SQLite
 * functions, using std::wregex over code points. compile translates the Oracle flags, mapping i
 * and m to ECMAScript options and rewriting the pattern for n and x. compiled caches the result as
 * SQLite aux data on the pattern argument. nthMatch finds the requested occurrence at or after a
 * 1-based position. Substr and instr read that single match, while replace walks the matches and
 * copies the text between them with the expanded replacement text.
 */
#include <cwctype>
#include <memory>
#include <regex>
#include <stdexcept>

#include "engine/functions/function_groups.h"
#include "engine/functions/utf8.h"
#include "engine/values/ora_error.h"

namespace orx::engine {
namespace {

// Characters are matched as code points (wchar_t is 32 bits here) so that positions count
// characters, as Oracle's do.
std::wstring wide(std::string_view utf8) {
    const std::u32string chars = decodeUtf8(utf8);
    // Each decoded code point is widened into one wchar_t.
    return {chars.begin(), chars.end()};
}

std::string narrow(std::wstring_view chars) { return encodeUtf8(std::u32string(chars.begin(), chars.end())); }

struct MatchOptions {
    bool ignoreCase = false;
    bool dotMatchesNewline = false;
    bool multiline = false;
    bool ignoreWhitespace = false;
};

MatchOptions parseFlags(std::string_view flags) {
    MatchOptions o;
    for (char f : flags) {
        switch (f) {
            case 'i': o.ignoreCase = true; break;
            // Flags apply left to right, so "ic" ends case-sensitive and "ci" case-insensitive.
            case 'c': o.ignoreCase = false; break;
            case 'n': o.dotMatchesNewline = true; break;
            case 'm': o.multiline = true; break;
            case 'x': o.ignoreWhitespace = true; break;
            // Any other flag character raises error 1760.
            default: throw OraError(1760, "illegal argument for function");
        }
    }
    return o;
}

// Rewrites the parts of an Oracle pattern ECMAScript reads differently: '.' under the n flag and
// blanks under the x flag; bracket expressions and escapes pass through untouched.
std::wstring ecmaPattern(const std::wstring& pattern, const MatchOptions& o) {
    std::wstring out;
    bool inBracket = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const wchar_t c = pattern[i];
        // An escaped pair is copied whole, so "\." stays a literal dot even under the n flag.
        if (c == L'\\' && i + 1 < pattern.size()) {
            out += c;
            out += pattern[++i];
        } else if (inBracket) {
            out += c;
            // Inside brackets everything is copied, and the first ']' that does not directly
            // follow '[' closes the expression.
            if (c == L']' && !(i > 0 && pattern[i - 1] == L'[')) inBracket = false;
        } else if (c == L'[') {
            inBracket = true;
            out += c;
            // A '^' and then a ']' right after the opening bracket are copied here as members, so
            // "[]a]" and "[^]a]" do not close early.
            if (i + 1 < pattern.size() && pattern[i + 1] == L'^') out += pattern[++i];
            if (i + 1 < pattern.size() && pattern[i + 1] == L']') out += pattern[++i];
        } else if (c == L'.' && o.dotMatchesNewline) {
            // [\s\S] matches any character, newline included, which plain '.' does not do in
            // ECMAScript.
            out += L"[\\s\\S]";
        } else if (!(o.ignoreWhitespace && std::iswspace(c))) {
            out += c;
        }
    }
    return out;
}

OraError regexError(const std::regex_error& e) {
    switch (e.code()) {
        case std::regex_constants::error_paren: return OraError(12725, "unmatched parentheses in regular expression");
        case std::regex_constants::error_brack: return OraError(12726, "unmatched bracket in regular expression");
        case std::regex_constants::error_backref: return OraError(12727, "invalid back reference in regular expression");
        case std::regex_constants::error_range: return OraError(12728, "invalid range in regular expression");
        case std::regex_constants::error_ctype: return OraError(12729, "invalid character class in regular expression");
        case std::regex_constants::error_brace:
        case std::regex_constants::error_badbrace: return OraError(12732, "invalid interval value in regular expression");
        // Every other regex_error code is reported as error 12733.
        default: return OraError(12733, "regular expression is too long");
    }
}

struct CompiledPattern {
    std::string source;
    std::string flags;
    std::wregex regex;
};
using SharedPattern = std::shared_ptr<const CompiledPattern>;

SharedPattern compile(const std::string& source, const std::string& flags) {
    const MatchOptions o = parseFlags(flags);
    auto syntax = std::regex_constants::ECMAScript;
    if (o.ignoreCase) syntax |= std::regex_constants::icase;
    if (o.multiline) syntax |= std::regex_constants::multiline;
    try {
        return std::make_shared<const CompiledPattern>(
            CompiledPattern{source, flags, std::wregex(ecmaPattern(wide(source), o), syntax)});
    } catch (const std::regex_error& e) {
        throw regexError(e);
    }
}

// A constant pattern is compiled once per statement: SQLite keeps it as the argument's aux data
// (and may drop it whenever it likes, hence the shared ownership).
SharedPattern compiled(const SqlCall& call, int patternArg, int flagsArg) {
    const std::string source = call.text(patternArg);
    const std::string flags = call.has(flagsArg) && !call.isNull(flagsArg) ? call.text(flagsArg) : std::string();
    const auto* cached = static_cast<const SharedPattern*>(sqlite3_get_auxdata(call.context(), patternArg));
    // The cached pattern is reused only when both source and flags match, since a non-constant
    // argument can differ from row to row.
    if (cached != nullptr && (*cached)->source == source && (*cached)->flags == flags) return *cached;
    SharedPattern fresh = compile(source, flags);
    // The aux data owns a heap-held shared pointer that SQLite deletes through the lambda; the
    // returned copy keeps the pattern alive even if SQLite drops its copy at once.
    sqlite3_set_auxdata(call.context(), patternArg, new SharedPattern(fresh),
                        [](void* p) { delete static_cast<SharedPattern*>(p); });
    return fresh;
}

std::int64_t positiveArg(const SqlCall& call, int i, std::int64_t fallback) {
    if (!call.has(i)) return fallback;
    const std::int64_t v = call.whole(i);
    // Zero or negative positions and occurrences raise argument-out-of-range.
    if (v < 1) throw OraError::argumentOutOfRange(std::to_string(v));
    return v;
}

using Iterator = std::wsregex_iterator;

// The occurrence-th match at or after position (1-based), or the end iterator.
Iterator nthMatch(const std::wstring& s, const std::wregex& re, std::int64_t position, std::int64_t occurrence) {
    // A start beyond the last character finds nothing: "abc" from position 4 has no match, while
    // position 3 searches only "c".
    if (position > static_cast<std::int64_t>(s.size())) return {};
    const auto from = s.begin() + (position - 1);
    // match_prev_avail lets ^ and \b look at the character before the start instead of treating
    // the start as the beginning of the string.
    const auto flags = position > 1 ? std::regex_constants::match_prev_avail : std::regex_constants::match_default;
    Iterator it(from, s.end(), re, flags);
    // Advances occurrence − 1 times, stopping early at the end iterator.
    for (std::int64_t n = 1; it != Iterator() && n < occurrence; ++n) ++it;
    return it;
}

void regexpLike(const SqlCall& call) {
    const std::wstring s = wide(call.text(0));
    call.result(Value::integer(std::regex_search(s, compiled(call, 1, 2)->regex) ? 1 : 0));
}

void regexpSubstr(const SqlCall& call) {
    const std::wstring s = wide(call.text(0));
    const SharedPattern pattern = compiled(call, 1, 4);
    const auto it = nthMatch(s, pattern->regex, positiveArg(call, 2, 1), positiveArg(call, 3, 1));
    if (it == Iterator()) return call.resultNull();
    const std::int64_t group = call.has(5) ? call.whole(5) : 0;
    // Group 0 is the whole match; a negative group or one the pattern lacks gives NULL.
    if (group < 0 || group >= static_cast<std::int64_t>(it->size())) return call.resultNull();
    call.resultText(narrow((*it)[group].str()));
}

void regexpInstr(const SqlCall& call) {
    const std::wstring s = wide(call.text(0));
    const SharedPattern pattern = compiled(call, 1, 5);
    const auto it = nthMatch(s, pattern->regex, positiveArg(call, 2, 1), positiveArg(call, 3, 1));
    const bool afterMatch = call.has(4) && call.whole(4) != 0;
    if (it == Iterator()) return call.result(Value::integer(0));
    const auto start = (*it)[0].first - s.begin();
    // Positions are 1-based. In "abcabc", the second match of "bc" starts at index 4, giving 5, or
    // 7 when return_option asks for the position after the match.
    call.result(Value::integer(start + 1 + (afterMatch ? it->length(0) : 0)));
}

// Oracle's replacement text: \1..\9 are groups, a backslash escapes the next character.
std::wstring expand(const std::wstring& replacement, const std::wsmatch& m) {
    std::wstring out;
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        const wchar_t c = replacement[i];
        if (c == L'\\' && i + 1 < replacement.size()) {
            const wchar_t next = replacement[++i];
            if (next >= L'1' && next <= L'9')
                out += m[next - L'0'].str();
            else
                out += next;
        } else {
            out += c;
        }
    }
    return out;
}

void regexpReplace(const SqlCall& call) {
    // A NULL source gives NULL, and a NULL pattern returns the source unchanged.
    if (call.isNull(0)) return call.resultNull();
    if (call.isNull(1)) return call.resultText(call.text(0));
    const std::wstring s = wide(call.text(0));
    // A missing or NULL replacement deletes each match.
    const std::wstring replacement = call.has(2) && !call.isNull(2) ? wide(call.text(2)) : std::wstring();
    const SharedPattern pattern = compiled(call, 1, 5);
    const std::int64_t position = positiveArg(call, 3, 1);
    // An occurrence of 0 replaces every match; a positive n replaces only the nth.
    const std::int64_t occurrence = call.has(4) ? call.whole(4) : 0;
    if (occurrence < 0) throw OraError::argumentOutOfRange(std::to_string(occurrence));
    std::wstring out;
    auto copiedUpTo = s.begin();
    std::int64_t n = 0;
    for (Iterator it = nthMatch(s, pattern->regex, position, 1); it != Iterator(); ++it) {
        // Matches before the nth are skipped without copying, so their text is carried along by
        // the next append or by the tail.
        if (occurrence != 0 && ++n != occurrence) continue;
        out.append(copiedUpTo, (*it)[0].first).append(expand(replacement, *it));
        copiedUpTo = (*it)[0].second;
        if (occurrence != 0) break;
    }
    // Whatever follows the last replaced match is copied unchanged.
    out.append(copiedUpTo, s.end());
    call.resultText(narrow(out));
}

constexpr ScalarFunction kFunctions[] = {
    {"orx_regexp_like", 2, 3, regexpLike},
    {"orx_regexp_substr", 2, 6, regexpSubstr},
    {"orx_regexp_instr", 2, 6, regexpInstr},
    {"orx_regexp_replace", 2, 6, regexpReplace, true, true},
};

}  // namespace

std::span<const ScalarFunction> regexpFunctions() { return kFunctions; }

}  // namespace orx::engine
