#pragma once

#include <QStringList>

namespace orx::orxesvs {

// `orxesvs run [--ini FILE] [--once]`: the service in the foreground until SIGTERM or SIGINT;
// SIGHUP reads the configuration again.
int runCommand(const QStringList& arguments);
// `orxesvs install [--user]` and `orxesvs uninstall [--user]`: the systemd unit.
int installCommand(const QStringList& arguments);
int uninstallCommand(const QStringList& arguments);

}  // namespace orx::orxesvs
