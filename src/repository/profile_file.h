#pragma once

#include "repository/connection_profile.h"
#include "repository/credential_cipher.h"

#include <QList>
#include <QString>

namespace orx {

// spprofile.cfg: records of a 4-byte little-endian signed length and that many bytes of enciphered
// profile text, in menu order; no header, no count.
class ProfileFile {
public:
    struct LoadResult {
        QList<ConnectionProfile> profiles;  // every profile read before a damaged record
        QString problem;           // empty when the whole file was read
    };

    static QString defaultPath();  // spprofile.cfg among the per-user files

    // A missing file is created empty. A record that cannot be read or deciphered ends the reading;
    // the profiles before it are kept and the problem is reported.
    static LoadResult load(const QString& path, const CredentialCipher& cipher);
    // Replaces the file as a whole, so a failed write never leaves half a profile list.
    static void save(const QString& path, const QList<ConnectionProfile>& profiles, const CredentialCipher& cipher);
};

}  // namespace orx
