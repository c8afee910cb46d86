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

}  // namespace orx::orxdb
