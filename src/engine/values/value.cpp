/*
 * Implements the implicit conversions of Value. asNumber, asDayNumber and asBytes reject NULL with
 * a logic error and return the stored value when it already has their kind. For any other kind
 * they raise OraError 932, naming the expected and the actual kind. asNumber and asDayNumber first
 * parse TEXT and CLOB contents. asText never fails: NULL becomes empty text and every other kind
 * is rendered as text.
 */
#include "engine/values/value.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "engine/values/ora_error.h"
#include "engine/values/oracle_date.h"
#include "engine/values/oracle_number.h"

namespace orx::engine {
namespace {

// Text is named CHAR in error messages; the Null case, and any value outside the enum, fall out of
// the switch to "NULL".
const char* typeName(ValueType t) {
    switch (t) {
        case ValueType::Number: return "NUMBER";
        case ValueType::Text: return "CHAR";
        case ValueType::Date: return "DATE";
        case ValueType::Blob: return "BLOB";
        case ValueType::Clob: return "CLOB";
        case ValueType::Null: break;
    }
    return "NULL";
}

[[noreturn]] void inconsistent(const char* expected, ValueType got) {
    throw OraError(932, std::string("inconsistent datatypes: expected ") + expected + " got " + typeName(got));
}

void requireValue(ValueType t) {
    if (t == ValueType::Null) throw std::logic_error("NULL has no value to convert; callers test isNull() first");
}

// Writes two uppercase hex digits per byte, high nibble first: byte 171 gives "AB", and no bytes
// give empty text.
std::string hexText(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 0xF];
    }
    return out;
}

// A cheap shape test, not a validation: at least ten characters, a leading digit and '-' as the
// fifth character.
bool looksIso(const std::string& text) {
    return text.size() >= 10 && text[4] == '-' && std::isdigit(static_cast<unsigned char>(text[0]));
}

// The engine's own "YYYY-MM-DD HH24:MI:SS" (time optional) reads back; other text is taken in
// Oracle's default date format.
double textToDayNumber(const std::string& text) {
    return parseDate(text, looksIso(text) ? std::string_view("YYYY-MM-DD HH24:MI:SS") : kDefaultDateFormat,
                     nowDayNumber());
}

}  // namespace

double Value::asNumber() const {
    requireValue(type_);
    if (type_ == ValueType::Text || type_ == ValueType::Clob) return parseNumber(std::get<std::string>(data_)).asNumber();
    if (type_ != ValueType::Number) inconsistent("NUMBER", type_);
    if (const auto* i = std::get_if<std::int64_t>(&data_)) return static_cast<double>(*i);
    return std::get<double>(data_);
}

std::int64_t Value::asInteger() const {
    // A stored integer returns as is; NULL holds no integer and reaches asNumber, which throws. A
    // double 2.5 becomes 3 and -2.5 becomes -3, since llround rounds halves away from zero.
    if (const auto* i = std::get_if<std::int64_t>(&data_)) return *i;
    // Oracle rounds when a number goes into an integer.
    return static_cast<std::int64_t>(std::llround(asNumber()));
}

std::string Value::asText() const {
    switch (type_) {
        // NULL reads as empty text, the mirror of Value::text turning empty text into NULL.
        case ValueType::Null: return {};
        case ValueType::Text: case ValueType::Clob: return std::get<std::string>(data_);
        case ValueType::Date: return isoDateText(std::get<double>(data_));
        case ValueType::Blob: return hexText(std::get<Blob>(data_).bytes);
        case ValueType::Number: break;
    }
    if (const auto* i = std::get_if<std::int64_t>(&data_)) return numberText(*i);
    return numberText(std::get<double>(data_));
}

double Value::asDayNumber() const {
    requireValue(type_);
    if (type_ == ValueType::Text || type_ == ValueType::Clob) return textToDayNumber(std::get<std::string>(data_));
    if (type_ != ValueType::Date) inconsistent("DATE", type_);
    return std::get<double>(data_);
}

const std::vector<std::uint8_t>& Value::asBytes() const {
    requireValue(type_);
    if (type_ != ValueType::Blob) inconsistent("BINARY", type_);
    return std::get<Blob>(data_).bytes;
}

}  // namespace orx::engine
