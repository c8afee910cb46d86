/*
 * Renders a report table as one standalone UTF-8 HTML page. A fixed head carries the styles, then
 * comes a header row and one row per table row, then a fixed tail. Every cell text goes through
 * toHtmlEscaped. The page's look comes from the CSS in kHead, not from per-cell attributes.
 */
#include "reports/grid/export_file.h"
#include "reports/grid/report_export.h"

namespace orx::reports {
namespace {

constexpr char kHead[] =
    "<!DOCTYPE html>\n"
    "<html>\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<title>Report</title>\n"
    "<style>\n"
    "table { border-collapse: collapse; font-family: Arial, sans-serif; font-size: 9pt; }\n"
    "th { background-color: #AAB7F4; color: white; }\n"
    "th, td { border: 1px solid #AAB7F4; padding: 2px 4px; vertical-align: top; white-space: pre-wrap; }\n"
    "td.number { text-align: right; }\n"
    "</style>\n"
    "</head>\n"
    "<body>\n"
    "<table width=\"100%\">\n";
// Closes the table, body and document that kHead opens.
constexpr char kTail[] = "</table>\n</body>\n</html>\n";

QString headerRow(const ReportTable& table) {
    QString html = QStringLiteral("<tr>");
    for (const ReportColumn& column : table.columns)
        html += QStringLiteral("<th>") + column.title.toHtmlEscaped() + QStringLiteral("</th>");
    return html + QStringLiteral("</tr>\n");
}

QString dataRow(const ReportTable& table, const QStringList& cells) {
    QString html = QStringLiteral("<tr>");
    // The loop follows the row's cells and looks up each column by the same index. A row must
    // therefore have no more cells than the table has columns, or at() throws.
    for (qsizetype column = 0; column < cells.size(); ++column) {
        const bool text = table.columns.at(static_cast<std::size_t>(column)).text;
        // Numeric cells get the "number" class, which the stylesheet in kHead right-aligns.
        html += (text ? QStringLiteral("<td>") : QStringLiteral("<td class=\"number\">")) +
                cells.at(column).toHtmlEscaped() + QStringLiteral("</td>");
    }
    return html + QStringLiteral("</tr>\n");
}

}  // namespace

QByteArray htmlReport(const ReportTable& table) {
    // The head and tail are plain ASCII, so reading them as Latin-1 is exact. The final toUtf8
    // matches the page's declared charset.
    QString html = QString::fromLatin1(kHead) + headerRow(table);
    for (const QStringList& row : table.rows) html += dataRow(table, row);
    return (html + QString::fromLatin1(kTail)).toUtf8();
}

void writeHtmlReport(const ReportTable& table, const QString& path) { writeExportFile(path, htmlReport(table)); }

}  // namespace orx::reports
