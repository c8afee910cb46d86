/*
 * Turns a parsed Oracle query tree into SQLite SELECT text together with its result columns. query
 * handles WITH lists and set operators and calls block for each query block. block splits WHERE
 * into AND-ed conditions and turns ROWNUM bounds into LIMIT. It then builds FROM through
 * fromClause (or connectByFrom for CONNECT BY), followed by the select list, WHERE, GROUP BY,
 * HAVING and ORDER BY. fromItem pushes one SourceItem per table, subquery, CTE or table function
 * into the Scope, which the (+) lookup and star expansion read, so FROM is built before the select
 * list. ctes_ works as a stack of CTEs visible to fromItem, and each query call trims it back to
 * its size on entry.
 */
#include "engine/translate/table_function_call.h"
#include "engine/translate/translator_impl.h"
#include "engine/values/nesting_guard.h"
#include "engine/values/ora_error.h"

#include <algorithm>
#include <optional>

namespace orx::engine::translate {

using sql::Expr;
using sql::ExprKind;

namespace {

// SQLite's words for Oracle's set operators (MINUS is EXCEPT).
const char* setOperator(sql::SetOp op) {
    // SetOp::None breaks out of the switch and yields "".
    switch (op) {
    case sql::SetOp::Union: return " UNION ";
    case sql::SetOp::UnionAll: return " UNION ALL ";
    case sql::SetOp::Intersect: return " INTERSECT ";
    case sql::SetOp::Minus: return " EXCEPT ";
    case sql::SetOp::None: break;
    }
    return "";
}

// Flattens nested ANDs into one list: a AND (b AND c) gives [a, b, c], while a OR b stays one
// entry. A null WHERE adds nothing. A Chain counts as AND-only when all its operators are AND,
// which includes a Chain with no operators.
void conjuncts(const Expr* e, std::vector<const Expr*>& out) {
    if (!e) return;
    const bool allAnd = std::all_of(e->operators.begin(), e->operators.end(), [](const std::string& op) { return op == "AND"; });
    if ((e->kind == ExprKind::Binary && e->text == "AND") || (e->kind == ExprKind::Chain && allAnd)) {
        for (const auto& operand : e->args) conjuncts(operand.get(), out);
        return;
    }
    out.push_back(e);
}

// Whether e or any expression inside it passes the test.
bool mentions(const Expr& e, bool (*test)(const Expr&)) {
    // Walks args, operand and elseExpr depth-first, skipping null args, and stops at the first
    // match.
    if (test(e)) return true;
    for (const auto& a : e.args)
        if (a && mentions(*a, test)) return true;
    return (e.operand && mentions(*e.operand, test)) || (e.elseExpr && mentions(*e.elseExpr, test));
}

// Only an unqualified ROWNUM name matches.
bool isRownum(const Expr& e) { return e.kind == ExprKind::Name && e.path.size() == 1 && e.path[0] == "ROWNUM"; }
bool isPrior(const Expr& e) { return e.kind == ExprKind::Unary && e.text == "PRIOR"; }

bool mentionsRownum(const Expr& e) { return mentions(e, isRownum); }
bool mentionsPrior(const Expr& e) { return mentions(e, isPrior); }

// ROWNUM <= n, ROWNUM < n, ROWNUM = 1 and their mirrored forms: the row limit, as the bound
// expression and the amount to subtract from it.
struct RowLimit {
    const Expr* bound = nullptr;
    int minus = 0;
};

// ROWNUM < 5 gives bound 5 with minus 1, that is LIMIT 4; 10 >= ROWNUM gives bound 10 with minus
// 0. Only the literal 1 is accepted after "=", so ROWNUM = 2 gives nullopt, which block rejects as
// unimplemented. The other side must not itself mention ROWNUM.
std::optional<RowLimit> rowLimit(const Expr& e) {
    if (e.kind != ExprKind::Binary || e.args.size() != 2) return std::nullopt;
    const Expr& l = *e.args[0];
    const Expr& r = *e.args[1];
    const std::string& op = e.text;
    if (isRownum(l) && !mentionsRownum(r)) {
        if (op == "<=") return RowLimit{&r, 0};
        if (op == "<") return RowLimit{&r, 1};
        if (op == "=" && r.kind == ExprKind::Number && r.text == "1") return RowLimit{&r, 0};
    }
    if (isRownum(r) && !mentionsRownum(l)) {
        if (op == ">=") return RowLimit{&l, 0};
        if (op == ">") return RowLimit{&l, 1};
    }
    return std::nullopt;
}

// The FROM item (index into scope.items) that a "(+)" column of the condition belongs to, if any.
std::optional<std::size_t> outerJoinedItem(const Expr& e, const Scope& scope) {
    // For a (+) name, items are scanned in order; a qualified name only looks at the item whose
    // alias equals its qualifier. The first item with a column of that name wins, and a name found
    // in no item throws invalid identifier. The search recurses through args only, and the first
    // (+) column found in argument order decides.
    if (e.kind == ExprKind::Name && e.outerJoin) {
        for (std::size_t i = 0; i < scope.items.size(); ++i) {
            const SourceItem& item = scope.items[i];
            if (e.path.size() >= 2 && item.alias != e.path[e.path.size() - 2]) continue;
            for (const ColumnInfo& c : item.columns)
                if (c.name == e.path.back()) return i;
        }
        throw OraError::invalidIdentifier(e.path.back());
    }
    for (const auto& a : e.args)
        if (a)
            if (auto i = outerJoinedItem(*a, scope)) return i;
    return std::nullopt;
}

std::string joinKeyword(sql::JoinType t) {
    switch (t) {
    case sql::JoinType::Left: return " LEFT JOIN ";
    case sql::JoinType::Right: return " RIGHT JOIN ";
    case sql::JoinType::Full: return " FULL JOIN ";
    case sql::JoinType::Cross: return " CROSS JOIN ";
    case sql::JoinType::Inner: break;
    }
    // Inner, and any value not listed, becomes a plain JOIN.
    return " JOIN ";
}

std::vector<ColumnInfo> asColumns(const std::vector<ResultColumn>& result) {
    std::vector<ColumnInfo> cols;
    for (const ResultColumn& r : result) cols.push_back({r.name, r.type, r.length, -1, -1});
    return cols;
}

// Wrapping in a derived table lets an ordered or compound query stand as one member of a set
// operation.
std::string derived(const std::string& sql) { return "SELECT * FROM (" + sql + ")"; }

}  // namespace

QueryResult Translator::query(const sql::Query& q, Scope* parent) {
    const NestingGuard level(depth_, maxNesting, OraError::sqlNestedTooDeeply);
    // CTEs added below stay visible to the later CTEs and to the body, then are dropped by the
    // resize, so they cannot leak into a sibling query.
    const std::size_t ctesBefore = ctes_.size();
    std::string with;
    for (const sql::CommonTable& cte : q.with) {
        // A CTE is translated with no parent scope, so it cannot see outer columns. It can use the
        // CTEs defined before it in this list, since they are already on ctes_.
        QueryResult r = query(*cte.query, nullptr);
        std::vector<ColumnInfo> cols = asColumns(r.columns);
        // An explicit column list must match the select list in count (ORA-32038) and renames the
        // columns by position.
        if (!cte.columns.empty()) {
            if (cte.columns.size() != cols.size()) throw OraError(32038, "number of WITH clause column names does not match number of elements in select list");
            for (std::size_t i = 0; i < cols.size(); ++i) cols[i].name = cte.columns[i];
        }
        std::string columnList;
        for (const ColumnInfo& c : cols) columnList += (columnList.empty() ? "" : ", ") + quoteIdentifier(c.name);
        // Produces WITH "A"("X", "Y") AS (...), and each further CTE appends ", ..." in the same
        // form.
        with += (with.empty() ? "WITH " : ", ") + quoteIdentifier(cte.name) + "(" + columnList + ") AS (" + r.sql + ")";
        ctes_.emplace_back(cte.name, std::move(cols));
    }
    QueryResult result;
    if (q.block) {
        result = block(*q.block, q.orderBy, parent);
    } else {
        QueryResult left = query(*q.left, parent);
        QueryResult right = query(*q.right, parent);
        if (left.columns.size() != right.columns.size())
            throw OraError(1789, "query block has incorrect number of result columns");
        // SQLite's set operators associate to the left like Oracle's, so only an ordered left member
        // or a compound right member needs its own derived table.
        result.sql = (left.ordered ? derived(left.sql) : left.sql) + setOperator(q.op) +
                     (right.ordered || right.compound ? derived(right.sql) : right.sql);
        result.columns = left.columns;
        // A column whose type is unknown on the left takes the right member's type.
        for (std::size_t i = 0; i < result.columns.size(); ++i)
            if (result.columns[i].type == ValueType::Null) result.columns[i].type = right.columns[i].type;
        result.compound = true;
        if (!q.orderBy.empty()) {
            // ORDER BY on a compound result only accepts positions or column names, which
            // orderByCompound turns into positions.
            result.sql += " ORDER BY " + orderByCompound(q.orderBy, result.columns);
            result.ordered = true;
        }
    }
    ctes_.resize(ctesBefore);
    if (!with.empty()) {
        result.sql = with + " " + result.sql;
        // Marking the result ordered makes an enclosing set operation wrap it with derived, so the
        // WITH prefix stays at the start of its own SELECT.
        result.ordered = true;
    }
    return result;
}

std::string Translator::orderBy(const std::vector<sql::OrderItem>& items, Scope& scope) {
    std::string out = "ORDER BY ";
    for (std::size_t i = 0; i < items.size(); ++i) {
        const sql::OrderItem& item = items[i];
        std::string term;
        const Expr& e = *item.expr;
        // A number is used as a select-list position, and a bare name matching an output column
        // refers to that column. Anything else, or any item when outputColumns is unset, is
        // translated as an expression in the block's scope.
        if (e.kind == ExprKind::Number && scope.outputColumns) {
            term = e.text;
        } else if (e.kind == ExprKind::Name && e.path.size() == 1 && scope.outputColumns) {
            // With duplicate output names, the last match wins.
            for (const ResultColumn& c : *scope.outputColumns)
                if (c.name == e.path[0]) term = quoteIdentifier(c.name);
        }
        if (term.empty()) term = expr(e, scope).sql;
        const bool descending = item.descending;
        // By default nulls come first when descending and last when ascending, matching Oracle's
        // treatment of nulls as larger than every value.
        const bool nullsFirst = item.nulls == sql::OrderItem::Nulls::Default ? descending
                                                                               : item.nulls == sql::OrderItem::Nulls::First;
        out += (i ? ", " : "") + term + (descending ? " DESC" : " ASC") + (nullsFirst ? " NULLS FIRST" : " NULLS LAST");
    }
    return out;
}

// Each item becomes a 1-based position. With columns (ID, NAME), ORDER BY NAME DESC gives "2 DESC
// NULLS FIRST". A qualified name matches on its last part, and an item that matches nothing throws
// ORA-01785.
std::string Translator::orderByCompound(const std::vector<sql::OrderItem>& items, const std::vector<ResultColumn>& columns) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const sql::OrderItem& item = items[i];
        const Expr& e = *item.expr;
        std::string term;
        if (e.kind == ExprKind::Number) {
            term = e.text;
        } else if (e.kind == ExprKind::Name) {
            for (std::size_t c = 0; c < columns.size(); ++c)
                if (columns[c].name == e.path.back()) term = std::to_string(c + 1);
        }
        if (term.empty()) throw OraError(1785, "ORDER BY item must be the number of a SELECT-list expression");
        const bool nullsFirst = item.nulls == sql::OrderItem::Nulls::Default ? item.descending
                                                                               : item.nulls == sql::OrderItem::Nulls::First;
        out += (i ? ", " : "") + term + (item.descending ? " DESC" : " ASC") + (nullsFirst ? " NULLS FIRST" : " NULLS LAST");
    }
    return out;
}

std::string Translator::fromItem(const sql::TableRef& ref, Scope& scope) {
    using Kind = sql::TableRef::Kind;
    // Both sides add their items to scope before ON is translated, so ON can refer to either side.
    if (ref.kind == Kind::Join) {
        std::string left = fromItem(*ref.left, scope);
        std::string right = fromItem(*ref.right, scope);
        std::string out = left + joinKeyword(ref.joinType) + right;
        if (ref.on) out += " ON " + expr(*ref.on, scope).sql;
        if (!ref.usingColumns.empty()) {
            std::string cols;
            for (const auto& c : ref.usingColumns) cols += (cols.empty() ? "" : ", ") + quoteIdentifier(c);
            out += " USING (" + cols + ")";
        }
        return out;
    }
    if (ref.kind == Kind::TableFunction) return tableFunction(ref, scope);
    SourceItem item;
    std::string source;
    if (ref.kind == Kind::Subquery) {
        // A subquery is translated with no parent scope. Without an alias it gets a fresh SQL
        // alias while item.alias stays empty, so a qualified name cannot reach it.
        QueryResult r = query(*ref.query, nullptr);
        item.columns = asColumns(r.columns);
        item.alias = ref.alias;
        item.sqlAlias = ref.alias.empty() ? freshAlias("v") : quoteIdentifier(ref.alias);
        source = "(" + r.sql + ")";
    } else {
        const std::string& last = ref.name.back();
        // Only a one-part name can be a CTE. Searching from the newest entry lets an inner WITH
        // shadow an outer CTE of the same name.
        const auto cte = ref.name.size() == 1
                             ? std::find_if(ctes_.rbegin(), ctes_.rend(), [&](const auto& c) { return c.first == last; })
                             : ctes_.rend();
        if (cte != ctes_.rend()) {
            item.columns = cte->second;
            source = quoteIdentifier(last);
        } else {
            // Anything that is not a CTE is looked up in the schema for SELECT access, and the
            // table's owner is recorded on the item.
            TableInfo info = schema_.table(ref.name, Access::Select);
            item.columns = info.columns;
            item.owner = info.owner;
            source = info.sqlName;
        }
        // Without an alias, the table is known by the last part of its name.
        item.alias = ref.alias.empty() ? last : ref.alias;
        item.sqlAlias = quoteIdentifier(item.alias);
    }
    const std::string out = source + " AS " + item.sqlAlias;
    scope.items.push_back(std::move(item));
    return out;
}

std::string Translator::tableFunction(const sql::TableRef& ref, Scope& scope) {
    // A table function must be a Call that resolves, by path and argument types, to a function
    // with row columns. Its arguments go to tableFunctionModule as the call key followed by
    // name/value pairs, and the returned "$n" columns are renamed to the function's column names.
    const OraError notATable(22905, "cannot access rows from a non-nested table item");
    const Expr& call = *ref.function;
    if (call.kind != ExprKind::Call) throw notATable;
    std::vector<Typed> args;
    std::vector<ValueType> argTypes;
    for (const auto& a : call.args) {
        args.push_back(expr(*a, scope));
        argTypes.push_back(args.back().type);
    }
    const auto f = schema_.function(call.path, argTypes);
    if (!f) {
        std::string shown;
        for (const auto& p : call.path) shown += (shown.empty() ? "" : ".") + p;
        throw OraError::invalidIdentifier(shown);
    }
    if (f->rowColumns.empty()) throw notATable;
    // Both the argument count and the row-column count are capped, and exceeding either throws
    // ORA-00939.
    if (call.args.size() > static_cast<std::size_t>(tableFunctionArguments) ||
        f->rowColumns.size() > static_cast<std::size_t>(tableFunctionColumns))
        throw OraError(939, "too many arguments for function");
    std::string arguments = quoteString(f->callKey);
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A positional argument is passed with an empty name; for example, (a1, P => a2) gives
        // key, '', a1, 'P', a2.
        const std::string argName = i < call.argNames.size() ? call.argNames[i] : std::string();
        arguments += ", " + quoteString(argName) + ", " + args[i].sql;
    }
    std::string columns;
    for (std::size_t c = 0; c < f->rowColumns.size(); ++c)
        columns += (c ? ", \"$" : "\"$") + std::to_string(c + 1) + "\" AS " + quoteIdentifier(f->rowColumns[c].name);
    SourceItem item;
    item.columns = f->rowColumns;
    item.alias = ref.alias;
    item.sqlAlias = ref.alias.empty() ? freshAlias("t") : quoteIdentifier(ref.alias);
    const std::string out = "(SELECT " + columns + " FROM " + tableFunctionModule + "(" + arguments + ")) AS " + item.sqlAlias;
    scope.items.push_back(std::move(item));
    return out;
}

// Moves each condition holding a (+) column out of conditions and into the ON of a LEFT JOIN for
// that entry; the rest stay for WHERE. FROM a, b WHERE a.id = b.id(+) AND a.x > 0 gives a LEFT
// JOIN b ON a.id = b.id, leaving a.x > 0. At least one entry must stay unjoined, otherwise
// ORA-01417 is thrown.
std::string Translator::fromClause(const sql::QueryBlock& b, Scope& scope, std::vector<const Expr*>& conditions) {
    std::vector<std::string> parts;        // SQL per FROM entry
    std::vector<std::size_t> firstItem;    // first scope item of each entry
    for (const sql::TableRef& ref : b.from) {
        // Kept per entry because a join entry adds several scope items.
        firstItem.push_back(scope.items.size());
        parts.push_back(fromItem(ref, scope));
    }
    // Maps a scope item index to its FROM entry. With firstItem [0, 2, 3], item 1 maps to entry 0
    // and item 2 to entry 1.
    auto entryOf = [&](std::size_t item) {
        std::size_t entry = 0;
        while (entry + 1 < firstItem.size() && firstItem[entry + 1] <= item) ++entry;
        return entry;
    };
    // Oracle's (+) marks: each outer-joined entry becomes a LEFT JOIN whose ON takes its conditions.
    std::vector<std::vector<const Expr*>> onConditions(parts.size());
    std::vector<const Expr*> remaining;
    for (const Expr* c : conditions) {
        // The whole condition goes to the entry of the first (+) column found in it.
        if (auto item = outerJoinedItem(*c, scope)) onConditions[entryOf(*item)].push_back(c);
        else remaining.push_back(c);
    }
    conditions = std::move(remaining);
    std::string inner;
    std::string outer;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (onConditions[i].empty()) {
            inner += (inner.empty() ? "" : ", ") + parts[i];
            continue;
        }
        std::string on;
        for (const Expr* c : onConditions[i]) on += (on.empty() ? "" : " AND ") + expr(*c, scope).sql;
        // LEFT JOINs follow all the comma-joined entries, whatever their place in FROM.
        outer += " LEFT JOIN " + parts[i] + " ON " + on;
    }
    if (inner.empty()) throw OraError(1417, "a table may be outer joined to at most one other table");
    return inner + outer;
}

// Builds a recursive CTE over the single FROM entry. The anchor selects rows passing START WITH
// (every row without one) at level 1. The step joins the table with the previous level, aliased
// prior, under the CONNECT BY condition. Every column is carried through, and "$LEVEL" (plus
// "$PATH" when PRIOR is used) is appended. The final ORDER BY names the "$LEVEL" position, columns
// + 1, to get the depth-first order.
std::string Translator::connectByFrom(const sql::QueryBlock& b, Scope& scope) {
    if (b.from.size() != 1) throw OraError::unimplemented("CONNECT BY over a join");
    // A separate scope keeps the table from entering the caller's scope twice, while keeping the
    // caller's parent so outer names still resolve.
    Scope base;
    base.parent = scope.parent;
    const std::string item = fromItem(b.from[0], base);
    const SourceItem& source = base.items[0];
    const std::string cte = freshAlias("cb");
    const std::string prior = freshAlias("p");
    std::string columns;
    std::string selected;
    for (const ColumnInfo& c : source.columns) {
        columns += quoteIdentifier(c.name) + ", ";
        selected += source.sqlAlias + "." + quoteIdentifier(c.name) + ", ";
    }
    columns += "\"$LEVEL\"";
    base.levelSql = "1";
    const std::string start = b.startWith ? " WHERE " + expr(*b.startWith, base).sql : "";
    // The step scope copies base's items, so CONNECT BY refers to the table under the same alias,
    // with PRIOR and LEVEL reading from the prior row.
    Scope step = base;
    step.priorAlias = prior;
    step.levelSql = "(" + prior + ".\"$LEVEL\" + 1)";
    step.inConnectBy = true;
    const std::string link = expr(*b.connectBy, step).sql;
    // A condition on PRIOR values can lead a row back to an ancestor: each row carries its
    // ancestors' keys, and reaching one again is Oracle's ORA-01436. Without PRIOR (the row
    // generator "CONNECT BY LEVEL <= n") the same row legitimately repeats at every level.
    std::string anchorPath;
    std::string stepPath;
    std::string loopCheck;
    if (mentionsPrior(*b.connectBy)) {
        std::string key;
        for (const ColumnInfo& c : source.columns)
            key += (key.empty() ? "quote(" : " || ',' || quote(") + source.sqlAlias + "." + quoteIdentifier(c.name) + ")";
        // A table with no columns gets the empty text as its key.
        if (key.empty()) key = "''";
        columns += ", \"$PATH\"";
        anchorPath = ", orx_descend(NULL, " + key + ")";
        stepPath = ", orx_descend(" + prior + ".\"$PATH\", " + key + ")";
        // Also a condition: SQLite leaves out columns a query does not use, the check included.
        loopCheck = " AND orx_descend(" + prior + ".\"$PATH\", " + key + ") IS NOT NULL";
    }
    // Ordering the queue by level, deepest first, gives Oracle's depth-first row order.
    const std::string recursive = "WITH RECURSIVE " + cte + "(" + columns + ") AS (SELECT " + selected + "1" +
                                  anchorPath + " FROM " + item + start + " UNION ALL SELECT " + selected + prior +
                                  ".\"$LEVEL\" + 1" + stepPath + " FROM " + item + ", " + cte + " AS " + prior +
                                  " WHERE (" + link + ")" + loopCheck + " ORDER BY " + std::to_string(source.columns.size() + 1) +
                                  " DESC) SELECT * FROM " + cte;
    // A copy of the source item enters the caller's scope, so outer names resolve against the CTE
    // under the table's own alias, and LEVEL then reads its "$LEVEL" column.
    scope.items.push_back(source);
    scope.levelSql = source.sqlAlias + ".\"$LEVEL\"";
    return "(" + recursive + ") AS " + source.sqlAlias;
}

// A star, qualified or not, expands to every column of the matching items, and a star that matches
// nothing throws invalid identifier. Other items are named by their alias, else by the column
// name, else by derivedColumnName of their source text. For a bare column, the length comes from a
// same-named column in any item, and the last match wins.
std::string Translator::selectList(const sql::QueryBlock& b, Scope& scope, std::vector<ResultColumn>& columns) {
    std::string out;
    auto add = [&](const std::string& sql, const std::string& name, ValueType type, int length) {
        out += (out.empty() ? "" : ", ") + sql + " AS " + quoteIdentifier(name);
        columns.push_back({name, type, length});
    };
    for (const sql::SelectItem& item : b.items) {
        const Expr& e = *item.expr;
        if (e.kind == ExprKind::Star) {
            bool matched = false;
            for (const SourceItem& source : scope.items) {
                if (!e.path.empty() && source.alias != e.path.back()) continue;
                matched = true;
                for (const ColumnInfo& c : source.columns)
                    add(source.sqlAlias + "." + quoteIdentifier(c.name), c.name, c.type, c.length);
            }
            if (!matched) throw OraError::invalidIdentifier(e.path.empty() ? "*" : e.path.back());
            continue;
        }
        const Typed t = expr(e, scope);
        std::string name = item.alias;
        if (name.empty()) name = e.kind == ExprKind::Name ? e.path.back() : derivedColumnName(item.sourceText);
        int length = -1;
        if (e.kind == ExprKind::Name)
            for (const SourceItem& source : scope.items)
                for (const ColumnInfo& c : source.columns)
                    if (c.name == e.path.back()) length = c.length;
        add(t.sql, name, t.type, length);
    }
    return out;
}

QueryResult Translator::block(const sql::QueryBlock& b, const std::vector<sql::OrderItem>& orderItems, Scope* parent) {
    Scope scope;
    scope.parent = parent;
    std::vector<const Expr*> conditions;
    conjuncts(b.where.get(), conditions);
    std::vector<RowLimit> limits;
    std::vector<const Expr*> filters;
    for (const Expr* c : conditions) {
        // A condition that bounds ROWNUM becomes a limit, and any other use of ROWNUM is rejected.
        if (auto limit = rowLimit(*c)) limits.push_back(*limit);
        else if (mentionsRownum(*c)) throw OraError::unimplemented("this use of ROWNUM");
        else filters.push_back(c);
    }
    // fromClause may move (+) conditions out of filters. Under CONNECT BY the filters stay and are
    // applied by the outer SELECT, after the hierarchy is built.
    const std::string from = b.connectBy ? connectByFrom(b, scope) : fromClause(b, scope, filters);
    QueryResult result;
    std::string sql = std::string("SELECT ") + (b.distinct ? "DISTINCT " : "") + selectList(b, scope, result.columns);
    sql += " FROM " + from;
    if (!filters.empty()) {
        std::string where;
        for (const Expr* c : filters) where += (where.empty() ? "" : " AND ") + expr(*c, scope).sql;
        sql += " WHERE " + where;
    }
    if (!b.groupBy.empty()) {
        std::string group;
        for (const auto& g : b.groupBy) group += (group.empty() ? "" : ", ") + expr(*g, scope).sql;
        sql += " GROUP BY " + group;
    }
    if (b.having) sql += " HAVING " + expr(*b.having, scope).sql;
    std::string limit;
    for (const RowLimit& l : limits) {
        const std::string bound = expr(*l.bound, scope).sql + (l.minus ? " - 1" : "");
        // Several limits combine through min: ROWNUM <= 10 AND ROWNUM < 5 gives min(10, 5 - 1).
        limit = limit.empty() ? bound : "min(" + limit + ", " + bound + ")";
    }
    // Set only after the select list exists, so ORDER BY can use output names and positions.
    scope.outputColumns = &result.columns;
    if (!orderItems.empty()) {
        if (!limit.empty()) {
            // Oracle numbers rows before it sorts them: take the rows, then order what was taken.
            sql += " LIMIT max(" + limit + ", 0)";
            try {
                // MATERIALIZED: SQLite would otherwise sort before it limits, taking other rows.
                const std::string taken = freshAlias("r");
                sql = "WITH " + taken + " AS MATERIALIZED (" + sql + ") SELECT * FROM " + taken + " ORDER BY " +
                      orderByCompound(orderItems, result.columns);
                limit.clear();
            } catch (const OraError&) {
                throw OraError::unimplemented("ORDER BY an expression outside the select list with ROWNUM");
            }
        } else {
            sql += " " + orderBy(orderItems, scope);
        }
        result.ordered = true;
    }
    if (!limit.empty()) {
        sql += " LIMIT max(" + limit + ", 0)";
        // Marking the result ordered makes an enclosing set operation wrap it in a derived table,
        // so the LIMIT applies to this block alone.
        result.ordered = true;
    }
    result.sql = std::move(sql);
    return result;
}

}  // namespace orx::engine::translate
