/*
 * Converts a saved profile to and from its one-line text form, "[!]user%password@server", and
 * compares accounts. parse splits at the first "%" and at the first "@" after it, so parts that
 * are missing stay empty.
 */
#include "repository/connection_profile.h"

namespace orx {

QString ConnectionProfile::serialise() const {
    // For example, direct user "u" with password "p" on server "db" gives "!u%p@db".
    return (direct ? QStringLiteral("!") : QString()) + userName + u'%' + password + u'@' + server;
}

ConnectionProfile ConnectionProfile::parse(const QString& text) {
    ConnectionProfile profile;
    QString rest = text;
    if (rest.startsWith(u'!')) {
        profile.direct = true;
        rest.remove(0, 1);
    }
    const qsizetype percent = rest.indexOf(u'%');
    profile.userName = rest.left(percent);  // the whole text when there is no "%"
    if (percent < 0) return profile;
    const qsizetype at = rest.indexOf(u'@', percent + 1);
    // at - percent - 1 is the password's length, and -1 (no "@") takes the rest of the text. For
    // "u%p@db", percent is 1 and at is 3, giving password "p" and server "db".
    profile.password = rest.mid(percent + 1, at < 0 ? -1 : at - percent - 1);
    if (at >= 0) profile.server = rest.mid(at + 1);
    return profile;
}

QString ConnectionProfile::caption() const { return userName + u'@' + server; }

bool ConnectionProfile::sameAccount(const QString& otherUser, const QString& otherServer) const {
    return userName.compare(otherUser, Qt::CaseInsensitive) == 0 &&
           server.compare(otherServer, Qt::CaseInsensitive) == 0;
}

}  // namespace orx
