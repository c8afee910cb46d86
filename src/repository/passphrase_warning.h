#pragma once

#include <QString>

namespace orx {

// Stored passwords are only as secret as the passphrase they are enciphered under, and the
// built-in one is the same in every copy of the programs. Each program says so once while an
// installation has not set its own: the viewer in its status bar, orxdb demo on stderr, and the
// service, when it starts, in its log.

// The warning and how to set an installation's passphrase; empty when the installation has its own.
QString builtInPassphraseWarning();
// builtInPassphraseWarning() the first time a process asks, empty from then on.
QString builtInPassphraseWarningOnce();

}  // namespace orx
