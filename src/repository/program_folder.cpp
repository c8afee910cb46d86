#include "repository/program_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace orx {

QString ProgramFolder::path() {
    const QString home = qEnvironmentVariable("ORX_HOME");
    if (!home.isEmpty()) return QDir(home).absolutePath();
    // Works before a QCoreApplication exists, unlike applicationDirPath().
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
}

QString ProgramFolder::filePath(const QString& name) { return QDir(path()).filePath(name); }

QString ProgramFolder::userFilesPath() {
    const QString program = path();
    const QFileInfo folder(program);
    if (folder.isDir() && folder.isWritable()) return program;
    // The generic location, not the application's: orxpro, orxcli and orxdb share these files.
    const QString own =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("orrery"));
    QDir().mkpath(own);
    return own;
}

QString ProgramFolder::userFilePath(const QString& name) { return QDir(userFilesPath()).filePath(name); }

}  // namespace orx
