/*
 * Tests the cipher that stores passwords as base64 text, and the warning shown while the built-in
 * passphrase is in use. Cipher text must match values computed outside the program, grow by whole
 * 8-byte blocks, round-trip every length, reject damaged text with CipherError, and stay
 * unreadable under another passphrase. CredentialCipher::installation reads the passphrase from a
 * settings file in the ORX_HOME folder and falls back to the built-in one. The warning functions
 * follow that same lookup.
 */
#include "repository/credential_cipher.h"
#include "repository/passphrase_warning.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orx {
namespace {

// Uses the built-in passphrase, the same one installation() falls back to when no passphrase is
// set.
const CredentialCipher builtIn{CredentialCipher::builtInPassphrase()};

// Computed outside the program (PBKDF2 in Python, DES-ECB by the openssl command): passwords stored
// by earlier builds must stay readable, so the scheme may never drift.
TEST(CredentialCipher, MatchesIndependentlyComputedCipherText) {
    EXPECT_EQ(builtIn.encipher("tiger"), "YwuioCQ6phk=");
    EXPECT_EQ(builtIn.decipher("YwuioCQ6phk="), "tiger");
}

TEST(CredentialCipher, FinalBlockCarriesCountSoLengthGrowsByWholeBlocks) {
    struct Case { int length; int base64Length; };
    // Worked sizes: 7 characters plus the count fit one 8-byte block, which is 12 base64
    // characters. 8 need a second block, giving 16 bytes and 24 characters, and 16 need three
    // blocks, giving 24 bytes and 32 characters.
    for (const Case c : {Case{0, 12}, Case{7, 12}, Case{8, 24}, Case{15, 24}, Case{16, 32}}) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(builtIn.encipher(QString(c.length, u'x')).size(), c.base64Length);
    }
}

TEST(CredentialCipher, RoundTripsEveryLengthAcrossTwoBlocks) {
    const QString source = QStringLiteral("p@ss%w0rd-Ünï!xyz");
    // Lengths 0 to 17 cover the empty text and both block boundaries.
    for (int length = 0; length <= 17; ++length) {
        SCOPED_TRACE(length);
        const QString plain = source.left(length);
        const QString cipherText = builtIn.encipher(plain);
        // The text has no line break even at the longest length.
        EXPECT_FALSE(cipherText.contains(u'\n'));
        EXPECT_EQ(builtIn.decipher(cipherText), plain);
    }
}

TEST(CredentialCipher, RejectsDamagedCipherText) {
    struct Case { const char* text; const char* why; };
    for (const Case c : {Case{"YwuioCQ6ph*=", "character outside the alphabet"},
                         Case{"YwuioCQ6p hk=", "blank inside the text"},
                         Case{"AAAAAAA=", "five bytes, not a multiple of 8"},
                         Case{"YwuioCQ6phkA", "nine bytes"},
                         Case{"YwuioCQ6ph", "length not a multiple of 4"}}) {
        SCOPED_TRACE(c.why);
        // Every damaged form throws CipherError instead of returning some text.
        EXPECT_THROW(builtIn.decipher(QString::fromLatin1(c.text)), CipherError);
    }
}

TEST(CredentialCipher, AnotherPassphraseCannotReadTheText) {
    const CredentialCipher own(QStringLiteral("site secret 42"));
    const QString cipherText = own.encipher(QStringLiteral("perfstat"));
    EXPECT_NE(cipherText, builtIn.encipher(QStringLiteral("perfstat")));
    EXPECT_EQ(own.decipher(cipherText), "perfstat");
    QString read;
    // The wrong passphrase may throw or return other text; in either case it must not produce the
    // plain text.
    try {
        read = builtIn.decipher(cipherText);
    } catch (const CipherError&) {
    }
    EXPECT_NE(read, "perfstat");
}

TEST(CredentialCipher, InstallationUsesItsOwnPassphraseWhenSet) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qputenv("ORX_HOME", home.path().toUtf8());
    // With an empty ORX_HOME folder there is no settings file, so the built-in passphrase yields
    // the known cipher text.
    EXPECT_EQ(CredentialCipher::installation().encipher("tiger"), "YwuioCQ6phk=");
    {
        // QSettings writes the value when it goes out of scope, before installation() reads it
        // again.
        QSettings settings(QDir(home.path()).filePath(CredentialCipher::settingsFileName()),
                           QSettings::IniFormat);
        settings.setValue(CredentialCipher::passphraseKey(), QStringLiteral("site secret 42"));
    }
    EXPECT_EQ(CredentialCipher::installation().encipher("tiger"),
              CredentialCipher(QStringLiteral("site secret 42")).encipher("tiger"));
    // Clears ORX_HOME so later tests do not read this temporary folder.
    qunsetenv("ORX_HOME");
}

// The warning comes once, says where the passphrase goes, and stops once the installation has one.
TEST(CredentialCipher, WarnsOnceWhileTheBuiltInPassphraseIsInUse) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qputenv("ORX_HOME", home.path().toUtf8());
    const QString settingsFile = QDir(home.path()).filePath(CredentialCipher::settingsFileName());
    const QString warning = builtInPassphraseWarning();
    EXPECT_TRUE(warning.contains("built-in passphrase")) << warning.toStdString();
    EXPECT_TRUE(warning.contains(settingsFile)) << warning.toStdString();
    EXPECT_EQ(builtInPassphraseWarningOnce(), warning);
    // The first call returns the warning; later calls return nothing.
    EXPECT_EQ(builtInPassphraseWarningOnce(), QString());
    {
        QSettings settings(settingsFile, QSettings::IniFormat);
        settings.setValue(CredentialCipher::passphraseKey(), QStringLiteral("site secret 42"));
    }
    // Once a passphrase is set, the warning itself becomes empty.
    EXPECT_EQ(builtInPassphraseWarning(), QString());
    qunsetenv("ORX_HOME");
}

}  // namespace
}  // namespace orx
