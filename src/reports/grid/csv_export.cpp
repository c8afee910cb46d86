/*
 * Renders a report table as UTF-8 CSV, with the titles row first and every row ending in CR LF,
 * and writes it whole through writeExportFile.
 */
#include "reports/grid/export_file.h"
#include "reports/grid/report_export.h"
#include "text/csv_line.h"

namespace orx::reports {
namespace {

QString csvRow(const QStringList& cells) { return text::csvLine(cells) + QStringLiteral("\r\n"); }

}  // namespace

QByteArray csvReport(const ReportTable& table) {
    QString csv = csvRow(columnTitles(table));
    for (const QStringList& row : table.rows) csv += csvRow(row);
    return csv.toUtf8();
}

void writeCsvReport(const ReportTable& table, const QString& path) { writeExportFile(path, csvReport(table)); }

}  // namespace orx::reports
