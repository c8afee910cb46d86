#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace orx::reports {

// One column of a report result. Text columns are left-aligned and open the field viewer; numeric
// columns are right-aligned and can be charted. The "Description" column is always a text column.
struct ReportColumn {
    QString title;
    bool text = true;

    bool operator==(const ReportColumn&) const = default;
};

// A report result as the grid shows it and the exports write it: the header and the cell texts,
// already formatted (numbers of numeric columns with two decimals, other values trimmed).
struct ReportTable {
    std::vector<ReportColumn> columns;
    std::vector<QStringList> rows;  // one text per column

    bool isEmpty() const { return rows.empty(); }
    bool operator==(const ReportTable&) const = default;
};

}  // namespace orx::reports
