#pragma once

#include "repository/db/connect_string.h"
#include "repository/db/driver.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace orx::db {

// How programs reach Oracle: directly or through the Oracle client. One setting for the whole
// process, as the client library allows only one.
enum class ConnectionType { Direct, Client };

// One logon to a database. Used by one statement at a time; callers that share a session between
// threads serialise their statements on it. The password is kept for reconnecting and for the
// connect string, and is never written to any log or output.
class DbSession {
public:
    using AfterConnect = std::function<void(DbSession&)>;

    // A session on the embedded engine at the default instances root.
    DbSession();
    explicit DbSession(std::shared_ptr<const Driver> driver);
    ~DbSession();
    DbSession(const DbSession&) = delete;
    DbSession& operator=(const DbSession&) = delete;

    QString userName() const { return logon_.user; }
    void setUserName(const QString& user) { logon_.user = user; }
    QString password() const { return logon_.password; }
    void setPassword(const QString& password) { logon_.password = password; }
    QString server() const { return logon_.server; }
    void setServer(const QString& server) { logon_.server = server; }
    // "user/password@server".
    QString connectString() const { return logon_.toText(); }
    void setConnectString(const QString& text) { logon_ = ConnectString::parse(text); }

    ConnectMode connectMode() const { return mode_; }
    void setConnectMode(ConnectMode mode) { mode_ = mode; }
    // The programs' rule: SYSDBA for the user SYS, normal for everyone else.
    static ConnectMode connectModeForUser(const QString& user);

    static ConnectionType connectionType();
    static void setConnectionType(ConnectionType type);

    // Logs on and then runs the after-connect handler; a failed logon throws DbError with the
    // server's message. An error of the handler reaches the caller with the session connected.
    // Does nothing when already connected.
    void connect();
    // Ends the logon; uncommitted changes are rolled back.
    void disconnect();
    bool isConnected() const { return connection_ != nullptr; }
    void setAfterConnect(AfterConnect handler) { afterConnect_ = std::move(handler); }

    void commit();
    void rollback();
    QString serverVersion() const;
    std::vector<ProcedureParameter> describeProcedure(const QString& name, int overload);
    void enableOutput(bool on);
    QStringList takeOutput();

    // The open connection for the layer's statements; ORA-03114 when not connected.
    DriverConnection& connection() const;

private:
    std::shared_ptr<const Driver> driver_;
    ConnectString logon_;
    ConnectMode mode_ = ConnectMode::Normal;
    AfterConnect afterConnect_;
    std::unique_ptr<DriverConnection> connection_;
};

}  // namespace orx::db
