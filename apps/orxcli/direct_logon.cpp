/*
 * Opens a database session straight from a "user/password@server" logon string, with the connect
 * mode chosen from that string's user name.
 */
#include "direct_logon.h"

namespace orx::orxcli {

std::unique_ptr<db::DbSession> logOnDirectly(const QString& logon) {
    auto session = std::make_unique<db::DbSession>();
    session->setConnectString(logon);
    session->setConnectMode(db::DbSession::connectModeForUser(session->userName()));
    session->connect();
    return session;
}

}  // namespace orx::orxcli
