#pragma once

#include "repository/connection_profile.h"
#include "repository/credential_cipher.h"

#include <QList>
#include <QString>

namespace orx {

// The saved repository connections with the index of the last used one, and the rules by which the
// connect dialog rewrites spprofile.cfg. Every change is written to the file at once, and the file
// is replaced as a whole, so a crash never loses the profiles.
class ConnectionProfiles {
public:
    ConnectionProfiles(QString path, CredentialCipher cipher);

    // Reads the file (a missing one is created empty); the problem of a damaged record, or empty.
    QString load();

    const QList<ConnectionProfile>& profiles() const { return profiles_; }
    int lastUsed() const { return lastUsed_; }
    void setLastUsed(int index) { lastUsed_ = index; }
    // The position of the profile of this account, -1 when none.
    int indexOf(const QString& user, const QString& server) const;

    // "Connect" pressed in the dialog: the matching profile takes the dialog's password, or loses
    // its saved one when "Save Password?" is unchecked; an unknown account is appended. Either way
    // the account becomes the last used one. An empty user name only rewrites the file.
    void recordConnect(const QString& user, const QString& password, const QString& server, bool savePassword);
    // Removes the profile of this account and keeps the last used index on the same profile;
    // false when there is none.
    bool remove(const QString& user, const QString& server);

private:
    void save() const;

    QString path_;
    CredentialCipher cipher_;
    QList<ConnectionProfile> profiles_;
    int lastUsed_ = -1;
};

}  // namespace orx
