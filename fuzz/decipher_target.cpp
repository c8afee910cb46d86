/*
 * Feeds the fuzz bytes, read as Latin-1 text, to one process-wide cipher's decipher and ignores
 * only CipherError.
 */
#include "fuzz_targets.h"

#include "repository/credential_cipher.h"

namespace orx::fuzz {

int fuzzDecipher(const std::uint8_t* data, std::size_t size) {
    static const CredentialCipher cipher{CredentialCipher::builtInPassphrase()};
    try {
        cipher.decipher(QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    } catch (const CipherError&) {
    }
    return 0;
}

}  // namespace orx::fuzz
