#pragma once

#include <QString>

namespace orx::db {

// A logon as one text, "user/password@server". The user name ends at the first "/" and the
// password at the first "@" after it, so a server text may itself hold "/" and "@"
// ("scott/tiger@host:1521/orcl"). Without "/" there is no password.
struct ConnectString {
    QString user;
    QString password;
    QString server;

    static ConnectString parse(const QString& text);
    QString toText() const;

    bool operator==(const ConnectString&) const = default;
};

}  // namespace orx::db
