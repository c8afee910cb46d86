/*
 * Parses Oracle column type text into an OracleType, a name plus optional length, precision and
 * scale. It then derives four things from it: the declared text, the SQLite affinity, the engine's
 * ValueType, and the data_type, length, precision and scale shown by dictionary views. Every
 * mapping finds the name in knownTypes, so an unknown name raises invalidDatatype. Parsing
 * normalises case and blanks first, so "timestamp ( 3 )  with time zone" and "TIMESTAMP(3) WITH
 * TIME ZONE" give the same type.
 */
#include "engine/catalog/oracle_type.h"

#include "engine/values/ora_error.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>

namespace orx::engine {
namespace {

// How the size in parentheses is read.
enum class SizeKind { None, Length, PrecisionScale, FractionalSeconds };

// A dataLength of 0 means data_length is taken from the declared length, as for VARCHAR2 or RAW.
struct TypeTraits {
    std::string_view name;
    SizeKind size;
    ValueType value;
    std::string_view affinity;
    std::string_view dictionaryName;  // the name Oracle's dictionary shows
    int dataLength;                   // data_length when it does not follow the declared length
};

constexpr std::array knownTypes{
    TypeTraits{"NUMBER", SizeKind::PrecisionScale, ValueType::Number, "NUMERIC", "NUMBER", 22},
    TypeTraits{"INTEGER", SizeKind::None, ValueType::Number, "NUMERIC", "NUMBER", 22},
    TypeTraits{"INT", SizeKind::None, ValueType::Number, "NUMERIC", "NUMBER", 22},
    TypeTraits{"SMALLINT", SizeKind::None, ValueType::Number, "NUMERIC", "NUMBER", 22},
    TypeTraits{"DECIMAL", SizeKind::PrecisionScale, ValueType::Number, "NUMERIC", "NUMBER", 22},
    TypeTraits{"NUMERIC", SizeKind::PrecisionScale, ValueType::Number, "NUMERIC", "NUMBER", 22},
    TypeTraits{"FLOAT", SizeKind::PrecisionScale, ValueType::Number, "NUMERIC", "FLOAT", 22},
    TypeTraits{"REAL", SizeKind::None, ValueType::Number, "NUMERIC", "FLOAT", 22},
    TypeTraits{"DOUBLE PRECISION", SizeKind::None, ValueType::Number, "NUMERIC", "FLOAT", 22},
    TypeTraits{"BINARY_FLOAT", SizeKind::None, ValueType::Number, "NUMERIC", "BINARY_FLOAT", 4},
    TypeTraits{"BINARY_DOUBLE", SizeKind::None, ValueType::Number, "NUMERIC", "BINARY_DOUBLE", 8},
    TypeTraits{"VARCHAR2", SizeKind::Length, ValueType::Text, "TEXT", "VARCHAR2", 0},
    TypeTraits{"VARCHAR", SizeKind::Length, ValueType::Text, "TEXT", "VARCHAR2", 0},
    TypeTraits{"NVARCHAR2", SizeKind::Length, ValueType::Text, "TEXT", "NVARCHAR2", 0},
    TypeTraits{"CHAR", SizeKind::Length, ValueType::Text, "TEXT", "CHAR", 0},
    TypeTraits{"NCHAR", SizeKind::Length, ValueType::Text, "TEXT", "NCHAR", 0},
    TypeTraits{"LONG", SizeKind::None, ValueType::Text, "TEXT", "LONG", 0},
    TypeTraits{"ROWID", SizeKind::None, ValueType::Text, "TEXT", "ROWID", 10},
    TypeTraits{"UROWID", SizeKind::Length, ValueType::Text, "TEXT", "UROWID", 4000},
    TypeTraits{"CLOB", SizeKind::None, ValueType::Clob, "TEXT", "CLOB", 4000},
    TypeTraits{"NCLOB", SizeKind::None, ValueType::Clob, "TEXT", "NCLOB", 4000},
    TypeTraits{"DATE", SizeKind::None, ValueType::Date, "REAL", "DATE", 7},
    TypeTraits{"TIMESTAMP", SizeKind::FractionalSeconds, ValueType::Date, "REAL", "TIMESTAMP", 11},
    TypeTraits{"TIMESTAMP WITH TIME ZONE", SizeKind::FractionalSeconds, ValueType::Date, "REAL", "TIMESTAMP", 13},
    TypeTraits{"TIMESTAMP WITH LOCAL TIME ZONE", SizeKind::FractionalSeconds, ValueType::Date, "REAL", "TIMESTAMP", 11},
    TypeTraits{"BLOB", SizeKind::None, ValueType::Blob, "BLOB", "BLOB", 4000},
    TypeTraits{"RAW", SizeKind::Length, ValueType::Blob, "BLOB", "RAW", 0},
    TypeTraits{"LONG RAW", SizeKind::None, ValueType::Blob, "BLOB", "LONG RAW", 0},
    TypeTraits{"BFILE", SizeKind::None, ValueType::Blob, "BLOB", "BFILE", 530},
};

// An exact match against the normalised upper-case name, so multi-word names need single spaces.
const TypeTraits& traitsOf(std::string_view name) {
    const auto found = std::find_if(knownTypes.begin(), knownTypes.end(), [&](const TypeTraits& t) { return t.name == name; });
    if (found == knownTypes.end()) throw OraError::invalidDatatype();
    return *found;
}

// Upper case with runs of blanks made one space and no blanks at the ends.
std::string normalised(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// "30 BYTE" -> 30, "*" -> nullopt: the size qualifiers Oracle allows carry no meaning here.
std::optional<int> sizeNumber(const std::string& item) {
    std::istringstream in(item);
    int number = 0;
    // >> skips leading blanks and reads the first integer: " 30 CHAR" gives 30, while "*" or ""
    // fail and give nullopt.
    if (in >> number) return number;
    return std::nullopt;
}

// Splits at the first comma: "10,2" gives 10 and 2, and "*,2" gives nullopt and 2. Sizes on a type
// with SizeKind::None, such as DATE(3), are rejected as a missing right parenthesis.
void applySizes(OracleType& type, SizeKind kind, const std::string& sizes) {
    std::optional<int> first, second;
    if (const auto comma = sizes.find(','); comma == std::string::npos) {
        first = sizeNumber(sizes);
    } else {
        first = sizeNumber(sizes.substr(0, comma));
        second = sizeNumber(sizes.substr(comma + 1));
    }
    switch (kind) {
        case SizeKind::Length: type.length = first; break;
        case SizeKind::PrecisionScale: type.precision = first; type.scale = second; break;
        case SizeKind::FractionalSeconds: type.scale = first; break;
        case SizeKind::None: throw OraError::missingRightParenthesis();
    }
}

}  // namespace

OracleType parseOracleType(std::string_view text) {
    const std::string upper = normalised(text);
    const auto open = upper.find('(');
    OracleType type;
    std::string sizes;
    if (open == std::string::npos) {
        type.name = upper;
    } else {
        const auto close = upper.find(')', open);
        if (close == std::string::npos) throw OraError::missingRightParenthesis();
        sizes = upper.substr(open + 1, close - open - 1);
        // Rejoins the text on both sides of the parentheses: "TIMESTAMP(3) WITH TIME ZONE" gives
        // sizes "3" and name "TIMESTAMP WITH TIME ZONE".
        type.name = normalised(upper.substr(0, open) + " " + upper.substr(close + 1));
    }
    const TypeTraits& traits = traitsOf(type.name);
    // Empty parentheses leave every size unset, so "NUMBER()" reads as plain NUMBER.
    if (!sizes.empty()) applySizes(type, traits.size, sizes);
    // The defaults are 6 fractional digits for timestamps and length 1 for CHAR and NCHAR.
    if (traits.size == SizeKind::FractionalSeconds && !type.scale) type.scale = 6;
    if ((type.name == "CHAR" || type.name == "NCHAR") && !type.length) type.length = 1;
    return type;
}

// Checks length, then precision with optional scale, then a timestamp's fraction, then a bare
// scale. NUMBER with only scale 2 comes out as "NUMBER(*,2)", which parseOracleType reads back to
// the same fields.
std::string declaredType(const OracleType& type) {
    std::string sizes;
    if (type.length) {
        sizes = std::to_string(*type.length);
    } else if (type.precision) {
        sizes = std::to_string(*type.precision) + (type.scale ? "," + std::to_string(*type.scale) : "");
    } else if (type.scale && type.name.starts_with("TIMESTAMP")) {
        sizes = std::to_string(*type.scale);
    } else if (type.scale) {
        sizes = "*," + std::to_string(*type.scale);
    }
    if (sizes.empty()) return type.name;
    // The size follows the first word: TIMESTAMP(6) WITH TIME ZONE.
    const auto space = type.name.starts_with("TIMESTAMP") ? type.name.find(' ') : std::string::npos;
    if (space == std::string::npos) return type.name + "(" + sizes + ")";
    return type.name.substr(0, space) + "(" + sizes + ")" + type.name.substr(space);
}

std::string sqliteType(const OracleType& type) { return std::string(traitsOf(type.name).affinity); }

ValueType valueTypeOf(const OracleType& type) { return traitsOf(type.name).value; }

DictionaryType dictionaryType(const OracleType& type) {
    const TypeTraits& traits = traitsOf(type.name);
    DictionaryType out;
    out.dataType = traits.dictionaryName;
    // VARCHAR2(30) gives 30, while NUMBER(10,2) gives the fixed 22.
    out.dataLength = traits.dataLength != 0 ? traits.dataLength : type.length.value_or(0);
    if (traits.size == SizeKind::FractionalSeconds) {
        // For timestamps, data_type is the full declared text, such as "TIMESTAMP(6) WITH LOCAL
        // TIME ZONE", and data_scale is the fraction.
        out.dataType = declaredType(type);
        out.dataScale = type.scale;
    } else if (traits.dictionaryName == "NUMBER") {
        // INTEGER shows no precision and scale 0. DECIMAL with no precision shows 38 and scale 0.
        // NUMBER(10) shows precision 10 and no scale.
        const bool integerAlias = traits.size == SizeKind::None;
        const bool ansiDecimal = type.name == "DECIMAL" || type.name == "NUMERIC";
        out.dataPrecision = ansiDecimal ? type.precision.value_or(38) : type.precision;
        out.dataScale = integerAlias || ansiDecimal ? type.scale.value_or(0) : type.scale;
    } else if (traits.dictionaryName == "FLOAT") {
        // FLOAT and DOUBLE PRECISION default to precision 126 and REAL to 63; FLOAT(10) keeps 10.
        out.dataPrecision = type.precision.value_or(type.name == "REAL" ? 63 : 126);
    }
    return out;
}

}  // namespace orx::engine
