#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace orx::db {

enum class FieldType { Null, Number, Text, DateTime, Blob, Clob };

// One value as the layer hands it to callers: a field of a result row, a bind or an output bind.
// Conversions follow what report code expects of a data-access field: a null reads as "", 0 or an
// invalid date; text that is no number raises ORA-01722.
class FieldValue {
public:
    FieldValue() = default;
    // `oracleText` is the server's own text of the number (".5", "1E+20"); without it the text is
    // the shortest form that reads back as the same double.
    static FieldValue number(double value, const QString& oracleText = {});
    static FieldValue integer(qint64 value);
    // Oracle has no empty string: "" is null.
    static FieldValue text(const QString& value);
    static FieldValue dateTime(const QDateTime& value);
    static FieldValue blob(const QByteArray& bytes);
    static FieldValue clob(const QString& value);

    FieldType type() const { return type_; }
    bool isNull() const { return type_ == FieldType::Null; }
    // A number held as a 64-bit integer rather than a double.
    bool isInteger() const { return data_.typeId() == QMetaType::LongLong; }

    // Numbers in Oracle's form, dates as "yyyy-MM-dd HH:mm:ss", BLOBs as their bytes in UTF-8.
    QString asText() const;
    double asNumber() const;
    // Rounds a fractional number to the nearest integer.
    qint64 asInteger() const;
    // Dates as they are, numbers as day numbers, text in the form asText gives dates.
    QDateTime asDateTime() const;
    QByteArray asBytes() const;

    bool operator==(const FieldValue&) const = default;

private:
    FieldValue(FieldType type, QVariant data, QString numberText = {})
        : type_(type), data_(std::move(data)), numberText_(std::move(numberText)) {}

    FieldType type_ = FieldType::Null;
    QVariant data_;
    QString numberText_;
};

}  // namespace orx::db
