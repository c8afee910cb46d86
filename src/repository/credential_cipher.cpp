/*
 * Enciphers and deciphers saved passwords as Base64 text, using DES-ECB with a key derived by
 * PBKDF2 from a passphrase. The passphrase is read from an ini file in the program folder when it
 * is set there, and otherwise the built-in one is used. encipher pads the UTF-8 bytes to whole
 * 8-byte blocks and stores in the final byte how many bytes the last block holds; decipher undoes
 * Base64, then DES, then that count. DES comes from one shared OpenSSL library context, created on
 * first use, that has the legacy provider loaded.
 */
#include "repository/credential_cipher.h"

#include "repository/program_folder.h"

#include <QSettings>

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace orx {
namespace {

// DES uses 8 bytes for both its block and its key.
constexpr int kBlock = 8;
constexpr unsigned char kScramble = 0xA7;

// The built-in passphrase, each character combined with kScramble so the binary does not carry it
// in plain; restored on each use.
constexpr std::array<unsigned char, 14> kScrambledPassphrase = {
    'O' ^ kScramble, 'r' ^ kScramble, 'r' ^ kScramble, 'e' ^ kScramble, 'r' ^ kScramble,
    'y' ^ kScramble, '#' ^ kScramble, 'E' ^ kScramble, 'n' ^ kScramble, 't' ^ kScramble,
    '2' ^ kScramble, '0' ^ kScramble, '0' ^ kScramble, '7' ^ kScramble};

// DES lives in OpenSSL's legacy provider; keep one library context that has it loaded.
class DesProvider {
public:
    // Both the legacy and the default providers are loaded into a private context. A failed fetch
    // leaves cipher_ null, and that is reported only when cipher() is called.
    DesProvider()
        : context_(OSSL_LIB_CTX_new()),
          legacy_(OSSL_PROVIDER_load(context_, "legacy")),
          default_(OSSL_PROVIDER_load(context_, "default")),
          cipher_(EVP_CIPHER_fetch(context_, "DES-ECB", nullptr)) {}
    // Resources are released in the reverse order of their creation.
    ~DesProvider() {
        EVP_CIPHER_free(cipher_);
        if (default_) OSSL_PROVIDER_unload(default_);
        if (legacy_) OSSL_PROVIDER_unload(legacy_);
        OSSL_LIB_CTX_free(context_);
    }
    DesProvider(const DesProvider&) = delete;
    DesProvider& operator=(const DesProvider&) = delete;

    const EVP_CIPHER* cipher() const {
        if (!cipher_) throw CipherError("The DES cipher is not available in this OpenSSL installation.");
        return cipher_;
    }

private:
    OSSL_LIB_CTX* context_;
    OSSL_PROVIDER* legacy_;
    OSSL_PROVIDER* default_;
    EVP_CIPHER* cipher_;
};

const DesProvider& desProvider() {
    // This function-local static is created on the first call and then shared by every later call.
    static const DesProvider provider;
    return provider;
}

using Key = std::array<unsigned char, kBlock>;

// PBKDF2 with a fixed salt: every copy derives the same key from the same passphrase.
Key keyFromPassphrase(const QString& passphrase) {
    // sizeof salt - 1 leaves out the terminating NUL. The 2048 rounds of HMAC-SHA-256 produce
    // exactly kBlock bytes, which become the DES key.
    static const unsigned char salt[] = "Orrery Enterprise credential";
    const QByteArray bytes = passphrase.toUtf8();
    Key key{};
    if (PKCS5_PBKDF2_HMAC(bytes.constData(), static_cast<int>(bytes.size()), salt, sizeof salt - 1, 2048,
                          EVP_sha256(), kBlock, key.data()) != 1)
        throw CipherError("Cannot derive the cipher key.");
    return key;
}

std::vector<unsigned char> desEcb(const std::vector<unsigned char>& input, const Key& key, bool encrypt) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                          &EVP_CIPHER_CTX_free);
    // The output gets one spare block beyond the input. Padding is switched off, so the input must
    // be a whole number of blocks, and written + tail then equals the input's size.
    std::vector<unsigned char> output(input.size() + kBlock);
    int written = 0;
    int tail = 0;
    // The && chain stops at the first step that fails, and any failure, including a null context,
    // throws below.
    const bool ok = ctx && EVP_CipherInit_ex2(ctx.get(), desProvider().cipher(), key.data(), nullptr,
                                              encrypt ? 1 : 0, nullptr) == 1 &&
                    EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1 &&
                    EVP_CipherUpdate(ctx.get(), output.data(), &written, input.data(),
                                     static_cast<int>(input.size())) == 1 &&
                    EVP_CipherFinal_ex(ctx.get(), output.data() + written, &tail) == 1;
    if (!ok) throw CipherError("The DES cipher failed.");
    output.resize(static_cast<size_t>(written + tail));
    return output;
}

QString toBase64(const std::vector<unsigned char>& bytes) {
    // EVP_EncodeBlock writes 4 characters per 3 bytes, rounded up, plus a NUL, hence the + 1; the
    // count it returns leaves out the NUL. For example, 16 bytes give 24 characters.
    std::vector<unsigned char> text(4 * ((bytes.size() + 2) / 3) + 1);
    const int n = EVP_EncodeBlock(text.data(), bytes.data(), static_cast<int>(bytes.size()));
    return QString::fromLatin1(reinterpret_cast<const char*>(text.data()), n);
}

bool isBase64Character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/' || c == '=';
}

std::vector<unsigned char> fromBase64(const QString& text) {
    const QByteArray latin = text.toLatin1();
    // A character outside Latin-1 becomes something other than a Base64 character under toLatin1,
    // and that is rejected here.
    for (const char c : latin)
        if (!isBase64Character(c)) throw CipherError("Invalid character in Base64 text.");
    // Base64 comes in groups of 4 characters, so any other length is rejected before decoding.
    if (latin.size() % 4 != 0) throw CipherError("Invalid Base64 text length.");
    std::vector<unsigned char> bytes(3 * static_cast<size_t>(latin.size()) / 4 + 1);
    const int n = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(latin.constData()),
                                  static_cast<int>(latin.size()));
    if (n < 0) throw CipherError("Invalid Base64 text.");
    // EVP_DecodeBlock keeps the bytes that the "=" fill stands for; drop them.
    const int fill = static_cast<int>(latin.endsWith("==") ? 2 : latin.endsWith('=') ? 1 : 0);
    bytes.resize(static_cast<size_t>(n - fill));
    return bytes;
}

}  // namespace

CredentialCipher::CredentialCipher(QString passphrase) : passphrase_(std::move(passphrase)) {}

QString CredentialCipher::builtInPassphrase() {
    QString passphrase;
    // XOR with the same kScramble undoes the scrambling one character at a time.
    for (const unsigned char c : kScrambledPassphrase) passphrase.append(QChar(c ^ kScramble));
    return passphrase;
}

QString CredentialCipher::settingsFileName() { return QStringLiteral("orxcipher.ini"); }
QString CredentialCipher::passphraseKey() { return QStringLiteral("Cipher/Passphrase"); }

CredentialCipher CredentialCipher::installation() {
    // An empty or missing Cipher/Passphrase entry in orxcipher.ini falls back to the built-in
    // passphrase.
    const QSettings settings(ProgramFolder::filePath(settingsFileName()), QSettings::IniFormat);
    const QString own = settings.value(passphraseKey()).toString();
    return CredentialCipher(own.isEmpty() ? builtInPassphrase() : own);
}

QString CredentialCipher::encipher(const QString& plain) const {
    const QByteArray bytes = plain.toUtf8();
    const auto n = static_cast<size_t>(bytes.size());
    // There is always room for the count byte. For 5 bytes, one block is used and its last byte is
    // 5. For 8 bytes, two blocks are used: the data fills the first, and the last byte is 0.
    std::vector<unsigned char> blocks(kBlock * (n / kBlock + 1), 0);
    std::memcpy(blocks.data(), bytes.constData(), n);
    blocks.back() = static_cast<unsigned char>(n % kBlock);
    return toBase64(desEcb(blocks, keyFromPassphrase(passphrase_), true));
}

QString CredentialCipher::decipher(const QString& base64) const {
    const std::vector<unsigned char> cipherText = fromBase64(base64);
    // Empty text deciphers to an empty string, the form a password that was not saved takes.
    if (cipherText.empty()) return {};
    if (cipherText.size() % kBlock != 0)
        throw CipherError("Invalid cipher text length: not a multiple of 8 bytes.");
    const std::vector<unsigned char> blocks = desEcb(cipherText, keyFromPassphrase(passphrase_), false);
    const size_t lastCount = blocks.back();
    // encipher only ever stores a count from 0 to 7, so any larger count is rejected.
    if (lastCount >= kBlock) throw CipherError("Invalid cipher text: the final block is damaged.");
    // The length is every block but the last, plus the count: 16 bytes with a count of 0 give 8,
    // and 8 bytes with a count of 5 give 5.
    const size_t length = blocks.size() - kBlock + lastCount;
    return QString::fromUtf8(reinterpret_cast<const char*>(blocks.data()), static_cast<qsizetype>(length));
}

}  // namespace orx
