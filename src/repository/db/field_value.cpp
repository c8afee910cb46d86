/*
 * Implements FieldValue's factories and conversions. Each factory fixes the type and the QVariant
 * payload, and each as-method switches on that type, falling back to parsing asText() for text,
 * CLOB and BLOB values.
 */
#include "repository/db/field_value.h"

#include "repository/db/day_number.h"
#include "repository/db/db_error.h"

#include <QLocale>

#include <cmath>

namespace orx::db {
namespace {

const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

double numberOfText(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok) throw DbError(1722, QStringLiteral("invalid number"));
    return value;
}

QString shortestNumberText(const QVariant& data) {
    if (data.typeId() == QMetaType::LongLong) return QString::number(data.toLongLong());
    // Produces the shortest text that reads back as the same double, so 0.1 gives "0.1".
    return QString::number(data.toDouble(), 'g', QLocale::FloatingPointShortest);
}

}  // namespace

FieldValue FieldValue::number(double value, const QString& oracleText) {
    return FieldValue(FieldType::Number, value, oracleText);
}

FieldValue FieldValue::integer(qint64 value) {
    return FieldValue(FieldType::Number, QVariant::fromValue(value));
}

FieldValue FieldValue::text(const QString& value) {
    if (value.isEmpty()) return {};
    return FieldValue(FieldType::Text, value);
}

FieldValue FieldValue::dateTime(const QDateTime& value) {
    // An invalid date also becomes null.
    if (!value.isValid()) return {};
    return FieldValue(FieldType::DateTime, value);
}

FieldValue FieldValue::blob(const QByteArray& bytes) {
    return FieldValue(FieldType::Blob, bytes);
}

FieldValue FieldValue::clob(const QString& value) {
    return FieldValue(FieldType::Clob, value);
}

QString FieldValue::asText() const {
    switch (type_) {
    case FieldType::Null: return {};
    // Uses the server's text when the number carries one, otherwise computes it, so integer 42
    // gives "42".
    case FieldType::Number: return numberText_.isEmpty() ? shortestNumberText(data_) : numberText_;
    case FieldType::DateTime: return data_.toDateTime().toString(kDateTimeFormat);
    case FieldType::Blob: return QString::fromUtf8(data_.toByteArray());
    case FieldType::Text:
    case FieldType::Clob: return data_.toString();
    }
    return {};
}

double FieldValue::asNumber() const {
    switch (type_) {
    case FieldType::Null: return 0;
    case FieldType::Number: return data_.toDouble();
    // A date reads as its day number, just as asDateTime reads a number back as a date.
    case FieldType::DateTime: return dayNumberOf(data_.toDateTime());
    // Text, CLOB and BLOB values parse their text, so non-numeric content throws ORA-01722.
    default: return numberOfText(asText());
    }
}

qint64 FieldValue::asInteger() const {
    if (isInteger()) return data_.toLongLong();
    // std::llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::llround(asNumber());
}

QDateTime FieldValue::asDateTime() const {
    switch (type_) {
    case FieldType::Null: return {};
    case FieldType::DateTime: return data_.toDateTime();
    case FieldType::Number: return dateTimeOfDayNumber(data_.toDouble());
    // Text that does not match the format gives an invalid QDateTime.
    default: return QDateTime::fromString(asText().trimmed(), kDateTimeFormat);
    }
}

QByteArray FieldValue::asBytes() const {
    if (type_ == FieldType::Blob) return data_.toByteArray();
    return asText().toUtf8();
}

}  // namespace orx::db
