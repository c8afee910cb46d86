#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace orx::engine {

// Oracle's value kinds as the engine carries them. Dates (DATE and TIMESTAMP alike) are day numbers
// since 30 December 1899, the fraction being the time of day, so date arithmetic is plain arithmetic.
// In SQLite storage a date is a REAL; only the type the translator infers tells it from a number.
enum class ValueType { Null, Number, Text, Date, Blob, Clob };

struct Blob {
    std::vector<std::uint8_t> bytes;
    bool operator==(const Blob&) const = default;
};

class Value {
public:
    Value() = default;
    static Value null() { return {}; }
    static Value integer(std::int64_t v) { return Value(ValueType::Number, v); }
    static Value number(double v) { return Value(ValueType::Number, v); }
    // Oracle has no empty string: '' is NULL.
    static Value text(std::string v) { return v.empty() ? Value() : Value(ValueType::Text, std::move(v)); }
    static Value date(double dayNumber) { return Value(ValueType::Date, dayNumber); }
    static Value blob(std::vector<std::uint8_t> bytes) { return Value(ValueType::Blob, Blob{std::move(bytes)}); }
    static Value clob(std::string v) { return Value(ValueType::Clob, std::move(v)); }

    ValueType type() const { return type_; }
    bool isNull() const { return type_ == ValueType::Null; }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(data_); }

    // Conversions as Oracle applies them implicitly; text that is no number raises ORA-01722.
    double asNumber() const;
    std::int64_t asInteger() const;
    // Numbers in Oracle's shortest form, dates as "YYYY-MM-DD HH24:MI:SS" (the engine's own text
    // form; callers that want another format model use the format functions).
    std::string asText() const;
    double asDayNumber() const;
    const std::vector<std::uint8_t>& asBytes() const;

    bool operator==(const Value&) const = default;

private:
    using Data = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;
    Value(ValueType t, Data d) : type_(t), data_(std::move(d)) {}
    ValueType type_ = ValueType::Null;
    Data data_;
};

}  // namespace orx::engine
