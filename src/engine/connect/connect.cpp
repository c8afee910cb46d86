/*
 * Logs a user on: opens the instance's database, authenticates against the catalog, then builds
 * the engine session.
 */
#include "engine/connect/session_start.h"

#include "engine/catalog/instance_store.h"
#include "engine/values/text_case.h"

namespace orx::engine {
namespace {

ConnectMode catalogMode(SessionMode mode) {
    switch (mode) {
    case SessionMode::SysDba: return ConnectMode::SysDba;
    case SessionMode::SysOper: return ConnectMode::SysOper;
    // An out-of-range mode also falls through to Normal.
    case SessionMode::Normal: break;
    }
    return ConnectMode::Normal;
}

}  // namespace

std::unique_ptr<Session> Session::connect(const ConnectRequest& request) {
    const InstanceStore store(request.root.empty() ? InstanceStore::defaultRoot() : request.root);
    ConnectionOptions options;
    // The connection's busy timeout is changed only when the request gives one.
    if (request.busyTimeout) options.busyTimeout = *request.busyTimeout;
    auto connection = store.open(request.connectId, options);
    Catalog catalog(*connection);
    // The user name is upper-cased before lookup, while the password is passed as given.
    const Logon logon = catalog.authenticate(upperCase(request.user), request.password, catalogMode(request.mode));
    connection->setSessionUser(logon.user);
    return openEngineSession(std::move(connection), logon.user, upperCase(request.connectId));
}

}  // namespace orx::engine
