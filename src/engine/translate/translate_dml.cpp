/*
 * Translates INSERT, UPDATE and DELETE statements, plus standalone queries and expressions, into
 * SQLite SQL text with numbered parameters. Each entry point builds a fresh Translator and looks
 * up the target table through SchemaLookup with the matching Access. It then builds the statement
 * text and passes it to changed, which appends any RETURNING clause through returning and collects
 * the parameters through finish. Values stored into columns pass through storedAs, so text becomes
 * a date or number when the column needs it. The Scope handed to expressions decides what names
 * resolve to: the changed table for SET and WHERE, nothing for VALUES.
 */
#include "engine/translate/translator_impl.h"
#include "engine/values/ora_error.h"
#include "engine/values/text_case.h"

#include <algorithm>

namespace orx::engine::translate {
namespace {

// Compares names exactly, so the name must already be in the case the schema uses; an unknown
// column raises invalid identifier.
const ColumnInfo& findColumn(const TableInfo& table, const std::string& name) {
    for (const ColumnInfo& c : table.columns)
        if (c.name == name) return c;
    throw OraError::invalidIdentifier(name);
}

// Oracle converts a value to the type of the column it is stored in.
std::string storedAs(const Typed& value, const ColumnInfo& column) {
    // Only a text value is converted to a date or number column; for example, '12' stored in a
    // NUMBER column becomes orx_to_number('12'). A date stored in a text column is turned into
    // text, and other pairs pass through unchanged.
    if (column.type == ValueType::Date && value.type == ValueType::Text) return "orx_to_date(" + value.sql + ")";
    if (column.type == ValueType::Text && value.type == ValueType::Date) return asText(value);
    if (column.type == ValueType::Number && value.type == ValueType::Text) return "orx_to_number(" + value.sql + ")";
    return value.sql;
}

// The changed table in scope for WHERE, SET and RETURNING; RETURNING must name columns bare.
SourceItem tableItem(const TableInfo& table, const std::string& alias, bool bare) {
    SourceItem item;
    // The alias falls back to the table's name, so "T.COL" resolves when no alias was given.
    item.alias = alias.empty() ? table.name : alias;
    item.owner = table.owner;
    // An empty sqlAlias makes column resolution emit unqualified names, as RETURNING needs.
    item.sqlAlias = bare ? std::string() : quoteIdentifier(item.alias);
    item.columns = table.columns;
    return item;
}

}  // namespace

// Copies the parameters gathered so far, so it is called after the last expression has been
// translated.
Translation Translator::finish(std::string sql) {
    Translation t;
    t.sql = std::move(sql);
    t.parameters = parameters_;
    return t;
}

Translation Translator::changed(std::string sql, const sql::Returning& r, const TableInfo& table, const std::string& alias) {
    Scope scope;
    // RETURNING sees only the changed table, named bare.
    scope.items.push_back(tableItem(table, alias, true));
    Translation out;
    out.sql = std::move(sql);
    returning(r, scope, out);
    // finish runs after returning, so binds and variables used inside RETURNING expressions are
    // among the parameters.
    Translation t = finish(std::move(out.sql));
    t.columns = std::move(out.columns);
    t.returningInto = std::move(out.returningInto);
    t.returningTypes = std::move(out.returningTypes);
    t.returningColumns = std::move(out.returningColumns);
    t.targetTable = table.sqlName;
    return t;
}

// Does nothing when there is no RETURNING clause. When the counts differ, more values than INTO
// targets gives ORA-00947 and fewer gives ORA-00913.
void Translator::returning(const sql::Returning& r, Scope& scope, Translation& out) {
    if (r.values.empty()) return;
    if (r.values.size() != r.into.size())
        throw OraError(r.values.size() > r.into.size() ? 947 : 913, r.values.size() > r.into.size() ? "not enough values" : "too many values");
    std::string list;
    for (const auto& v : r.values) {
        const Typed t = expr(*v, scope);
        list += (list.empty() ? "" : ", ") + t.sql;
        out.columns.push_back({"", t.type, -1});
        out.returningTypes.push_back(t.type);
        // A plain column reference records its last name part; any other expression records an
        // empty string.
        out.returningColumns.push_back(v->kind == sql::ExprKind::Name ? v->path.back() : std::string());
    }
    // Bind targets are keyed by their upper-cased name. Other targets must resolve through the
    // VariableScope, and without one every non-bind target is reported as not declared.
    for (const auto& target : r.into) {
        if (target->kind == sql::ExprKind::Bind) {
            out.returningInto.push_back(upperCase(target->text));
        } else if (variables_) {
            auto v = variables_->variable(target->path);
            if (!v) throw OraError::notDeclared(target->path.back());
            out.returningInto.push_back(v->key);
        } else {
            throw OraError::notDeclared("");
        }
    }
    // rowid is always added after the returned values: "RETURNING a, b INTO :x, :y" gives
    // "RETURNING a, b, rowid" and three result columns.
    out.columns.push_back({"ROWID", ValueType::Number, -1});
    out.sql += " RETURNING " + list + ", rowid";
}

Translation Translator::insert(const sql::InsertStatement& st) {
    const TableInfo table = schema_.table(st.table, Access::Insert);
    std::vector<const ColumnInfo*> targets;
    // With no column list, every table column is a target, in the table's order.
    if (st.columns.empty()) {
        for (const ColumnInfo& c : table.columns) targets.push_back(&c);
    } else {
        for (const std::string& name : st.columns) targets.push_back(&findColumn(table, name));
    }
    std::string columns;
    for (const ColumnInfo* c : targets) columns += (columns.empty() ? "" : ", ") + quoteIdentifier(c->name);
    std::string sql = "INSERT INTO " + table.sqlName + " (" + columns + ") ";
    Scope none;
    if (st.query) {
        // The query gets no outer scope, and its columns are inserted as they are, without
        // storedAs conversion.
        QueryResult r = query(*st.query, nullptr);
        if (r.columns.size() != targets.size())
            throw OraError(r.columns.size() > targets.size() ? 913 : 947, r.columns.size() > targets.size() ? "too many values" : "not enough values");
        sql += r.sql;
    } else {
        if (st.values.size() != targets.size())
            throw OraError(st.values.size() > targets.size() ? 913 : 947, st.values.size() > targets.size() ? "too many values" : "not enough values");
        std::string values;
        for (std::size_t i = 0; i < st.values.size(); ++i)
            values += (i ? ", " : "") + storedAs(expr(*st.values[i], none), *targets[i]);
        sql += "VALUES (" + values + ")";
    }
    return changed(std::move(sql), st.returning, table, st.alias);
}

Translation Translator::update(const sql::UpdateStatement& st) {
    // Positioned updates raise unimplemented before the table is even looked up.
    if (st.currentOf) throw OraError::unimplemented("WHERE CURRENT OF");
    const TableInfo table = schema_.table(st.table, Access::Update);
    Scope scope;
    // Unlike RETURNING, SET and WHERE qualify columns with the quoted alias, which the "AS" in the
    // emitted text declares.
    scope.items.push_back(tableItem(table, st.alias, false));
    std::string set;
    for (const sql::Assignment& a : st.assignments) {
        set += set.empty() ? "" : ", ";
        // A single column takes its value through storedAs. The multi-column form "(a, b) =
        // (subquery)" is emitted without conversion.
        if (a.columns.size() == 1) {
            const ColumnInfo& c = findColumn(table, a.columns[0]);
            set += quoteIdentifier(c.name) + " = " + storedAs(expr(*a.value, scope), c);
            continue;
        }
        std::string names;
        for (const auto& n : a.columns) names += (names.empty() ? "" : ", ") + quoteIdentifier(findColumn(table, n).name);
        set += "(" + names + ") = " + expr(*a.value, scope).sql;
    }
    std::string sql = "UPDATE " + table.sqlName + " AS " + scope.items[0].sqlAlias + " SET " + set;
    if (st.where) sql += " WHERE " + expr(*st.where, scope).sql;
    return changed(std::move(sql), st.returning, table, st.alias);
}

Translation Translator::remove(const sql::DeleteStatement& st) {
    // Takes the same scope as update, so WHERE resolves against the quoted alias.
    const TableInfo table = schema_.table(st.table, Access::Delete);
    Scope scope;
    scope.items.push_back(tableItem(table, st.alias, false));
    std::string sql = "DELETE FROM " + table.sqlName + " AS " + scope.items[0].sqlAlias;
    if (st.where) sql += " WHERE " + expr(*st.where, scope).sql;
    return changed(std::move(sql), st.returning, table, st.alias);
}

Translation translateQuery(const sql::Query& query, SchemaLookup& schema, const BindTypes& binds, VariableScope* variables) {
    Translator translator(schema, binds, variables);
    // The top-level query has no parent scope; isQuery marks that the result returns rows.
    QueryResult r = translator.query(query, nullptr);
    Translation t = translator.finish(std::move(r.sql));
    t.columns = std::move(r.columns);
    t.isQuery = true;
    return t;
}

Translation translateInsert(const sql::InsertStatement& st, SchemaLookup& schema, const BindTypes& binds, VariableScope* variables) {
    return Translator(schema, binds, variables).insert(st);
}

Translation translateUpdate(const sql::UpdateStatement& st, SchemaLookup& schema, const BindTypes& binds, VariableScope* variables) {
    return Translator(schema, binds, variables).update(st);
}

Translation translateDelete(const sql::DeleteStatement& st, SchemaLookup& schema, const BindTypes& binds, VariableScope* variables) {
    return Translator(schema, binds, variables).remove(st);
}

// Resolves names against one source item with an empty sqlAlias, so column references come out
// bare. Any bind or PL/SQL variable adds a parameter, and a non-empty parameter list raises
// bindsInDdl.
std::string translateColumnExpression(const sql::Expr& e, const std::vector<ColumnInfo>& columns, SchemaLookup& schema) {
    const BindTypes none;
    Translator translator(schema, none, nullptr);
    Scope scope;
    SourceItem table;
    table.columns = columns;
    scope.items.push_back(std::move(table));
    const Typed value = translator.expr(e, scope);
    if (!translator.finish({}).parameters.empty()) throw OraError::bindsInDdl();
    return value.sql;
}

// Wraps the expression as "SELECT expr", with one result column named VALUE carrying the inferred
// type.
Translation translateExpression(const sql::Expr& e, SchemaLookup& schema, const BindTypes& binds, VariableScope* variables) {
    Translator translator(schema, binds, variables);
    Scope none;
    const Typed value = translator.expr(e, none);
    Translation t = translator.finish("SELECT " + value.sql);
    t.columns.push_back({"VALUE", value.type, -1});
    t.isQuery = true;
    return t;
}

}  // namespace orx::engine::translate
