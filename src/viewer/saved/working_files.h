#pragma once

#include <QByteArray>
#include <QString>

namespace orx {

// The viewer's working files (a chart picture in transit, the report being shown) live in a folder
// of the user's own, never in the program folder, which may be read-only and shared between users.

// `name` in the user's working folder, which is made when missing.
QString workingFilePath(const QString& name);

// Deletes the file and writes `content` in its place; a file that cannot be written throws
// UserError naming it.
void rewriteFile(const QString& path, const QByteArray& content);

}  // namespace orx
