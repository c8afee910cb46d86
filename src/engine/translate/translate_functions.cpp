/*
 * Turns Oracle built-in function calls into SQLite SQL text with a result type, working on
 * arguments that have already been translated. Translator::builtIn handles COUNT(*) and TRIM
 * itself, then looks the name up in a table of handlers that is built once. Each handler checks
 * the argument count, may rewrite the arguments in place, and returns a Typed. Most handlers come
 * from shared factories (number, text, date, extreme, truncOrRound), which call plain to build
 * "name(args)". A DISTINCT on the call is spliced into the handler's result afterwards.
 */
#include "engine/translate/translator_impl.h"
#include "engine/values/ora_error.h"

#include <functional>
#include <set>
#include <unordered_map>

namespace orx::engine::translate {
namespace {

using Args = std::vector<Typed>;

// Joins the SQL of args from index `from` onward with ", ". For example, args a, b, c with from =
// 1 give "b, c", and a `from` at or past the end gives "".
std::string joinArgs(const Args& args, std::size_t from = 0) {
    std::string out;
    for (std::size_t i = from; i < args.size(); ++i) out += (i > from ? ", " : "") + args[i].sql;
    return out;
}

// Both bounds are inclusive: low = 2, high = 4 accepts 2, 3 or 4 arguments. Any other count throws
// ORA-00909 naming fn.
void requireArgs(const std::string& fn, const Args& args, std::size_t low, std::size_t high) {
    if (args.size() < low || args.size() > high)
        throw OraError(909, "invalid number of arguments (" + fn + ")");
}

// The result type is whatever the caller passes in, not one worked out from the arguments. An
// empty sqlName gives just "(args)".
Typed plain(const std::string& sqlName, const Args& args, ValueType type) {
    return {sqlName + "(" + joinArgs(args) + ")", type};
}

// first argument's type when known, else the next known one
ValueType firstKnownType(const Args& args) {
    for (const Typed& a : args)
        if (a.type != ValueType::Null) return a.type;
    // Reached when every argument is Null-typed, as in NVL(NULL, NULL), so the result stays Null.
    return ValueType::Null;
}

bool looksLikeDateFormat(const Typed& format) {
    // Only a quoted literal can count as a date format, so a format supplied as a column or
    // expression is never treated as one. The size check also rules out an empty or one-character
    // text.
    if (format.sql.size() < 2 || format.sql.front() != '\'') return false;
    // Any element found anywhere in the literal is enough: 'YYYY-MM-DD' gives true, while '999.99'
    // finds none and gives false.
    for (const char* element : {"YY", "MM", "DD", "HH", "MI", "SS", "MON", "DAY", "DY", "RR", "yy", "mm", "dd", "hh", "mi", "ss", "Mon", "Day", "Dy"})
        if (format.sql.find(element) != std::string::npos) return true;
    return false;
}

using Handler = std::function<Typed(const std::string&, Args&)>;

// Functions SQLite has with Oracle's meaning, and the orx_ functions that stand in for the others.
const std::unordered_map<std::string, Handler>& handlers() {
    // A function-local static, so the lambda runs once, on the first call. Every later call reuses
    // the same map.
    static const std::unordered_map<std::string, Handler> table = [] {
        std::unordered_map<std::string, Handler> t;
        // The registered lambda captures name, sqlName and the bounds by value, so they outlive
        // this helper's call; t is captured by reference only while the table is being built.
        // Arguments pass through unchanged and the result is typed Number.
        auto number = [&t](const char* name, const char* sqlName, std::size_t low, std::size_t high) {
            t[name] = [=](const std::string& fn, Args& a) {
                requireArgs(fn, a, low, high);
                return plain(sqlName, a, ValueType::Number);
            };
        };
        auto text = [&t](const char* name, const char* sqlName, std::size_t low, std::size_t high) {
            // Every argument goes through asText before the call, and the result is typed Text.
            t[name] = [=](const std::string& fn, Args& a) {
                requireArgs(fn, a, low, high);
                for (Typed& arg : a) arg.sql = asText(arg);
                return plain(sqlName, a, ValueType::Text);
            };
        };
        auto date = [&t](const char* name, const char* sqlName, std::size_t low, std::size_t high) {
            t[name] = [=](const std::string& fn, Args& a) {
                requireArgs(fn, a, low, high);
                // Only a Text first argument is wrapped. For example, ADD_MONTHS(s, 1) with s Text
                // becomes orx_add_months(orx_to_date(s), 1), and the remaining arguments are left
                // as they are.
                if (!a.empty() && a[0].type == ValueType::Text) a[0] = {"orx_to_date(" + a[0].sql + ")", ValueType::Date};
                return plain(sqlName, a, ValueType::Date);
            };
        };
        number("ABS", "abs", 1, 1);
        number("SIGN", "orx_sign", 1, 1);
        number("CEIL", "orx_ceil", 1, 1);
        number("FLOOR", "orx_floor", 1, 1);
        number("MOD", "orx_mod", 2, 2);
        // REMAINDER goes to the same orx_mod as MOD.
        number("REMAINDER", "orx_mod", 2, 2);
        number("POWER", "orx_power", 2, 2);
        number("SQRT", "orx_sqrt", 1, 1);
        number("LN", "orx_ln", 1, 1);
        number("LOG", "orx_log", 2, 2);
        number("EXP", "orx_exp", 1, 1);
        number("BITAND", "orx_bitand", 2, 2);
        number("LENGTH", "orx_length", 1, 1);
        number("LENGTHB", "orx_length", 1, 1);
        number("INSTR", "orx_instr", 2, 4);
        number("INSTRB", "orx_instr", 2, 4);
        number("ASCII", "orx_ascii", 1, 1);
        number("TO_NUMBER", "orx_to_number", 1, 3);
        number("MONTHS_BETWEEN", "orx_months_between", 2, 2);
        number("REGEXP_INSTR", "orx_regexp_instr", 2, 6);
        number("VSIZE", "orx_length", 1, 1);
        text("UPPER", "orx_upper", 1, 1);
        text("LOWER", "orx_lower", 1, 1);
        text("INITCAP", "orx_initcap", 1, 1);
        text("SUBSTR", "orx_substr", 2, 3);
        text("SUBSTRB", "orx_substr", 2, 3);
        text("LPAD", "orx_lpad", 2, 3);
        text("RPAD", "orx_rpad", 2, 3);
        text("LTRIM", "orx_ltrim", 1, 2);
        text("RTRIM", "orx_rtrim", 1, 2);
        text("REPLACE", "orx_replace", 2, 3);
        text("TRANSLATE", "orx_translate", 3, 3);
        text("CHR", "orx_chr", 1, 1);
        text("CONCAT", "orx_concat", 2, 2);
        text("RAWTOHEX", "orx_rawtohex", 1, 1);
        text("REGEXP_SUBSTR", "orx_regexp_substr", 2, 5);
        text("REGEXP_REPLACE", "orx_regexp_replace", 2, 6);
        // With an empty SQL name, plain yields "(x)": TO_CLOB(x) becomes just the text-converted
        // argument in parentheses. TO_NCHAR on the next line works the same way.
        text("TO_CLOB", "", 1, 1);
        text("TO_NCHAR", "", 1, 1);
        for (const char* name : {"TO_DATE", "TO_TIMESTAMP"}) {
            // TO_DATE and TO_TIMESTAMP share this handler. The arguments reach orx_to_date
            // unconverted and the result is typed Date.
            t[name] = [](const std::string& fn, Args& a) {
                requireArgs(fn, a, 1, 3);
                return plain("orx_to_date", a, ValueType::Date);
            };
        }
        date("ADD_MONTHS", "orx_add_months", 2, 2);
        date("LAST_DAY", "orx_last_day", 1, 1);
        date("NEXT_DAY", "orx_next_day", 2, 2);
        t["HEXTORAW"] = [](const std::string& fn, Args& a) {
            requireArgs(fn, a, 1, 1);
            return plain("orx_hextoraw", a, ValueType::Blob);
        };
        t["REGEXP_LIKE"] = [](const std::string& fn, Args& a) {
            requireArgs(fn, a, 2, 3);
            return plain("orx_regexp_like", a, ValueType::Number);
        };
        t["NVL"] = [](const std::string& fn, Args& a) {
            requireArgs(fn, a, 2, 2);
            // A Text fallback next to a Date first argument is converted, so both sides of ifnull
            // are dates. Other type mixes pass through untouched.
            if (a[0].type == ValueType::Date && a[1].type == ValueType::Text) a[1] = {"orx_to_date(" + a[1].sql + ")", ValueType::Date};
            return Typed{"ifnull(" + joinArgs(a) + ")", firstKnownType(a)};
        };
        t["NVL2"] = [](const std::string& fn, Args& a) {
            requireArgs(fn, a, 3, 3);
            // The result takes the second argument's type, or the third's when the second is
            // Null-typed.
            return Typed{"CASE WHEN " + a[0].sql + " IS NOT NULL THEN " + a[1].sql + " ELSE " + a[2].sql + " END",
                         a[1].type != ValueType::Null ? a[1].type : a[2].type};
        };
        t["COALESCE"] = [](const std::string& fn, Args& a) {
            requireArgs(fn, a, 1, 255);
            // A lone argument is returned as it is, with no coalesce call around it.
            if (a.size() == 1) return a[0];
            return Typed{"coalesce(" + joinArgs(a) + ")", firstKnownType(a)};
        };
        t["NULLIF"] = [](const std::string& fn, Args& a) {
            requireArgs(fn, a, 2, 2);
            // Typed as the first argument, the value NULLIF returns when the two differ.
            return Typed{"nullif(" + joinArgs(a) + ")", a[0].type};
        };
        t["DECODE"] = [](const std::string& fn, Args& a) {
            // Arguments from index 1 are read as search/result pairs, and an odd trailing one
            // becomes the ELSE. DECODE(x, 1, 'a', 2, 'b', 'z') has 6 arguments: the pairs are at i
            // = 1 and 3, the loop stops at i = 5, and 'z' becomes the ELSE. With 5 arguments there
            // is no ELSE.
            requireArgs(fn, a, 3, 255);
            std::string out = "CASE";
            ValueType type = ValueType::Null;
            std::size_t i = 1;
            for (; i + 1 < a.size(); i += 2) {
                // Fresh copies are made for each pair, so whatever coerceForComparison does to the
                // subject for one search value never carries over to the next pair.
                Typed subject = a[0];
                Typed search = a[i];
                coerceForComparison(subject, search);
                // SQLite's IS is a null-safe equality, so a NULL search value matches a NULL
                // subject, which is how DECODE compares.
                out += " WHEN " + subject.sql + " IS " + search.sql + " THEN " + a[i + 1].sql;
                // The CASE takes the type of the first result whose type is known.
                if (type == ValueType::Null) type = a[i + 1].type;
            }
            if (i < a.size()) {
                out += " ELSE " + a[i].sql;
                if (type == ValueType::Null) type = a[i].type;
            }
            return Typed{out + " END", type};
        };
        // Accepts 1 to 255 arguments and is typed by the first known argument type. It is reused
        // for MIN and MAX with SQLite's min and max.
        auto extreme = [](const char* sqlName) {
            return [=](const std::string& fn, Args& a) {
                requireArgs(fn, a, 1, 255);
                return Typed{std::string(sqlName) + "(" + joinArgs(a) + ")", firstKnownType(a)};
            };
        };
        t["GREATEST"] = extreme("orx_greatest");
        t["LEAST"] = extreme("orx_least");
        t["TO_CHAR"] = [](const std::string& fn, Args& a) {
            requireArgs(fn, a, 1, 3);
            const ValueType type = a[0].type;
            // The date form is used for a Date value, or for a value of unknown type whose second
            // argument looks like a date format, such as TO_CHAR(NULL, 'YYYY').
            if (type == ValueType::Date || (type == ValueType::Null && a.size() > 1 && looksLikeDateFormat(a[1])))
                return plain("orx_to_char_date", a, ValueType::Text);
            // Otherwise a Number value, or an unknown-typed value with any other format, goes to
            // the number form.
            if (type == ValueType::Number || (type == ValueType::Null && a.size() > 1))
                return plain("orx_to_char_num", a, ValueType::Text);
            // An unknown-typed value with no format is sent through orx_concat with NULL and typed
            // Text. Any other type is returned unchanged, since it is already text.
            if (type == ValueType::Null) return Typed{"orx_concat(" + a[0].sql + ", NULL)", ValueType::Text};
            return Typed{a[0].sql, ValueType::Text};
        };
        auto truncOrRound = [](const char* dateFn, const char* numberFn) {
            return [=](const std::string& fn, Args& a) {
                requireArgs(fn, a, 1, 2);
                // The date form is chosen when the value is a Date or the second argument is Text,
                // such as a format 'MM'. TRUNC(x, 2) with a Number 2 goes to orx_trunc_num.
                if (a[0].type == ValueType::Date || (a.size() > 1 && a[1].type == ValueType::Text))
                    return plain(dateFn, a, ValueType::Date);
                return plain(numberFn, a, ValueType::Number);
            };
        };
        t["TRUNC"] = truncOrRound("orx_trunc_date", "orx_trunc_num");
        t["ROUND"] = truncOrRound("orx_round_date", "orx_round_num");
        t["EMPTY_BLOB"] = [](const std::string& fn, Args& a) {
            requireArgs(fn, a, 0, 0);
            // x'' is SQLite's empty blob literal.
            return Typed{"x''", ValueType::Blob};
        };
        t["EMPTY_CLOB"] = [](const std::string& fn, Args& a) {
            requireArgs(fn, a, 0, 0);
            return Typed{"''", ValueType::Clob};
        };
        t["EXTRACT"] = [](const std::string& fn, Args& a) {
            requireArgs(fn, a, 2, 2);
            // The field arrives as the quoted SQL of the first argument, such as 'MONTH'.
            // EXTRACT(MONTH FROM d) becomes CAST(orx_to_char_date(d, 'MM') AS INTEGER). Any other
            // field throws the missing-right-parenthesis error.
            static const std::unordered_map<std::string, std::string> formats = {
                {"'YEAR'", "YYYY"}, {"'MONTH'", "MM"}, {"'DAY'", "DD"},
                {"'HOUR'", "HH24"}, {"'MINUTE'", "MI"}, {"'SECOND'", "SS"}};
            const auto f = formats.find(a[0].sql);
            if (f == formats.end()) throw OraError::missingRightParenthesis();
            return Typed{"CAST(orx_to_char_date(" + a[1].sql + ", '" + f->second + "') AS INTEGER)", ValueType::Number};
        };
        t["SYS_CONTEXT"] = [](const std::string& fn, Args& a) {
            requireArgs(fn, a, 2, 3);
            // Only the second argument's literal SQL is inspected; the namespace and any third
            // argument are ignored. The three user keys map to orx_user(), and every other key
            // yields NULL.
            const std::string& key = a[1].sql;
            if (key == "'SESSION_USER'" || key == "'CURRENT_USER'" || key == "'CURRENT_SCHEMA'")
                return Typed{"orx_user()", ValueType::Text};
            return Typed{"NULL", ValueType::Text};
        };
        t["USERENV"] = [](const std::string& fn, Args& a) {
            requireArgs(fn, a, 1, 1);
            // Fixed answers for two keys; any other key yields NULL typed Text.
            if (a[0].sql == "'SESSIONID'") return Typed{"1", ValueType::Number};
            if (a[0].sql == "'LANGUAGE'") return Typed{"'AMERICAN_AMERICA.AL32UTF8'", ValueType::Text};
            return Typed{"NULL", ValueType::Text};
        };
        // aggregates and analytic functions SQLite has
        for (const char* name : {"SUM", "AVG", "COUNT"}) number(name, name, 0, 1);
        for (const char* name : {"ROW_NUMBER", "RANK", "DENSE_RANK", "PERCENT_RANK", "CUME_DIST", "NTILE"})
            number(name, name, 0, 1);
        t["MIN"] = extreme("min");
        t["MAX"] = extreme("max");
        for (const char* name : {"LAG", "LEAD", "FIRST_VALUE", "LAST_VALUE"}) {
            // name points at a string literal, which lives for the whole program, so capturing the
            // pointer is enough. The result takes the first argument's type.
            t[name] = [name](const std::string& fn, Args& a) {
                requireArgs(fn, a, 1, 3);
                return Typed{std::string(name) + "(" + joinArgs(a) + ")", a[0].type};
            };
        }
        number("STDDEV", "orx_stddev", 1, 1);
        number("STDDEV_SAMP", "orx_stddev", 1, 1);
        number("VARIANCE", "orx_variance", 1, 1);
        number("VAR_SAMP", "orx_variance", 1, 1);
        number("MEDIAN", "orx_median", 1, 1);
        return t;
    }();
    return table;
}

}  // namespace

std::optional<Typed> Translator::builtIn(const std::string& fn, const sql::Expr& e, std::vector<Typed>& args,
                                         Scope& /*scope*/) {
    // COUNT(*) has no arguments to translate, so it is answered from the star flag before the
    // handler table is consulted.
    if (fn == "COUNT" && e.star) return Typed{"count(*)", ValueType::Number};
    if (fn == "TRIM") {
        // TRIM([LEADING|TRAILING|BOTH] [set FROM] source): args are source[, set]
        const std::string side = e.text.empty() ? "BOTH" : e.text;
        if (args.empty()) throw OraError::notEnoughArguments();
        // With no set given, a single space is trimmed.
        const std::string set = args.size() > 1 ? args[1].sql : "' '";
        const std::string source = asText(args[0]);
        if (side == "LEADING") return Typed{"orx_ltrim(" + source + ", " + set + ")", ValueType::Text};
        if (side == "TRAILING") return Typed{"orx_rtrim(" + source + ", " + set + ")", ValueType::Text};
        // BOTH nests the trims: TRIM('x' FROM s) becomes orx_rtrim(orx_ltrim(s, 'x'), 'x').
        return Typed{"orx_rtrim(orx_ltrim(" + source + ", " + set + "), " + set + ")", ValueType::Text};
    }
    const auto& table = handlers();
    const auto h = table.find(fn);
    // nullopt tells the caller that fn is not one of these built-ins.
    if (h == table.end()) return std::nullopt;
    // The handler may rewrite args in place, as the text, date and NVL handlers do.
    Typed result = h->second(fn, args);
    if (e.distinct) {
        const auto open = result.sql.find('(');
        // The keyword goes right after the first '(' of the result, so COUNT(DISTINCT x) becomes
        // count(DISTINCT x).
        result.sql.insert(open + 1, "DISTINCT ");
    }
    return result;
}

}  // namespace orx::engine::translate
