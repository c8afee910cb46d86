#pragma once

#include "engine/values/value.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orx::engine::translate {

struct ColumnInfo {
    std::string name;
    ValueType type = ValueType::Null;  // Null: unknown
    int length = -1;                   // VARCHAR2/CHAR length, for display widths
    int precision = -1;
    int scale = -1;
};

struct TableInfo {
    std::string sqlName;  // how SQLite names it, quoted: "OWNER.NAME" or temp."OWNER.NAME"
    std::string owner, name;
    std::vector<ColumnInfo> columns;
};

enum class Access { Select, Insert, Update, Delete };

struct FunctionInfo {
    std::string callKey;  // passed as the first argument of orx_call()
    ValueType returnType = ValueType::Null;
    std::vector<std::string> parameterNames;  // for named arguments; empty when unknown
    // A table function, read with TABLE() in FROM: the type of the collection it returns and the
    // columns of its rows. Empty for a function returning one value.
    std::string collectionType;
    std::vector<ColumnInfo> rowColumns;
};

// What the translator needs to know of the database and of the PL/SQL code around a statement.
class SchemaLookup {
public:
    virtual ~SchemaLookup() = default;
    // A table or view by its [schema.]name, visible and allowed for the access; throws ORA-00942.
    virtual TableInfo table(const std::vector<std::string>& name, Access access) = 0;
    // The SQLite expression of SEQ.NEXTVAL / SEQ.CURRVAL, or nullopt when the path names no sequence.
    virtual std::optional<std::string> sequence(const std::vector<std::string>& path, bool next) = 0;
    // A stored or supplied function callable from SQL with arguments of these types (Null: not
    // known), or nullopt; among overloads taking as many arguments, the one their types agree with.
    virtual std::optional<FunctionInfo> function(const std::vector<std::string>& path, std::span<const ValueType> argTypes) = 0;
};

// PL/SQL variables visible to a statement inside a block. A variable becomes a statement parameter.
struct VariableRef {
    std::string key;  // parameter key, unique within the block's statement
    ValueType type = ValueType::Null;
};

class VariableScope {
public:
    virtual ~VariableScope() = default;
    virtual std::optional<VariableRef> variable(const std::vector<std::string>& path) = 0;
};

}  // namespace orx::engine::translate
