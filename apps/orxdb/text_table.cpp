/*
 * Lays rows out in fixed-width columns. columnWidths takes each column's width as the widest of
 * its header and its cells. textTableHeader and textTableRow pad to those widths through
 * formatRow, and textTable chains the three for rows held in memory. Each row needs at least as
 * many cells as there are columns; extra cells are ignored.
 */
#include "text_table.h"

#include <algorithm>

namespace orx::orxdb {
namespace {

QString formatRow(const std::vector<TextColumn>& columns, const std::vector<qsizetype>& widths, const QStringList& cells) {
    QStringList padded;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Cells are indexed by column position, so a row with fewer cells than columns reads out
        // of range.
        const QString& cell = cells[static_cast<qsizetype>(i)];
        const auto width = widths[i];
        // Qt's justify calls do not truncate by default, so a cell wider than its width keeps its
        // full text and pushes the rest of the line right.
        padded.append(columns[i].alignRight ? cell.rightJustified(width) : cell.leftJustified(width));
    }
    // Left-aligned last columns would otherwise leave trailing blanks on every line.
    QString line = padded.join(QLatin1Char(' '));
    while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    return line + QLatin1Char('\n');
}

}  // namespace

std::vector<qsizetype> columnWidths(const std::vector<TextColumn>& columns, const std::vector<QStringList>& rows) {
    std::vector<qsizetype> widths;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Example: header "ID" with values "7" and "1234" gives width 4.
        qsizetype width = columns[i].header.size();
        for (const QStringList& row : rows) width = std::max(width, row[static_cast<qsizetype>(i)].size());
        widths.push_back(width);
    }
    return widths;
}

QString textTableHeader(const std::vector<TextColumn>& columns, const std::vector<qsizetype>& widths) {
    QStringList headers;
    QStringList rules;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        headers.append(columns[i].header);
        // The rule under each header is exactly as many dashes as the column width.
        rules.append(QString(widths[i], QLatin1Char('-')));
    }
    return formatRow(columns, widths, headers) + formatRow(columns, widths, rules);
}

QString textTableRow(const std::vector<TextColumn>& columns, const std::vector<qsizetype>& widths, const QStringList& cells) {
    return formatRow(columns, widths, cells);
}

QString textTable(const std::vector<TextColumn>& columns, const std::vector<QStringList>& rows) {
    const std::vector<qsizetype> widths = columnWidths(columns, rows);
    QString text = textTableHeader(columns, widths);
    for (const QStringList& row : rows) text += formatRow(columns, widths, row);
    return text;
}

}  // namespace orx::orxdb
