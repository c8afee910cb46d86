/*
 * Renders a report table as fixed-width plain text. All rows are first flattened to one line per
 * cell. The widest cell of each column is then measured in code points. Each line is padded to
 * those widths, and the result is encoded as UTF-8.
 */
#include "reports/grid/export_file.h"
#include "reports/grid/report_export.h"

#include <QRegularExpression>

#include <algorithm>

namespace orx::reports {
namespace {

QStringList singleLineCells(QStringList cells) {
    // "\r\n" comes first in the alternation, so a CR LF pair becomes one blank, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return cells.replaceInStrings(lineBreak, QStringLiteral(" "));
}

// Widths in characters, not UTF-16 units, so that a cell beyond the basic plane lines up too.
qsizetype width(const QString& cell) { return static_cast<qsizetype>(cell.toUcs4().size()); }

QString line(const QStringList& cells, const std::vector<qsizetype>& widths) {
    QString text;
    for (qsizetype column = 0; column < cells.size(); ++column) {
        if (column > 0) text += QLatin1Char(' ');
        text += cells.at(column);
        // The last column is not padded, so lines carry no trailing blanks. With widths {5, 3},
        // the cells "ab" and "x" give "ab    x".
        if (column + 1 < cells.size())
            text += QString(widths.at(static_cast<std::size_t>(column)) - width(cells.at(column)), QLatin1Char(' '));
    }
    return text + QStringLiteral("\r\n");
}

}  // namespace

QByteArray textReport(const ReportTable& table) {
    // The header line is flattened and measured like any row, so long titles widen their column
    // too.
    std::vector<QStringList> lines{singleLineCells(columnTitles(table))};
    for (const QStringList& row : table.rows) lines.push_back(singleLineCells(row));
    // There is one width per column. A row with more cells than columns makes at() throw.
    std::vector<qsizetype> widths(table.columns.size(), 0);
    for (const QStringList& cells : lines)
        for (qsizetype column = 0; column < cells.size(); ++column) {
            qsizetype& widest = widths.at(static_cast<std::size_t>(column));
            widest = std::max(widest, width(cells.at(column)));
        }
    QString text;
    for (const QStringList& cells : lines) text += line(cells, widths);
    return text.toUtf8();
}

void writeTextReport(const ReportTable& table, const QString& path) { writeExportFile(path, textReport(table)); }

}  // namespace orx::reports
