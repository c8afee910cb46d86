#include "repository/program_folder.h"

#include <QDir>
#include <QFileInfo>

namespace orx {

QString ProgramFolder::path() {
    const QString home = qEnvironmentVariable("ORX_HOME");
    if (!home.isEmpty()) return QDir(home).absolutePath();
    // Works before a QCoreApplication exists, unlike applicationDirPath().
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
}

QString ProgramFolder::filePath(const QString& name) { return QDir(path()).filePath(name); }

}  // namespace orx
