/*
 * Splits a logon text into user, password and server, and joins them back. toText always writes
 * both separators, so a parsed "scott" comes back as "scott/@".
 */
#include "repository/db/connect_string.h"

namespace orx::db {

ConnectString ConnectString::parse(const QString& text) {
    ConnectString result;
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    const qsizetype at = text.indexOf(QLatin1Char('@'), slash < 0 ? 0 : slash + 1);
    // With no "/", the "@" is searched from the start: "scott@db" gives user "scott", an empty
    // password and server "db".
    const qsizetype userEnd = slash >= 0 ? slash : (at >= 0 ? at : text.size());
    result.user = text.left(userEnd);
    if (slash >= 0) result.password = text.mid(slash + 1, (at >= 0 ? at : text.size()) - slash - 1);
    if (at >= 0) result.server = text.mid(at + 1);
    return result;
}

QString ConnectString::toText() const {
    return user + QLatin1Char('/') + password + QLatin1Char('@') + server;
}

}  // namespace orx::db
