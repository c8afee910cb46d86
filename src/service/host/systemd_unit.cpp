/*
 * Builds the systemd unit of the service, as a system or a user unit, writes or removes its file,
 * and gives the systemctl lines to type around installing and removing it. The unit starts the
 * program with the "run" argument. installUnit writes through QSaveFile, so a failed write leaves
 * any earlier unit file as it was.
 */
#include "service/host/systemd_unit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace orx::service {
namespace {

// Every systemctl line in the hints needs --user for a user unit.
QString systemctl(bool user) { return user ? QStringLiteral("systemctl --user") : QStringLiteral("systemctl"); }

// systemd splits ExecStart at blanks unless the word is quoted.
QString quotedForSystemd(const QString& path) {
    // Backslashes are doubled first, so the backslashes added before quotes are not doubled again;
    // "/opt/my app/orxesvs" becomes a single quoted word.
    QString quoted = path;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

QString SystemdUnit::path() const {
    // System units have a fixed folder; only user units depend on the environment.
    if (!user) return QStringLiteral("/etc/systemd/system/") + fileName();
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty()) config = QDir::home().filePath(QStringLiteral(".config"));
    return QDir(config).filePath(QStringLiteral("systemd/user/") + fileName());
}

QString SystemdUnit::text() const {
    QString unit = QStringLiteral(
        "[Unit]\n"
        "Description=Orrery Enterprise Service\n"
        "Wants=network-online.target\n"
        "After=network-online.target\n"
        "\n"
        "[Service]\n"
        "Type=simple\n");
    // A user unit runs as its user, so User= is written only for a system unit, and an empty runAs
    // leaves systemd's default of root.
    if (!user && !runAs.isEmpty()) unit += QStringLiteral("User=%1\n").arg(runAs);
    unit += QStringLiteral("ExecStart=%1 run\n").arg(quotedForSystemd(program));
    // UMask=0077 makes every file the service creates readable by its owner only.
    unit += QStringLiteral(
        "ExecReload=/bin/kill -HUP $MAINPID\n"
        "KillSignal=SIGTERM\n"
        "TimeoutStopSec=30\n"
        "UMask=0077\n"
        "\n"
        "[Install]\n");
    unit += user ? QStringLiteral("WantedBy=default.target\n") : QStringLiteral("WantedBy=multi-user.target\n");
    return unit;
}

QString SystemdUnit::afterInstallHint() const {
    return QStringLiteral("Run: %1 daemon-reload\nThen start it: %1 start orxesvs\n"
                          "(and to start it at every boot: %1 enable orxesvs)")
        .arg(systemctl(user));
}

QString SystemdUnit::beforeRemoveHint() const {
    return QStringLiteral("Run: %1 disable --now orxesvs\nThen: %1 daemon-reload").arg(systemctl(user));
}

QString installUnit(const SystemdUnit& unit) {
    // The user folder may not exist yet on a fresh account.
    if (!QDir().mkpath(QFileInfo(unit.path()).absolutePath()))
        return QStringLiteral("Cannot create the folder of %1.").arg(unit.path());
    QSaveFile file(unit.path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return file.errorString();
    file.write(unit.text().toUtf8());
    return file.commit() ? QString() : file.errorString();
}

QString uninstallUnit(const SystemdUnit& unit) {
    QFile file(unit.path());
    // A missing unit is reported as a failure, not as a success.
    if (!file.exists()) return QStringLiteral("There is no unit %1.").arg(unit.path());
    return file.remove() ? QString() : file.errorString();
}

}  // namespace orx::service
