#pragma once

#include <QString>

#include <vector>

namespace orx::db {
class DbQuery;
}

namespace orx::reports {

// A statistic property hanging under its report in a database's report list.
struct StatisticPropertyNode {
    qint64 id = 0;
    QString statName;
};

// One report of a list: a WORX_REPORTS row, and for a database's list its statistic properties.
struct ReportNode {
    qint64 id = 0;
    QString title;
    QString category;
    QString versionKey;
    int seq = 0;               // place within the category
    bool predefined = false;   // loaded from a pre-built set
    QString sql;               // query followed by query1
    QString description;
    std::vector<StatisticPropertyNode> properties;

    // From the current row of a "select * from WORX_REPORTS ..." query.
    static ReportNode fromRow(const db::DbQuery& row);
};

// The text of the awr condition of the list statements for a kind.
inline QString awrCondition(bool awr) { return awr ? QStringLiteral("awr = 'Y'") : QStringLiteral("awr <> 'Y'"); }
// The awr column's value for a kind.
inline QString awrFlag(bool awr) { return awr ? QStringLiteral("Y") : QStringLiteral("N"); }

}  // namespace orx::reports
