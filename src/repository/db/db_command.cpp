/*
 * Stores SQL as lines plus a map of binds keyed by bindKey, and turns both into a driver cursor
 * when asked. Every typed setter goes through setBind, so setting a name again, in any case or
 * with ":", replaces the earlier value.
 */
#include "repository/db/db_command.h"

#include "repository/db/db_session.h"

namespace orx::db {

void DbCommand::setSql(const QString& text) {
    // The text is split on "\n" only, so sql() returns it unchanged, and a "\r" stays at the end
    // of its line.
    lines_ = text.split(QLatin1Char('\n'));
}

void DbCommand::setSql(const QStringList& lines) {
    lines_ = lines;
}

void DbCommand::addLine(const QString& line) {
    lines_.append(line);
}

void DbCommand::clearSql() {
    lines_.clear();
}

void DbCommand::setText(const QString& name, const QString& value) {
    setBind(name, {FieldValue::text(value), FieldType::Text});
}

void DbCommand::setNumber(const QString& name, double value) {
    setBind(name, {FieldValue::number(value), FieldType::Number});
}

void DbCommand::setInteger(const QString& name, qint64 value) {
    setBind(name, {FieldValue::integer(value), FieldType::Number});
}

void DbCommand::setDate(const QString& name, const QDate& value) {
    // A date is sent as the date-time at its start of day, so the time part is midnight.
    setBind(name, {FieldValue::dateTime(value.startOfDay()), FieldType::DateTime});
}

void DbCommand::setDateTime(const QString& name, const QDateTime& value) {
    setBind(name, {FieldValue::dateTime(value), FieldType::DateTime});
}

void DbCommand::setBlob(const QString& name, const QByteArray& value) {
    setBind(name, {FieldValue::blob(value), FieldType::Blob});
}

void DbCommand::setClob(const QString& name, const QString& value) {
    setBind(name, {FieldValue::clob(value), FieldType::Clob});
}

void DbCommand::setNull(const QString& name) {
    setBind(name, {FieldValue(), FieldType::Null});
}

void DbCommand::setValue(const QString& name, const FieldValue& value) {
    // The bind type is taken from the value's own type.
    setBind(name, {value, value.type()});
}

void DbCommand::setBind(const QString& name, const BindValue& bind) {
    binds_[bindKey(name)] = bind;
}

QString DbCommand::bindKey(const QString& name) {
    // Only one leading ":" is removed: ":dept" and "Dept" both give "DEPT".
    const QString bare = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
    return bare.toUpper();
}

// Prepares the text afresh on each call. It sets binds for the names the cursor reports, looking
// each up by key and passing a default-constructed BindValue for names that were never set.
std::unique_ptr<DriverCursor> DbCommand::prepareBound(const QString& text) const {
    auto cursor = session_.connection().prepare(text);
    for (const QString& name : cursor->bindNames()) {
        const auto found = binds_.find(bindKey(name));
        cursor->setBind(name, found != binds_.end() ? found->second : BindValue{});
    }
    return cursor;
}

}  // namespace orx::db
