/*
 * Provides the scratch files the saved-item models pass content through: paths in an "orrery"
 * folder under the user's cache location, and whole-file rewrites that throw UserError when they
 * cannot complete.
 */
#include "viewer/saved/working_files.h"

#include "prompt/prompt_service.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace orx {

QString workingFilePath(const QString& name) {
    const QDir folder(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                          .filePath(QStringLiteral("orrery")));
    // The folder is created on each call, so the path can be written even after the folder was
    // deleted.
    folder.mkpath(QStringLiteral("."));
    return folder.filePath(name);
}

void rewriteFile(const QString& path, const QByteArray& content) {
    QFile::remove(path);
    QFile file(path);
    // A short write or a failed flush counts as a failure, not only a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush())
        throw UserError(QStringLiteral("Unable to write file ") + QDir::toNativeSeparators(path));
}

}  // namespace orx
