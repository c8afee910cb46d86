#pragma once

#include <QString>

namespace orx::service {

// The service as systemd runs it: in the foreground (Type=simple), stopped with SIGTERM, its
// configuration reloaded with SIGHUP, started by hand as the service always was.
struct SystemdUnit {
    bool user = false;  // a user unit (systemctl --user) instead of a system one
    QString program;    // the orxesvs executable
    QString runAs;      // the account of a system unit; empty for root

    QString fileName() const { return QStringLiteral("orxesvs.service"); }
    // $XDG_CONFIG_HOME/systemd/user (~/.config when unset) for a user unit, /etc/systemd/system
    // for a system one.
    QString path() const;
    QString text() const;
    // What to type after installing and before removing it.
    QString afterInstallHint() const;
    QString beforeRemoveHint() const;
};

// Writes the unit; empty on success, else the reason.
QString installUnit(const SystemdUnit& unit);
QString uninstallUnit(const SystemdUnit& unit);

}  // namespace orx::service
