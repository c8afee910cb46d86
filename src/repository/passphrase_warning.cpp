/*
 * Reads the cipher settings file in the program folder to see whether a passphrase has been set,
 * and builds the warning naming that file when none has. The Once variant adds a process-wide flag
 * so that only one caller in the process gets the text.
 */
#include "repository/passphrase_warning.h"

#include "repository/credential_cipher.h"
#include "repository/program_folder.h"

#include <QSettings>

#include <atomic>

namespace orx {

QString builtInPassphraseWarning() {
    const QString file = ProgramFolder::filePath(CredentialCipher::settingsFileName());
    const QSettings settings(file, QSettings::IniFormat);
    // Any non-empty Passphrase value counts as set. A missing file or key reads as empty text, so
    // the warning is returned.
    if (!settings.value(CredentialCipher::passphraseKey()).toString().isEmpty()) return {};
    return QStringLiteral("Stored passwords are enciphered with the built-in passphrase, which every copy of the "
                          "program shares. Set this installation's own as Passphrase in the [Cipher] section of %1 "
                          "before storing passwords.")
        .arg(file);
}

QString builtInPassphraseWarningOnce() {
    static std::atomic<bool> warned{false};
    const QString warning = builtInPassphraseWarning();
    // The flag is flipped only when there is a warning to give. The atomic exchange lets exactly
    // one caller see false, even when several threads ask at once.
    if (warning.isEmpty() || warned.exchange(true)) return {};
    return warning;
}

}  // namespace orx
