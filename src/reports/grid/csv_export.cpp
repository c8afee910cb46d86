#include "reports/grid/export_file.h"
#include "reports/grid/report_export.h"

#include <algorithm>

namespace orx::reports {
namespace {

QString csvCell(const QString& cell) {
    static const QString special = QStringLiteral(",\"\r\n");
    if (std::none_of(cell.begin(), cell.end(), [](QChar c) { return special.contains(c); })) return cell;
    return QLatin1Char('"') + QString(cell).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString csvLine(const QStringList& cells) {
    QStringList quoted;
    for (const QString& cell : cells) quoted.append(csvCell(cell));
    return quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

}  // namespace

void writeCsvReport(const ReportTable& table, const QString& path) {
    QString csv = csvLine(columnTitles(table));
    for (const QStringList& row : table.rows) csv += csvLine(row);
    writeExportFile(path, csv.toUtf8());
}

}  // namespace orx::reports
