#pragma once

#include "repository/db/field_value.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace orx::db {

// The seam between the session layer and a database client: the embedded engine is one driver,
// a client for real Oracle servers can be another. Every call may throw DbError.

enum class ConnectMode { Normal, SysDba, SysOper };
enum class BindDirection { In, Out, InOut };

struct LoginRequest {
    QString user;
    QString password;
    QString server;
    ConnectMode mode = ConnectMode::Normal;
};

struct BindValue {
    FieldValue value;
    // How the server should type the bind; Null lets the value decide. Output LOB binds carry in
    // `value` the content the server stores into the LOB the statement returns.
    FieldType type = FieldType::Null;
    BindDirection direction = BindDirection::In;
};

struct ColumnInfo {
    QString name;
    FieldType type = FieldType::Null;
    int displayWidth = 0;
};

struct ProcedureParameter {
    QString name;
    FieldType type = FieldType::Number;  // Number or Text
    BindDirection direction = BindDirection::In;
    bool hasDefault = false;
};

class DriverCursor {
public:
    virtual ~DriverCursor() = default;
    // The bind names the text uses, upper-cased, in order of first appearance.
    virtual QStringList bindNames() const = 0;
    virtual void setBind(const QString& name, const BindValue& bind) = 0;
    // The result columns of a query without running it; empty for other statements.
    virtual std::vector<ColumnInfo> describe() = 0;
    virtual void execute() = 0;
    virtual bool isQuery() const = 0;
    virtual std::vector<ColumnInfo> columns() const = 0;
    virtual bool next() = 0;
    virtual FieldValue value(int column) const = 0;
    virtual FieldValue bindValue(const QString& name) const = 0;
    virtual qint64 rowsAffected() const = 0;
};

class DriverConnection {
public:
    virtual ~DriverConnection() = default;
    virtual std::unique_ptr<DriverCursor> prepare(const QString& sql) = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual QString serverVersion() const = 0;
    virtual std::vector<ProcedureParameter> describeProcedure(const QString& name, int overload) = 0;
    // dbms_output lines written since the last take, once enabled.
    virtual void enableOutput(bool on) = 0;
    virtual QStringList takeOutput() = 0;
};

class Driver {
public:
    virtual ~Driver() = default;
    virtual std::unique_ptr<DriverConnection> connect(const LoginRequest& request) const = 0;
};

}  // namespace orx::db
