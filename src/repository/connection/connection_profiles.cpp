/*
 * Keeps the saved profiles in memory, together with the index of the last used one. Any change is
 * written back as a whole list through ProfileFile. load replaces the list from the file.
 * recordConnect and remove find an account through indexOf, which compares user and server without
 * regard to case, and then save.
 */
#include "repository/connection/connection_profiles.h"

#include "repository/profile_file.h"

namespace orx {

ConnectionProfiles::ConnectionProfiles(QString path, CredentialCipher cipher)
    : path_(std::move(path)), cipher_(std::move(cipher)) {}

QString ConnectionProfiles::load() {
    ProfileFile::LoadResult result = ProfileFile::load(path_, cipher_);
    profiles_ = std::move(result.profiles);
    return result.problem;
}

int ConnectionProfiles::indexOf(const QString& user, const QString& server) const {
    for (int i = 0; i < profiles_.size(); ++i)
        if (profiles_[i].sameAccount(user, server)) return i;
    return -1;
}

void ConnectionProfiles::recordConnect(const QString& user, const QString& password, const QString& server,
                                       bool savePassword) {
    const QString kept = savePassword ? password : QString();
    const int match = indexOf(user, server);
    // The password of a matching profile is replaced even when the user name is empty; only
    // appending a profile and moving lastUsed_ need a user name.
    if (match >= 0) profiles_[match].password = kept;
    if (!user.isEmpty()) {
        if (match >= 0) {
            lastUsed_ = match;
        } else {
            profiles_.append(ConnectionProfile{.userName = user, .password = kept, .server = server, .direct = false});
            // The appended profile is the last one, so its index is size - 1.
            lastUsed_ = static_cast<int>(profiles_.size()) - 1;
        }
    }
    save();
}

bool ConnectionProfiles::remove(const QString& user, const QString& server) {
    const int match = indexOf(user, server);
    if (match < 0) return false;
    // Removing an earlier entry shifts the last used one down: if the last used index is 3 and
    // entry 1 is removed, it becomes 2. Removing the last used entry itself resets the index to
    // -1.
    if (match == lastUsed_)
        lastUsed_ = -1;
    else if (match < lastUsed_)
        --lastUsed_;
    profiles_.removeAt(match);
    save();
    return true;
}

void ConnectionProfiles::save() const { ProfileFile::save(path_, profiles_, cipher_); }

}  // namespace orx
