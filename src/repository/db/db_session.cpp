/*
 * Wraps one logon to a database behind the Driver seam. The session holds the logon details and
 * mode, asks its driver for a DriverConnection on connect(), and forwards commit, rollback,
 * describing and output calls to that connection. Each forwarding call goes through connection(),
 * which throws ORA-03114 until connect() has succeeded. The connection type is a single atomic
 * value shared by all sessions of the process.
 */
#include "repository/db/db_session.h"

#include "repository/db/db_error.h"
#include "repository/db/engine_driver.h"

#include <atomic>

namespace orx::db {
namespace {

// Starts as Client; it is atomic so threads may read and set it at the same time.
std::atomic<ConnectionType> processConnectionType{ConnectionType::Client};

std::shared_ptr<const Driver> defaultDriver() {
    // Built once on first use and shared by every default-constructed session.
    static const auto driver = std::make_shared<const EngineDriver>();
    return driver;
}

}  // namespace

DbSession::DbSession() : DbSession(defaultDriver()) {}

DbSession::DbSession(std::shared_ptr<const Driver> driver) : driver_(std::move(driver)) {}

DbSession::~DbSession() {
    try {
        disconnect();
    } catch (const DbError&) {
        // A session going away has no one left to tell that its rollback failed.
    }
}

ConnectMode DbSession::connectModeForUser(const QString& user) {
    return user.toUpper() == QLatin1String("SYS") ? ConnectMode::SysDba : ConnectMode::Normal;
}

ConnectionType DbSession::connectionType() {
    return processConnectionType.load();
}

void DbSession::setConnectionType(ConnectionType type) {
    processConnectionType.store(type);
}

void DbSession::connect() {
    if (isConnected()) return;
    connection_ = driver_->connect({logon_.user, logon_.password, logon_.server, mode_});
    if (afterConnect_) afterConnect_(*this);
}

void DbSession::disconnect() {
    if (!isConnected()) return;
    // Moved out before the rollback, so the session counts as disconnected even when the rollback
    // throws.
    const std::unique_ptr<DriverConnection> closing = std::move(connection_);
    closing->rollback();
}

void DbSession::commit() {
    connection().commit();
}

void DbSession::rollback() {
    connection().rollback();
}

QString DbSession::serverVersion() const {
    return connection().serverVersion();
}

std::vector<ProcedureParameter> DbSession::describeProcedure(const QString& name, int overload) {
    return connection().describeProcedure(name, overload);
}

void DbSession::enableOutput(bool on) {
    connection().enableOutput(on);
}

QStringList DbSession::takeOutput() {
    return connection().takeOutput();
}

DriverConnection& DbSession::connection() const {
    if (!connection_) throw DbError(3114, QStringLiteral("not connected to ORACLE"));
    return *connection_;
}

}  // namespace orx::db
