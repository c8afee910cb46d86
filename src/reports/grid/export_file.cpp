/*
 * Writes export files whole through QSaveFile and supplies the header row shared by the export
 * formats.
 */
#include "reports/grid/export_file.h"

#include "prompt/prompt_service.h"

#include <QSaveFile>

namespace orx::reports {

void writeExportFile(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    // commit puts the temporary file in place only after every byte was written; a short write
    // also fails before commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw UserError(QStringLiteral("Cannot create ") + path + QStringLiteral(": ") + file.errorString());
}

QStringList columnTitles(const ReportTable& table) {
    QStringList titles;
    for (const ReportColumn& column : table.columns) titles.append(column.title);
    return titles;
}

}  // namespace orx::reports
