#pragma once

#include <QString>

#include <stdexcept>

namespace orx {

class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one cipher for every stored credential: database passwords in the repository, service task
// passwords and the viewer's connection profiles. Single DES in ECB mode; the final block carries
// the count of its real bytes, so the plain text needs no terminator. The result is Base64 text.
class CredentialCipher {
public:
    explicit CredentialCipher(QString passphrase);

    // The cipher of this installation: the passphrase set in the program folder's cipher settings,
    // or the built-in one. Both programs call this, so both read and write the same secrets.
    static CredentialCipher installation();
    static QString builtInPassphrase();
    // Name of the settings file in the program folder and of its passphrase value.
    static QString settingsFileName();
    static QString passphraseKey();

    QString encipher(const QString& plain) const;
    QString decipher(const QString& base64) const;  // throws CipherError

private:
    QString passphrase_;
};

}  // namespace orx
