/*
 * Translates expression trees into SQLite SQL text, paired with an inferred ValueType in which
 * Null means unknown. Translator::expr switches on the node kind and hands off to name, binary,
 * chain, call, caseExpr and subquery, which recurse back into expr with the same Scope. The
 * Scope's items and parent links decide what column names resolve to. Binds and PL/SQL variables
 * become "?N" parameters that parameter shares by key across one statement. The free helpers quote
 * text and insert orx_* conversion calls where Oracle converts between text, numbers and dates.
 */
#include "engine/translate/translator_impl.h"
#include "engine/values/nesting_guard.h"
#include "engine/values/ora_error.h"
#include "engine/values/text_case.h"

#include <algorithm>
#include <cctype>

namespace orx::engine::translate {

using sql::Expr;
using sql::ExprKind;

// Doubles embedded quotes, so a"b becomes "a""b".
std::string quoteIdentifier(const std::string& name) {
    std::string out = "\"";
    for (const char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// Doubles embedded apostrophes, so O'Brien becomes 'O''Brien'.
std::string quoteString(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

bool isNumberType(ValueType t) { return t == ValueType::Number; }

// Only dates need a conversion call; numbers and text are passed through.
std::string asText(const Typed& t) {
    if (t.type == ValueType::Date) return "orx_date_to_text(" + t.sql + ")";
    return t.sql;
}

// Converts the text side to the other side's type, testing dates before numbers. All other pairs,
// including two texts, are left alone.
void coerceForComparison(Typed& a, Typed& b) {
    auto toDate = [](Typed& t) { t = {"orx_to_date(" + t.sql + ")", ValueType::Date}; };
    auto toNumber = [](Typed& t) { t = {"orx_to_number(" + t.sql + ")", ValueType::Number}; };
    if (a.type == ValueType::Date && b.type == ValueType::Text) toDate(b);
    else if (b.type == ValueType::Date && a.type == ValueType::Text) toDate(a);
    else if (a.type == ValueType::Number && b.type == ValueType::Text) toNumber(b);
    else if (b.type == ValueType::Number && a.type == ValueType::Text) toNumber(a);
}

// Upper-cases and drops whitespace outside string literals and quoted identifiers. Double quotes
// are dropped, apostrophes are kept, and the result is cut to 30 characters. For example, sum( x )
// gives SUM(X), and 'a b' stays 'a b'.
std::string derivedColumnName(const std::string& sourceText) {
    std::string out;
    bool inString = false;
    bool inQuoted = false;
    for (const char c : sourceText) {
        // An apostrophe inside a quoted identifier does not start a string, and a double quote
        // inside a string is kept as text.
        if (c == '\'' && !inQuoted) inString = !inString;
        if (c == '"' && !inString) {
            inQuoted = !inQuoted;
            continue;
        }
        if (inString || inQuoted) {
            out += c;
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return out.size() > 30 ? out.substr(0, 30) : out;
}

// Numbers start at 1, in order of first use, and a repeated key reuses its number: :a, :b, :a
// gives ?1, ?2, ?1.
std::string Translator::parameter(const std::string& key, bool isBind) {
    auto [it, added] = parameterIndex_.try_emplace(key, static_cast<int>(parameters_.size()) + 1);
    if (added) parameters_.push_back({key, isBind});
    return "?" + std::to_string(it->second);
}

// Upper-casing the name makes :x and :X one parameter. A bind with no listed type is typed Null.
Typed Translator::bind(const std::string& name) {
    const std::string key = upperCase(name);
    const auto type = binds_.find(key);
    return {parameter(key, true), type == binds_.end() ? ValueType::Null : type->second};
}

// Searches scopes from the innermost outwards, and the first scope with a match wins, so inner
// sources shadow outer ones. A path of one part matches any item, two parts must match the alias,
// and three parts must match owner and alias. The same column in two items of one scope gives
// ORA-00918.
std::optional<Typed> Translator::column(const std::vector<std::string>& path, Scope& scope) {
    for (Scope* s = &scope; s; s = s->parent) {
        const SourceItem* found = nullptr;
        const ColumnInfo* foundColumn = nullptr;
        const std::string& columnName = path.back();
        for (const SourceItem& item : s->items) {
            if (path.size() == 2 && item.alias != path[0]) continue;
            if (path.size() == 3 && (item.alias != path[1] || item.owner != path[0])) continue;
            for (const ColumnInfo& c : item.columns) {
                if (c.name != columnName) continue;
                if (found && found != &item) throw OraError(918, "column ambiguously defined");
                found = &item;
                foundColumn = &c;
            }
        }
        if (found) {
            // An empty sqlAlias yields a bare quoted column name.
            const std::string qualifier = found->sqlAlias.empty() ? std::string() : found->sqlAlias + ".";
            return Typed{qualifier + quoteIdentifier(columnName), foundColumn->type};
        }
    }
    return std::nullopt;
}

// Tries, in order, a column, a pseudocolumn, a sequence, a PL/SQL variable and a function without
// arguments; if none fits, it raises invalid identifier with the dotted path. Paths longer than
// three parts skip the column lookup.
Typed Translator::name(const Expr& e, Scope& scope) {
    const auto& path = e.path;
    if (path.size() <= 3)
        if (auto c = column(path, scope)) return *c;
    if (path.size() == 1) {
        const std::string& n = path[0];
        if (n == "SYSDATE" || n == "SYSTIMESTAMP" || n == "CURRENT_DATE" || n == "CURRENT_TIMESTAMP" ||
            n == "LOCALTIMESTAMP")
            return {"orx_sysdate()", ValueType::Date};
        if (n == "USER") return {"orx_user()", ValueType::Text};
        if (n == "UID") return {"0", ValueType::Number};
        // LEVEL takes the levelSql of the nearest scope that has one; outside any such scope it is
        // not allowed.
        if (n == "LEVEL") {
            for (Scope* s = &scope; s; s = s->parent)
                if (!s->levelSql.empty()) return {s->levelSql, ValueType::Number};
            throw OraError::pseudocolumnNotAllowed();
        }
        if (n == "ROWNUM") return {"row_number() OVER ()", ValueType::Number};
        // ROWID is understood only when exactly one source is in scope; otherwise it falls through
        // to the later lookups.
        if (n == "ROWID" && scope.items.size() == 1) return {scope.items[0].sqlAlias + ".rowid", ValueType::Text};
    }
    // "S.NEXTVAL" asks for sequence S. If the path names no sequence, resolution goes on to
    // variables and functions.
    if (path.size() >= 2 && (path.back() == "NEXTVAL" || path.back() == "CURRVAL")) {
        const std::vector<std::string> seq(path.begin(), path.end() - 1);
        if (auto s = schema_.sequence(seq, path.back() == "NEXTVAL")) return {*s, ValueType::Number};
    }
    if (variables_)
        if (auto v = variables_->variable(path)) return {parameter(v->key, false), v->type};
    if (auto f = schema_.function(path, {})) return {"orx_call(" + quoteString(f->callKey) + ")", f->returnType};
    std::string shown;
    for (const auto& p : path) shown += (shown.empty() ? "" : ".") + p;
    throw OraError::invalidIdentifier(shown);
}

Typed Translator::binary(const Expr& e, Scope& scope) {
    return combine(e.text, expr(*e.args[0], scope), expr(*e.args[1], scope));
}

// Logical operators and comparisons are typed Number. For + and -, date minus date gives Number, a
// date on the left gives Date, date added on the right gives Date, and anything else gives Number;
// so d + 1 is a Date while 1 - d is a Number.
Typed combine(const std::string& op, Typed a, Typed b) {
    if (op == "AND" || op == "OR") return {"(" + a.sql + " " + op + " " + b.sql + ")", ValueType::Number};
    if (op == "||") return {"orx_concat(" + asText(a) + ", " + asText(b) + ")", ValueType::Text};
    if (op == "/") return {"orx_div(" + a.sql + ", " + b.sql + ")", ValueType::Number};
    if (op == "**") return {"orx_power(" + a.sql + ", " + b.sql + ")", ValueType::Number};
    if (op == "+" || op == "-") {
        ValueType type = ValueType::Number;
        if (a.type == ValueType::Date && b.type == ValueType::Date) type = ValueType::Number;
        else if (a.type == ValueType::Date || (op == "+" && b.type == ValueType::Date)) type = ValueType::Date;
        return {"(" + a.sql + " " + op + " " + b.sql + ")", type};
    }
    if (op == "*") return {"(" + a.sql + " * " + b.sql + ")", ValueType::Number};
    // Every operator not handled above is treated as a comparison: the operands are coerced first,
    // then joined.
    coerceForComparison(a, b);
    return {"(" + a.sql + " " + op + " " + b.sql + ")", ValueType::Number};
}

// Arguments alternate WHEN, THEN. The type is taken from the first THEN with a known type, or else
// from ELSE; an odd trailing argument is skipped.
Typed Translator::caseExpr(const Expr& e, Scope& scope) {
    std::string out = "CASE";
    ValueType type = ValueType::Null;
    std::optional<Typed> operand;
    if (e.operand) {
        operand = expr(*e.operand, scope);
        out += " " + operand->sql;
    }
    for (std::size_t i = 0; i + 1 < e.args.size(); i += 2) {
        Typed when = expr(*e.args[i], scope);
        Typed then = expr(*e.args[i + 1], scope);
        if (type == ValueType::Null) type = then.type;
        out += " WHEN " + when.sql + " THEN " + then.sql;
    }
    if (e.elseExpr) {
        Typed other = expr(*e.elseExpr, scope);
        if (type == ValueType::Null) type = other.type;
        out += " ELSE " + other.sql;
    }
    return {out + " END", type};
}

Typed Translator::subquery(const sql::Query& q, Scope& scope) {
    // Passing the current scope lets the subquery refer to outer columns; the type is that of the
    // first result column.
    QueryResult r = query(q, &scope);
    return {"(" + r.sql + ")", r.columns.empty() ? ValueType::Null : r.columns[0].type};
}

std::string Translator::window(const sql::WindowSpec& w, Scope& scope) {
    std::string out = " OVER (";
    if (!w.partitionBy.empty()) {
        out += "PARTITION BY ";
        for (std::size_t i = 0; i < w.partitionBy.size(); ++i)
            out += (i ? ", " : "") + expr(*w.partitionBy[i], scope).sql;
    }
    if (!w.orderBy.empty()) out += (w.partitionBy.empty() ? "" : " ") + orderBy(w.orderBy, scope);
    if (!w.frame.empty()) out += " " + w.frame;
    return out + ")";
}

Typed Translator::call(const Expr& e, Scope& scope) {
    // Quantified comparisons arrive as a call on "$QUANTIFIED" with ALL or ANY as the second part.
    // Against a subquery, ALL becomes NOT EXISTS for a row where the test fails, and ANY becomes
    // EXISTS for a row where it holds.
    if (e.path.size() == 2 && e.path[0] == "$QUANTIFIED") {
        // x op ANY (list or subquery) / x op ALL (...)
        Typed left = expr(*e.args[0], scope);
        const bool all = e.path[1] == "ALL";
        if (e.query) {
            QueryResult r = query(*e.query, &scope);
            const std::string alias = freshAlias("q");
            const std::string col = alias + "." + quoteIdentifier(r.columns.at(0).name);
            std::string test = left.sql + " " + e.text + " " + col;
            if (all) return {"NOT EXISTS (SELECT 1 FROM (" + r.sql + ") " + alias + " WHERE NOT (" + test + "))", ValueType::Number};
            return {"EXISTS (SELECT 1 FROM (" + r.sql + ") " + alias + " WHERE " + test + ")", ValueType::Number};
        }
        std::string out;
        // Each list item is coerced against its own copy of the left side. ANY items are joined by
        // OR and ALL items by AND.
        for (std::size_t i = 1; i < e.args.size(); ++i) {
            Typed l = left;
            Typed r = expr(*e.args[i], scope);
            coerceForComparison(l, r);
            out += (i > 1 ? (all ? " AND " : " OR ") : "") + l.sql + " " + e.text + " " + r.sql;
        }
        return {"(" + out + ")", ValueType::Number};
    }
    std::vector<Typed> args;
    const bool builtInName = e.path.size() == 1;
    if (builtInName) {
        for (const auto& a : e.args) args.push_back(expr(*a, scope));
        // RATIO_TO_REPORT(x) OVER (w) is rewritten as x divided by sum(x) over the same window.
        if (e.path[0] == "RATIO_TO_REPORT" && e.over && args.size() == 1)
            return {"orx_div(" + args[0].sql + ", sum(" + args[0].sql + ")" + window(*e.over, scope) + ")",
                    ValueType::Number};
        if (auto b = builtIn(e.path[0], e, args, scope)) {
            // The engine has no ordered-set aggregates (PERCENTILE_CONT, RANK ... WITHIN GROUP);
            // LISTAGG, which came with 11.2, is no built-in of the releases it simulates at all.
            if (e.over && e.over->frame == "WITHIN GROUP") throw OraError::unimplemented("WITHIN GROUP");
            if (e.over) b->sql += window(*e.over, scope);
            return *b;
        }
    }
    // Arguments are translated once: a single-part name has already filled args, unless it was
    // called with none.
    if (args.empty())
        for (const auto& a : e.args) args.push_back(expr(*a, scope));
    std::vector<ValueType> argTypes;
    for (const Typed& a : args) argTypes.push_back(a.type);
    // The argument types let the lookup choose among overloads.
    auto f = schema_.function(e.path, argTypes);
    if (!f) {
        std::string shown;
        for (const auto& p : e.path) shown += (shown.empty() ? "" : ".") + p;
        throw OraError::invalidIdentifier(shown);
    }
    // The call key is followed by name/value pairs, with an empty name for a positional argument,
    // so f(1) becomes orx_call(key, '', 1).
    std::string out = "orx_call(" + quoteString(f->callKey);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string argName = i < e.argNames.size() ? e.argNames[i] : std::string();
        out += ", " + quoteString(argName) + ", " + args[i].sql;
    }
    return {out + ")", f->returnType};
}

Typed Translator::expr(const Expr& e, Scope& scope) {
    // Every nested expression counts one level of depth_, and passing maxNesting raises
    // sqlNestedTooDeeply.
    const NestingGuard level(depth_, maxNesting, OraError::sqlNestedTooDeeply);
    switch (e.kind) {
    case ExprKind::Number:
        return {e.text, ValueType::Number};
    case ExprKind::String:
        return {quoteString(e.text), ValueType::Text};
    case ExprKind::Null:
        return {"NULL", ValueType::Null};
    case ExprKind::Bind:
        return bind(e.text);
    case ExprKind::Name:
        return name(e, scope);
    case ExprKind::Star:
        // A bare * is valid only as a select item, which never reaches this function.
        throw OraError::missingExpression();
    case ExprKind::Unary: {
        // PRIOR resolves its operand in a copy of the scope whose items all use priorAlias.
        // Clearing priorAlias makes a nested PRIOR fail.
        if (e.text == "PRIOR") {
            if (scope.priorAlias.empty()) throw OraError::pseudocolumnNotAllowed();
            Scope prior = scope;
            for (SourceItem& item : prior.items) item.sqlAlias = scope.priorAlias;
            prior.priorAlias.clear();
            return expr(*e.args[0], prior);
        }
        Typed a = expr(*e.args[0], scope);
        if (e.text == "NOT") return {"(NOT " + a.sql + ")", ValueType::Number};
        // Unary minus or plus keeps the operand's type, and an unknown type becomes Number.
        return {"(" + e.text + a.sql + ")", a.type == ValueType::Null ? ValueType::Number : a.type};
    }
    case ExprKind::Binary:
        return binary(e, scope);
    case ExprKind::Chain:
        return chain(e, scope);
    case ExprKind::Call:
        return call(e, scope);
    case ExprKind::Case:
        return caseExpr(e, scope);
    case ExprKind::Subquery:
        return subquery(*e.query, scope);
    case ExprKind::Exists:
        return {"EXISTS (" + query(*e.query, &scope).sql + ")", ValueType::Number};
    case ExprKind::InList: {
        Typed left = expr(*e.args[0], scope);
        std::string list;
        for (std::size_t i = 1; i < e.args.size(); ++i) {
            Typed l = left;
            Typed item = expr(*e.args[i], scope);
            coerceForComparison(l, item);
            list += (i > 1 ? ", " : "") + item.sql;
        }
        return {"(" + left.sql + (e.negated ? " NOT IN (" : " IN (") + list + "))", ValueType::Number};
    }
    case ExprKind::InQuery: {
        std::string left;
        for (std::size_t i = 0; i < e.args.size(); ++i) left += (i ? ", " : "") + expr(*e.args[i], scope).sql;
        // Several left values form a row value, "(a, b) IN (subquery)".
        if (e.args.size() > 1) left = "(" + left + ")";
        return {"(" + left + (e.negated ? " NOT IN (" : " IN (") + query(*e.query, &scope).sql + "))", ValueType::Number};
    }
    case ExprKind::Between: {
        Typed a = expr(*e.args[0], scope);
        Typed low = expr(*e.args[1], scope);
        Typed high = expr(*e.args[2], scope);
        Typed a2 = a;
        coerceForComparison(a, low);
        coerceForComparison(a2, high);
        return {"(" + a.sql + (e.negated ? " NOT BETWEEN " : " BETWEEN ") + low.sql + " AND " + high.sql + ")",
                ValueType::Number};
    }
    // Both value and pattern are compared as text, so dates are converted first.
    case ExprKind::Like: {
        std::string out = "(" + asText(expr(*e.args[0], scope)) + (e.negated ? " NOT LIKE " : " LIKE ") +
                          asText(expr(*e.args[1], scope));
        if (e.args.size() > 2) out += " ESCAPE " + expr(*e.args[2], scope).sql;
        return {out + ")", ValueType::Number};
    }
    case ExprKind::IsNull:
        return {"(" + expr(*e.args[0], scope).sql + (e.negated ? " IS NOT NULL)" : " IS NULL)"), ValueType::Number};
    case ExprKind::Row: {
        std::string out;
        for (std::size_t i = 0; i < e.args.size(); ++i) out += (i ? ", " : "") + expr(*e.args[i], scope).sql;
        return {"(" + out + ")", ValueType::Null};
    }
    case ExprKind::Cast: {
        Typed a = expr(*e.args[0], scope);
        const std::string& t = e.typeName;
        // Numeric type names convert text to a number. DATE and TIMESTAMP convert text to a date.
        // Any other type name gives text, with numbers going through orx_to_char_num.
        if (t == "NUMBER" || t == "INTEGER" || t == "INT" || t == "FLOAT" || t == "DECIMAL" || t == "NUMERIC")
            return {a.type == ValueType::Text ? "orx_to_number(" + a.sql + ")" : a.sql, ValueType::Number};
        if (t == "DATE" || t == "TIMESTAMP")
            return {a.type == ValueType::Text ? "orx_to_date(" + a.sql + ")" : a.sql, ValueType::Date};
        if (a.type == ValueType::Number) return {"orx_to_char_num(" + a.sql + ")", ValueType::Text};
        return {asText(a), ValueType::Text};
    }
    case ExprKind::DateLiteral:
        // A DATE literal carries only the date part, while the other form also takes a time with
        // fractional seconds.
        return {"orx_to_date(" + quoteString(e.text) + ", " +
                    quoteString(e.typeName == "DATE" ? "YYYY-MM-DD" : "YYYY-MM-DD HH24:MI:SS.FF") + ")",
                ValueType::Date};
    case ExprKind::Interval: {
        // Intervals become a number of days: INTERVAL '6' HOUR is 6 / 24 = 0.25. Units other than
        // these four raise ORA-01867.
        const std::string& unit = e.typeName;
        const std::string n = "orx_to_number(" + quoteString(e.text) + ")";
        if (unit == "DAY") return {n, ValueType::Number};
        if (unit == "HOUR") return {"orx_div(" + n + ", 24)", ValueType::Number};
        if (unit == "MINUTE") return {"orx_div(" + n + ", 1440)", ValueType::Number};
        if (unit == "SECOND") return {"orx_div(" + n + ", 86400)", ValueType::Number};
        throw OraError(1867, "the interval is invalid");
    }
    case ExprKind::Cursor:
        throw OraError::unimplemented();
    }
    // Reached only for a kind the switch does not list.
    throw OraError::missingExpression();
}

}  // namespace orx::engine::translate
