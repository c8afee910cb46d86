#pragma once

#include "engine/sql/ast.h"
#include "engine/translate/schema_lookup.h"

#include <map>
#include <string>
#include <vector>

namespace orx::engine::translate {

// One parameter of the emitted SQL, numbered ?1.. in this order: a bind named in the text
// (key = upper-cased bind name) or a PL/SQL variable (key from the variable scope).
struct Parameter {
    std::string key;
    bool isBind = true;
};

struct ResultColumn {
    std::string name;
    ValueType type = ValueType::Null;
    int length = -1;
};

struct Translation {
    std::string sql;
    std::vector<Parameter> parameters;
    std::vector<ResultColumn> columns;  // query result; for DML with RETURNING: the returned values, then ROWID
    bool isQuery = false;
    std::string targetTable;            // DML: the SQLite name of the changed table
    std::vector<std::string> returningInto;  // parameter keys of the RETURNING ... INTO targets
    std::vector<ValueType> returningTypes;
    std::vector<std::string> returningColumns;  // the table column a RETURNING value is, or ""
};

// Bind types are known when a statement is prepared; they decide how Oracle's type-dependent
// built-ins (to_char, trunc, ||) are emitted.
using BindTypes = std::map<std::string, ValueType>;  // upper-cased bind name -> type

Translation translateQuery(const sql::Query& query, SchemaLookup& schema, const BindTypes& binds,
                           VariableScope* variables = nullptr);
Translation translateInsert(const sql::InsertStatement& st, SchemaLookup& schema, const BindTypes& binds,
                            VariableScope* variables = nullptr);
Translation translateUpdate(const sql::UpdateStatement& st, SchemaLookup& schema, const BindTypes& binds,
                            VariableScope* variables = nullptr);
Translation translateDelete(const sql::DeleteStatement& st, SchemaLookup& schema, const BindTypes& binds,
                            VariableScope* variables = nullptr);
// A lone expression evaluated as "SELECT expr" (PL/SQL assignments and conditions).
Translation translateExpression(const sql::Expr& expr, SchemaLookup& schema, const BindTypes& binds,
                                VariableScope* variables = nullptr);

// An expression over the columns of one table, named bare, as CHECK constraints and DEFAULT
// clauses are stored in the table's definition.
std::string translateColumnExpression(const sql::Expr& expr, const std::vector<ColumnInfo>& columns, SchemaLookup& schema);

// Oracle's name of a select item without alias: the text upper-cased and without blanks, quoted
// parts kept as written.
std::string derivedColumnName(const std::string& sourceText);

}  // namespace orx::engine::translate
