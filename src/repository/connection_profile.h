#pragma once

#include <QString>

namespace orx {

// One saved repository connection, as kept in spprofile.cfg. The text form has no escaping: a user
// name or password holding "%" or "@" does not survive a round trip.
class ConnectionProfile {
public:
    QString userName;
    QString password;  // empty when the password was not saved
    QString server;
    bool direct = false;  // asks for the direct connection type

    QString serialise() const;
    static ConnectionProfile parse(const QString& text);

    // "user@server", the caption of the profile in menus and lists.
    QString caption() const;
    // Same account: user name and server equal without regard to case.
    bool sameAccount(const QString& otherUser, const QString& otherServer) const;

    bool operator==(const ConnectionProfile&) const = default;
};

}  // namespace orx
