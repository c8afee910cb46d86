/*
 * Finds, checks and reads orxesvs.ini, and writes an empty one to fill in. readServiceIni takes
 * the given path or tries each folder of serviceIniFolders in order, refuses a file that others
 * can read or write, then reads Service/Name and Service/Repository. Each reason it cannot go on
 * becomes a line of errors, which the host writes to svserr.log.
 */
#include "service/host/service_ini.h"

#include "repository/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace orx::service {
namespace {

// The folder as error lines show it: absolute, native separators, ending in a separator.
QString folderText(const QString& folder) { return QDir::toNativeSeparators(QDir(folder).absolutePath() + QLatin1Char('/')); }

}  // namespace

QStringList serviceIniFolders() {
    const QString userConfig = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return {ProgramFolder::path(), QDir(userConfig).filePath(QStringLiteral("orrery"))};
}

// Any group or other bit counts: mode 640 gives a problem, 600 none.
QString permissionProblem(const QString& path) {
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther;
    if (!(QFile::permissions(path) & others)) return {};
    return QStringLiteral("The service initialization file %1 can be read by other users and holds the repository "
                          "password. Make it readable by its owner only (chmod 600 \"%1\").")
        .arg(QDir::toNativeSeparators(path));
}

ServiceIniLookup readServiceIni(const QString& explicitPath) {
    ServiceIniLookup lookup;
    QString path = explicitPath;
    if (path.isEmpty()) {
        // Each folder without the file adds a line; when a later folder has it, those lines are
        // dropped below.
        for (const QString& folder : serviceIniFolders()) {
            const QString candidate = QDir(folder).filePath(kServiceIniName);
            if (QFileInfo::exists(candidate)) {
                path = candidate;
                break;
            }
            lookup.errors.append(QStringLiteral("Cannot find service initialization orxesvs.ini file in the folder ") +
                                 folderText(folder));
        }
        if (path.isEmpty()) return lookup;
        lookup.errors.clear();
    } else if (!QFileInfo::exists(path)) {
        lookup.errors.append(QStringLiteral("Cannot find service initialization orxesvs.ini file in the folder ") +
                             folderText(QFileInfo(path).absolutePath()));
        return lookup;
    }
    // Checked before reading, so the password is not read from a file others can reach.
    if (const QString problem = permissionProblem(path); !problem.isEmpty()) {
        lookup.errors.append(problem);
        return lookup;
    }
    const QSettings settings(path, QSettings::IniFormat);
    lookup.ini = {path, settings.value(QStringLiteral("Service/Name")).toString().trimmed(),
                  settings.value(QStringLiteral("Service/Repository")).toString().trimmed()};
    // Only the first empty value is reported: with both empty, only the name is named.
    if (lookup.ini.name.isEmpty())
        lookup.errors.append(QStringLiteral("Invalid service name."));
    else if (lookup.ini.repository.isEmpty())
        lookup.errors.append(QStringLiteral("Invalid repository connection string."));
    return lookup;
}

bool writeServiceIniTemplate(const QString& path) {
    QFile file(path);
    if (file.exists()) return false;
    // NewOnly also refuses a file created between the check above and this open.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Owner-only from its creation: the password is written into it later.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Text,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    file.write("[Service]\n"
               "; the configuration of ORX_SERVICES this installation runs (\"Configure Services\" in the viewer)\n"
               "Name=\n"
               "; the repository owner's logon: user/password@server\n"
               "Repository=\n");
    return true;
}

}  // namespace orx::service
