#pragma once

#include "engine/translate/translator.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orx::engine::translate {

// An emitted SQL fragment with the Oracle type of its value.
struct Typed {
    std::string sql;
    ValueType type = ValueType::Null;
};

// One FROM item visible to the expressions of a query block.
struct SourceItem {
    std::string alias;     // Oracle name used to qualify columns (alias, or the table name)
    std::string owner;     // for SCHEMA.TABLE.COLUMN references to an unaliased table
    std::string sqlAlias;  // quoted alias in the emitted SQL
    std::vector<ColumnInfo> columns;
};

struct Scope {
    std::vector<SourceItem> items;
    Scope* parent = nullptr;
    std::string levelSql;   // LEVEL inside CONNECT BY queries
    std::string priorAlias; // CONNECT BY: the sqlAlias PRIOR refers to
    bool inConnectBy = false;
    const std::vector<ResultColumn>* outputColumns = nullptr;  // ORDER BY may name select aliases
};

struct QueryResult {
    std::string sql;
    std::vector<ResultColumn> columns;
    bool compound = false;  // a set operation
    bool ordered = false;   // ORDER BY, LIMIT or WITH: SQLite takes it in a compound only as a derived table
};

class Translator {
public:
    Translator(SchemaLookup& schema, const BindTypes& binds, VariableScope* variables)
        : schema_(schema), binds_(binds), variables_(variables) {}

    // queries (translate_query.cpp)
    QueryResult query(const sql::Query& q, Scope* parent);
    QueryResult block(const sql::QueryBlock& b, const std::vector<sql::OrderItem>& orderBy, Scope* parent);
    std::string fromItem(const sql::TableRef& ref, Scope& scope);
    // TABLE(pkg.function(args)): the rows of a supplied table function under its columns' names.
    std::string tableFunction(const sql::TableRef& ref, Scope& scope);
    std::string fromClause(const sql::QueryBlock& b, Scope& scope, std::vector<const sql::Expr*>& conditions);
    std::string connectByFrom(const sql::QueryBlock& b, Scope& scope);
    std::string selectList(const sql::QueryBlock& b, Scope& scope, std::vector<ResultColumn>& columns);
    std::string orderBy(const std::vector<sql::OrderItem>& items, Scope& scope);
    std::string orderByCompound(const std::vector<sql::OrderItem>& items, const std::vector<ResultColumn>& columns);

    // expressions (translate_expr.cpp)
    Typed expr(const sql::Expr& e, Scope& scope);
    Typed name(const sql::Expr& e, Scope& scope);
    Typed binary(const sql::Expr& e, Scope& scope);
    Typed chain(const sql::Expr& e, Scope& scope);  // translate_chain.cpp
    Typed call(const sql::Expr& e, Scope& scope);
    Typed caseExpr(const sql::Expr& e, Scope& scope);
    Typed subquery(const sql::Query& q, Scope& scope);
    Typed bind(const std::string& name);
    std::string parameter(const std::string& key, bool isBind);
    std::optional<Typed> column(const std::vector<std::string>& path, Scope& scope);
    std::string window(const sql::WindowSpec& w, Scope& scope);

    // built-in functions (translate_functions.cpp)
    std::optional<Typed> builtIn(const std::string& fn, const sql::Expr& e, std::vector<Typed>& args, Scope& scope);

    // DML (translate_dml.cpp)
    Translation insert(const sql::InsertStatement& st);
    Translation update(const sql::UpdateStatement& st);
    Translation remove(const sql::DeleteStatement& st);
    void returning(const sql::Returning& r, Scope& scope, Translation& out);
    Translation changed(std::string sql, const sql::Returning& r, const TableInfo& table, const std::string& alias);

    Translation finish(std::string sql);

    SchemaLookup& schema() { return schema_; }

private:
    SchemaLookup& schema_;
    const BindTypes& binds_;
    VariableScope* variables_;
    std::vector<Parameter> parameters_;
    // common table expressions in force, innermost last
    std::vector<std::pair<std::string, std::vector<ColumnInfo>>> ctes_;
    std::map<std::string, int> parameterIndex_;
    int derivedCount_ = 0;
    // Expressions and queries being translated, one inside the other (NestingGuard). SQLite itself
    // refuses expressions deeper than 1000.
    static constexpr int maxNesting = 1000;
    int depth_ = 0;

public:
    std::string freshAlias(const char* prefix) { return "\"$" + std::string(prefix) + std::to_string(++derivedCount_) + "\""; }
};

// helpers shared by the translation files
std::string quoteIdentifier(const std::string& name);
std::string quoteString(const std::string& text);
// Oracle's implicit conversions where two operands meet in a comparison.
void coerceForComparison(Typed& a, Typed& b);
// A value as text, the way Oracle converts it implicitly (dates by the default format).
std::string asText(const Typed& t);
bool isNumberType(ValueType t);
// Two translated operands joined by a binary operator, with Oracle's result type.
Typed combine(const std::string& op, Typed a, Typed b);

}  // namespace orx::engine::translate
