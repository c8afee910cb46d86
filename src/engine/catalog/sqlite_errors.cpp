/*
 * Translates a SQLite failure into an Oracle error by trying three sources in a fixed order.
 * Constraint failures are picked out by extended result code first; then the message text is
 * matched against an ordered list of regular expressions, the first match winning; then the
 * primary result code picks a storage fault. Whatever is left becomes a not-implemented error if
 * SQLite reported a plain SQL error, and ORA-00600 carrying the extended code otherwise.
 */
#include "engine/catalog/sqlite_errors.h"

#include <sqlite3.h>

#include <functional>
#include <optional>
#include <regex>
#include <vector>

namespace orx::engine {
namespace {

// The last part of a name SQLite shows ("main.SCOTT.T.X" -> "X"), without SQLite's quotes.
std::string lastPart(std::string name) {
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name = name.substr(dot + 1);
    // Quotes are removed only when they enclose the whole remaining text.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    return name;
}

// "returns 3 columns - expected 2": more values than the other side takes is ORA-00913.
OraError countMismatch(const std::string& got, const std::string& expected) {
    // Both counts are parsed as numbers, not compared as text, so "10" against "9" is read as too
    // many.
    if (std::stoll(got) > std::stoll(expected)) return {913, "too many values"};
    return {947, "not enough values"};
}

struct MessageRule {
    std::regex pattern;
    std::function<OraError(const std::smatch&)> error;
};

// The messages SQLite gives for SQL the translator passed on, most specific first.
const std::vector<MessageRule>& messageRules() {
    // The list is built once, on the first call, and its regular expressions are compiled then;
    // C++ makes that initialisation happen once even under concurrent first calls.
    static const std::vector<MessageRule> rules = [] {
        const auto fixed = [](int code, const char* message) {
            return [code, message](const std::smatch&) { return OraError(code, message); };
        };
        std::vector<MessageRule> r;
        const auto add = [&r](const char* pattern, std::function<OraError(const std::smatch&)> error) {
            r.push_back({std::regex(pattern), std::move(error)});
        };
        // Texts already in Oracle's form keep their own code and message, so this rule goes first;
        // [\s\S] lets the message run across line breaks.
        add(R"(^ORA-(\d{5}): ([\s\S]*))", [](const std::smatch& m) { return OraError(std::stoi(m[1]), m[2]); });
        add(R"(^no such column: (.*))", [](const std::smatch& m) { return OraError::invalidIdentifier(lastPart(m[1])); });
        add(R"(^no such function: (.*))", [](const std::smatch& m) { return OraError::invalidIdentifier(lastPart(m[1])); });
        // The word boundary keeps this from matching longer words; "no such column" and "no such
        // function" are handled above and name the identifier.
        add(R"(^no such (table|view|index)\b)", fixed(942, "table or view does not exist"));
        add(R"(^no such savepoint: (.*))", [](const std::smatch& m) { return OraError::savepointNotEstablished(m[1]); });
        add(R"(^wrong number of arguments to function|^DISTINCT aggregates must have exactly one argument)",
            fixed(909, "invalid number of arguments"));
        add(R"(^too many arguments on function)", fixed(939, "too many arguments for function"));
        add(R"(^row value misused)", fixed(920, "invalid relational operator"));
        add(R"(^sub-select returns (\d+) columns? - expected (\d+))",
            [](const std::smatch& m) { return countMismatch(m[1], m[2]); });
        add(R"(^IN\(\.\.\.\) element has (\d+) terms? - expected (\d+))",
            [](const std::smatch& m) { return countMismatch(m[1], m[2]); });
        add(R"(^SELECTs to the left and right of|^all VALUES must have the same number of terms)",
            fixed(1789, "query block has incorrect number of result columns"));
        add(R"(^misuse of aggregate|^aggregate functions are not allowed in the GROUP BY clause)",
            fixed(934, "group function is not allowed here"));
        add(R"(^misuse of window function|may not be used as a window function|^FILTER may not be used)",
            fixed(30483, "window  functions are not allowed here"));
        // Unanchored patterns such as this one match anywhere in the message, not only at its
        // start.
        add(R"(ORDER BY term (out of range|does not match any column))",
            fixed(1785, "ORDER BY item must be the number of a SELECT-list expression"));
        add(R"(GROUP BY term out of range|^a GROUP BY clause is required before HAVING)",
            fixed(979, "not a GROUP BY expression"));
        add(R"(^ambiguous column name)", fixed(918, "column ambiguously defined"));
        add(R"(^unrecognized token)", fixed(911, "invalid character"));
        add(R"(^incomplete input)", [](const std::smatch&) { return OraError::unexpectedEnd(); });
        // The near-token is kept in the message, e.g. near "FROM": syntax error gives "unexpected
        // FROM".
        add(R"re(^near "(.*)": syntax error)re",
            [](const std::smatch& m) { return OraError::notProperlyEnded("unexpected " + std::string(m[1])); });
        add(R"(^Expression tree is too large|^parser stack overflow|^too many terms in compound SELECT)",
            [](const std::smatch&) { return OraError::sqlNestedTooDeeply(); });
        add(R"(^too many columns)", fixed(1792, "maximum number of columns in a table or view is 1000"));
        add(R"(^at most \d+ tables in a join)", [](const std::smatch&) { return OraError::unimplemented("joins of this many tables"); });
        add(R"(^too many SQL variables)", [](const std::smatch&) { return OraError::unimplemented("this many bind variables"); });
        add(R"(^string or blob too big)", fixed(1489, "result of string concatenation is too long"));
        add(R"(^integer overflow)", fixed(1426, "numeric overflow"));
        add(R"(^view (.*) is circularly defined)", fixed(1731, "circular view definition encountered"));
        add(R"(^(table|index|view|trigger) .* already exists)",
            [](const std::smatch&) { return OraError::nameAlreadyUsed(); });
        return r;
    }();
    return rules;
}

std::optional<OraError> constraintError(int extendedCode, const std::string& message, const std::string& context) {
    // With context "SCOTT.CK" the clause reads " (SCOTT.CK)"; with none it is empty, leaving
    // "check constraint violated".
    const std::string target = context.empty() ? std::string() : " (" + context + ")";
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return OraError::uniqueConstraintViolated(context);
    case SQLITE_CONSTRAINT_NOTNULL: {
        // "NOT NULL constraint failed: OWNER.TABLE.COLUMN"
        const auto colon = message.find(": ");
        // The column path after ": " is preferred over the caller's context, giving e.g. "cannot
        // insert NULL into (SCOTT.EMP.ENAME)".
        return OraError(1400, "cannot insert NULL into (" + (colon == std::string::npos ? context : message.substr(colon + 2)) + ")");
    }
    case SQLITE_CONSTRAINT_CHECK:
        return OraError(2290, "check constraint" + target + " violated");
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return OraError(2291, "integrity constraint" + target + " violated - parent key not found");
    default:
        // Any other code falls through so the message rules and primary codes get their turn.
        return std::nullopt;
    }
}

// Faults of the storage itself, which Oracle reports as faults of its data files.
std::optional<OraError> storageError(int primaryCode) {
    switch (primaryCode) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return OraError::resourceBusy();
    case SQLITE_INTERRUPT:
        return OraError(1013, "user requested cancel of current operation");
    case SQLITE_NOMEM:
        return OraError(4030, "out of process memory");
    case SQLITE_FULL:
        return OraError(1114, "IO error writing block to file (disk full)");
    case SQLITE_IOERR:
        return OraError(1115, "IO error reading block from file");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return OraError(1578, "ORACLE data block corrupted");
    case SQLITE_READONLY:
        return OraError(16000, "database open for read-only access");
    case SQLITE_CANTOPEN:
        return OraError(1157, "cannot identify/lock data file");
    case SQLITE_MISMATCH:
        return OraError(932, "inconsistent datatypes");
    case SQLITE_TOOBIG:
        return OraError(1489, "result of string concatenation is too long");
    default:
        return std::nullopt;
    }
}

}  // namespace

OraError oracleErrorFor(int extendedCode, const std::string& sqliteMessage, const std::string& context) {
    // Constraint failures are decided by code before any message is looked at.
    if (auto constraint = constraintError(extendedCode, sqliteMessage, context)) return *constraint;
    std::smatch m;
    // Message rules come before the storage codes, so an ORA- text raised by an engine function
    // keeps its code whatever result code SQLite attached.
    for (const MessageRule& rule : messageRules())
        if (std::regex_search(sqliteMessage, m, rule.pattern)) return rule.error(m);
    // Masking with 0xff reduces an extended code to its primary one, e.g. SQLITE_BUSY_SNAPSHOT to
    // SQLITE_BUSY, so every variant of a storage fault maps alike.
    if (auto storage = storageError(extendedCode & 0xff)) return *storage;
    // SQL the translator let through but SQLite has no way to run: a construct the engine lacks.
    if ((extendedCode & 0xff) == SQLITE_ERROR) return OraError::unimplemented();
    // Reached only when no rule matched the message and the primary code is neither SQLITE_ERROR
    // nor one storageError knows.
    return OraError(600, "internal error code, arguments: [sqlite " + std::to_string(extendedCode) + "]");
}

}  // namespace orx::engine
