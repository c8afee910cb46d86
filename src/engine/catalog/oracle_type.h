#pragma once

#include "engine/values/value.h"

#include <optional>
#include <string>
#include <string_view>

namespace orx::engine {

// A column type as Oracle declares it. `name` is the base name without its size (NUMBER, VARCHAR2,
// TIMESTAMP, LONG RAW, ...); `length` is the size of character and raw types, `precision` and
// `scale` those of numbers (and the fractional seconds of TIMESTAMP in `scale`).
struct OracleType {
    std::string name;
    std::optional<int> length;
    std::optional<int> precision;
    std::optional<int> scale;

    bool operator==(const OracleType&) const = default;
};

// Reads a declared type such as "NUMBER(10,2)", "varchar2(30 byte)" or "TIMESTAMP(6)";
// an unknown type name raises ORA-00902 invalid datatype.
OracleType parseOracleType(std::string_view text);

// The type as Oracle prints it in DDL: NUMBER(10,2), VARCHAR2(30), DATE.
std::string declaredType(const OracleType& type);

// The SQLite declared type giving the affinity the engine's value form needs: NUMERIC, TEXT, REAL
// (dates as day numbers) or BLOB.
std::string sqliteType(const OracleType& type);

// The value kind the translator types expressions of this column with.
ValueType valueTypeOf(const OracleType& type);

// The data_type, data_length, data_precision and data_scale columns of Oracle's dictionary.
struct DictionaryType {
    std::string dataType;
    int dataLength = 0;
    std::optional<int> dataPrecision;
    std::optional<int> dataScale;
};
DictionaryType dictionaryType(const OracleType& type);

}  // namespace orx::engine
