#pragma once

#include "repository/db/driver.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace orx::db {

class DbSession;

// What queries and statements share: SQL text kept as lines and binds set by name. Bind names
// are matched without regard to case and with or without the leading ":". A bind the text names
// but nobody set goes to the server as NULL; a bind the text does not name is not sent.
class DbCommand {
public:
    explicit DbCommand(DbSession& session) : session_(session) {}
    virtual ~DbCommand() = default;
    DbCommand(const DbCommand&) = delete;
    DbCommand& operator=(const DbCommand&) = delete;

    void setSql(const QString& text);
    void setSql(const QStringList& lines);
    void addLine(const QString& line);
    void clearSql();
    // The lines joined by newlines.
    QString sql() const { return lines_.join(QLatin1Char('\n')); }

    void setText(const QString& name, const QString& value);
    void setNumber(const QString& name, double value);
    void setInteger(const QString& name, qint64 value);
    void setDate(const QString& name, const QDate& value);
    void setDateTime(const QString& name, const QDateTime& value);
    void setBlob(const QString& name, const QByteArray& value);
    void setClob(const QString& name, const QString& value);
    void setNull(const QString& name);
    void setValue(const QString& name, const FieldValue& value);
    void clearBinds() { binds_.clear(); }

protected:
    DbSession& session() const { return session_; }
    void setBind(const QString& name, const BindValue& bind);
    // A cursor on `text` with every bind it names applied.
    std::unique_ptr<DriverCursor> prepareBound(const QString& text) const;
    static QString bindKey(const QString& name);
    const std::map<QString, BindValue>& binds() const { return binds_; }

private:
    DbSession& session_;
    QStringList lines_;
    std::map<QString, BindValue> binds_;  // by upper-cased name without ":"
};

}  // namespace orx::db
