#include "text_table.h"

#include <algorithm>

namespace orx::orxdb {
namespace {

QString formatRow(const std::vector<TextColumn>& columns, const std::vector<qsizetype>& widths, const QStringList& cells) {
    QStringList padded;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const QString& cell = cells[static_cast<qsizetype>(i)];
        const auto width = widths[i];
        padded.append(columns[i].alignRight ? cell.rightJustified(width) : cell.leftJustified(width));
    }
    // Left-aligned last columns would otherwise leave trailing blanks on every line.
    QString line = padded.join(QLatin1Char(' '));
    while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    return line + QLatin1Char('\n');
}

}  // namespace

QString textTable(const std::vector<TextColumn>& columns, const std::vector<QStringList>& rows) {
    std::vector<qsizetype> widths;
    QStringList headers;
    QStringList rules;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        qsizetype width = columns[i].header.size();
        for (const QStringList& row : rows) width = std::max(width, row[static_cast<qsizetype>(i)].size());
        widths.push_back(width);
        headers.append(columns[i].header);
        rules.append(QString(width, QLatin1Char('-')));
    }
    QString text = formatRow(columns, widths, headers) + formatRow(columns, widths, rules);
    for (const QStringList& row : rows) text += formatRow(columns, widths, row);
    return text;
}

}  // namespace orx::orxdb
