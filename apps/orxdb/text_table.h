#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace orx::orxdb {

// Rows laid out in columns as SQL*Plus shows them: headers, a rule of dashes under each, the
// values padded to the widest of the column, numbers aligned right.
struct TextColumn {
    QString header;
    bool alignRight = false;
};

QString textTable(const std::vector<TextColumn>& columns, const std::vector<QStringList>& rows);

// The same table a row at a time, for results too large to hold: widths taken from some rows
// (a later, wider value pushes its line out), the headers with their rule, then each row.
std::vector<qsizetype> columnWidths(const std::vector<TextColumn>& columns, const std::vector<QStringList>& rows);
QString textTableHeader(const std::vector<TextColumn>& columns, const std::vector<qsizetype>& widths);
QString textTableRow(const std::vector<TextColumn>& columns, const std::vector<qsizetype>& widths, const QStringList& cells);

}  // namespace orx::orxdb
