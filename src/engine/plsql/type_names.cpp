/*
 * Maps the names of built-in PL/SQL types onto the engine's value categories through one static
 * table built on first use. knownValueType reports a name outside the table as nullopt, and
 * valueTypeOfName turns that miss into a not-declared error.
 */
#include "engine/plsql/type_names.h"

#include "engine/values/ora_error.h"

#include <map>

namespace orx::engine::plsql {

std::optional<ValueType> knownValueType(const std::string& name) {
    // Lookup is an exact, case-sensitive map search, so "number" misses where "NUMBER" hits; "LONG
    // RAW" is a single key with its space. BOOLEAN is held as a Number, and ROWID and UROWID as
    // Text.
    static const std::map<std::string, ValueType> types = {
        {"NUMBER", ValueType::Number},      {"INTEGER", ValueType::Number},     {"INT", ValueType::Number},
        {"PLS_INTEGER", ValueType::Number}, {"BINARY_INTEGER", ValueType::Number}, {"NATURAL", ValueType::Number},
        {"POSITIVE", ValueType::Number},    {"NATURALN", ValueType::Number},    {"POSITIVEN", ValueType::Number},
        {"SIMPLE_INTEGER", ValueType::Number}, {"FLOAT", ValueType::Number},    {"REAL", ValueType::Number},
        {"DECIMAL", ValueType::Number},     {"NUMERIC", ValueType::Number},     {"BINARY_DOUBLE", ValueType::Number},
        {"BINARY_FLOAT", ValueType::Number}, {"SMALLINT", ValueType::Number},   {"BOOLEAN", ValueType::Number},
        {"VARCHAR2", ValueType::Text},      {"VARCHAR", ValueType::Text},       {"CHAR", ValueType::Text},
        {"NCHAR", ValueType::Text},         {"NVARCHAR2", ValueType::Text},     {"STRING", ValueType::Text},
        {"LONG", ValueType::Text},          {"RAW", ValueType::Blob},           {"LONG RAW", ValueType::Blob},
        {"ROWID", ValueType::Text},         {"UROWID", ValueType::Text},        {"DATE", ValueType::Date},
        {"TIMESTAMP", ValueType::Date},     {"CLOB", ValueType::Clob},          {"NCLOB", ValueType::Clob},
        {"BLOB", ValueType::Blob},          {"BFILE", ValueType::Blob}};
    const auto found = types.find(name);
    if (found == types.end()) return std::nullopt;
    return found->second;
}

ValueType valueTypeOfName(const std::string& name) {
    if (const auto type = knownValueType(name)) return *type;
    // A name outside the table, such as a misspelt "NUMBR" or a user-defined type, ends here with
    // the not-declared error for that name.
    throw OraError::notDeclared(name);
}

}  // namespace orx::engine::plsql
