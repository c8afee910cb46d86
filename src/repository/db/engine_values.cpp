/*
 * Converts values and value types between FieldValue and the engine's Value, case by case on the
 * type. The two type enums map one to one, with the engine's Date mapping to DateTime. Each switch
 * ends with a null fallback for a type outside its cases.
 */
#include "repository/db/engine_values.h"

#include "repository/db/day_number.h"

namespace orx::db {

FieldValue fieldValueOf(const engine::Value& value) {
    switch (value.type()) {
    case engine::ValueType::Null: return {};
    case engine::ValueType::Number:
        // Integers stay 64-bit integers, so identifiers beyond a double's exact range keep all
        // their digits.
        if (value.isInteger()) return FieldValue::integer(value.asInteger());
        // The engine's own text is kept as the number's text, so asText shows the server's form,
        // such as ".5".
        return FieldValue::number(value.asNumber(), QString::fromStdString(value.asText()));
    case engine::ValueType::Text: return FieldValue::text(QString::fromStdString(value.asText()));
    // Dates cross as day numbers in both directions.
    case engine::ValueType::Date: return FieldValue::dateTime(dateTimeOfDayNumber(value.asDayNumber()));
    case engine::ValueType::Blob: {
        const auto& bytes = value.asBytes();
        // The bytes are copied into a QByteArray of the same size.
        return FieldValue::blob(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                           static_cast<qsizetype>(bytes.size())));
    }
    case engine::ValueType::Clob: return FieldValue::clob(QString::fromStdString(value.asText()));
    }
    return {};
}

engine::Value engineValueOf(const FieldValue& value) {
    switch (value.type()) {
    case FieldType::Null: return engine::Value::null();
    case FieldType::Number:
        // Mirrors fieldValueOf: an integer FieldValue goes to the engine as an integer, and any
        // other number goes as a double without its text.
        if (value.isInteger()) return engine::Value::integer(value.asInteger());
        return engine::Value::number(value.asNumber());
    case FieldType::Text: return engine::Value::text(value.asText().toStdString());
    case FieldType::DateTime: return engine::Value::date(dayNumberOf(value.asDateTime()));
    case FieldType::Blob: {
        const QByteArray bytes = value.asBytes();
        // Copies the bytes into a new vector of unsigned bytes.
        return engine::Value::blob(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    case FieldType::Clob: return engine::Value::clob(value.asText().toStdString());
    }
    return engine::Value::null();
}

FieldType fieldTypeOf(engine::ValueType type) {
    switch (type) {
    case engine::ValueType::Null: return FieldType::Null;
    case engine::ValueType::Number: return FieldType::Number;
    case engine::ValueType::Text: return FieldType::Text;
    case engine::ValueType::Date: return FieldType::DateTime;
    case engine::ValueType::Blob: return FieldType::Blob;
    case engine::ValueType::Clob: return FieldType::Clob;
    }
    return FieldType::Null;
}

engine::ValueType engineTypeOf(FieldType type) {
    switch (type) {
    case FieldType::Null: return engine::ValueType::Null;
    case FieldType::Number: return engine::ValueType::Number;
    case FieldType::Text: return engine::ValueType::Text;
    case FieldType::DateTime: return engine::ValueType::Date;
    case FieldType::Blob: return engine::ValueType::Blob;
    case FieldType::Clob: return engine::ValueType::Clob;
    }
    return engine::ValueType::Null;
}

}  // namespace orx::db
