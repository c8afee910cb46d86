/*
 * Tests how declared column type texts are parsed into OracleType and what is derived from it. The
 * derived values are the normalized declared text, the SQLite affinity, the dictionary type,
 * length, precision and scale, and the value kind. An unknown type name throws an OraError with
 * code 902.
 */
#include "engine/catalog/oracle_type.h"
#include "engine/values/ora_error.h"

#include <gtest/gtest.h>

namespace orx::engine {
namespace {

TEST(OracleTypeTest, DeclaredTypesMapToAffinityAndDictionaryColumns) {
    // One row per type text. The declared form is upper-cased, its spacing is normalized and
    // omitted defaults are filled in, so CHAR becomes CHAR(1) and TIMESTAMP becomes TIMESTAMP(6).
    // Timestamps report their fractional digits as scale, INTEGER has scale 0 with no precision,
    // and varchar2(30 byte) drops BYTE but keeps length 30.
    const struct {
        const char* text;
        const char* declared;
        const char* affinity;
        const char* dataType;
        int dataLength;
        std::optional<int> precision;
        std::optional<int> scale;
    } cases[] = {
        {"number(10, 2)", "NUMBER(10,2)", "NUMERIC", "NUMBER", 22, 10, 2},
        {"NUMBER", "NUMBER", "NUMERIC", "NUMBER", 22, std::nullopt, std::nullopt},
        {"INTEGER", "INTEGER", "NUMERIC", "NUMBER", 22, std::nullopt, 0},
        {"varchar2(30 byte)", "VARCHAR2(30)", "TEXT", "VARCHAR2", 30, std::nullopt, std::nullopt},
        {"CHAR", "CHAR(1)", "TEXT", "CHAR", 1, std::nullopt, std::nullopt},
        {"DATE", "DATE", "REAL", "DATE", 7, std::nullopt, std::nullopt},
        {"TIMESTAMP", "TIMESTAMP(6)", "REAL", "TIMESTAMP(6)", 11, std::nullopt, 6},
        {"timestamp(3) with time zone", "TIMESTAMP(3) WITH TIME ZONE", "REAL", "TIMESTAMP(3) WITH TIME ZONE", 13, std::nullopt, 3},
        {"CLOB", "CLOB", "TEXT", "CLOB", 4000, std::nullopt, std::nullopt},
        {"LONG RAW", "LONG RAW", "BLOB", "LONG RAW", 0, std::nullopt, std::nullopt},
        {"RAW(16)", "RAW(16)", "BLOB", "RAW", 16, std::nullopt, std::nullopt},
        {"FLOAT", "FLOAT", "NUMERIC", "FLOAT", 22, 126, std::nullopt},
    };
    for (const auto& c : cases) {
        const OracleType type = parseOracleType(c.text);
        EXPECT_EQ(declaredType(type), c.declared) << c.text;
        EXPECT_EQ(sqliteType(type), c.affinity) << c.text;
        const DictionaryType dictionary = dictionaryType(type);
        EXPECT_EQ(dictionary.dataType, c.dataType) << c.text;
        EXPECT_EQ(dictionary.dataLength, c.dataLength) << c.text;
        EXPECT_EQ(dictionary.dataPrecision, c.precision) << c.text;
        EXPECT_EQ(dictionary.dataScale, c.scale) << c.text;
    }
}

TEST(OracleTypeTest, ValueKindsAndUnknownTypes) {
    EXPECT_EQ(valueTypeOf(parseOracleType("DATE")), ValueType::Date);
    EXPECT_EQ(valueTypeOf(parseOracleType("CLOB")), ValueType::Clob);
    EXPECT_EQ(valueTypeOf(parseOracleType("VARCHAR2(5)")), ValueType::Text);
    EXPECT_EQ(valueTypeOf(parseOracleType("BLOB")), ValueType::Blob);
    EXPECT_EQ(valueTypeOf(parseOracleType("NUMBER(3)")), ValueType::Number);
    try {
        // Parsing throws before FAIL() is reached; the OraError is caught and its code checked.
        parseOracleType("VARCHAR3(3)");
        FAIL();
    } catch (const OraError& error) {
        EXPECT_EQ(error.code(), 902);
    }
}

}  // namespace
}  // namespace orx::engine
