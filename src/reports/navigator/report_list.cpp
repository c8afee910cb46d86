/*
 * Builds one database's report navigator list. It holds the categories of WORX_Reports for the
 * database's version key and kind, plus a "Recently Opened Reports" category filled by id from a
 * RecentReports list. rebuild first reads the database's statistic properties into
 * propertiesByReport_, then attaches them to every report it reads. rebuildRecent reuses that map
 * as it was left by the last rebuild. findReport hands out pointers into categories_, which the
 * next rebuild or rebuildRecent can invalidate.
 */
#include "reports/navigator/report_list.h"

#include "repository/db/db_query.h"

namespace orx::reports {

ReportList::ReportList(db::DbSession& repository, Database database)
    : repository_(repository), database_(std::move(database)) {}

void ReportList::rebuild(const RecentReports& recent) {
    readProperties();
    db::DbQuery query(repository_);
    // The second column tags each row: 0 for the literal recent row from Dual, 1 for real
    // categories. Ordering is by category text, so the recent row sorts by its caption among the
    // others. For example, it lands after "I/O" and before "SQL".
    query.setSql({QStringLiteral("select 'Recently Opened Reports' Category,0 from Dual Union All select distinct "
                                 "category,1 from WORX_Reports where version = :ver and ") +
                  awrCondition(database_.awr) + QStringLiteral(" order by category asc")});
    query.setText(QStringLiteral("ver"), database_.versionKey);
    query.open();
    std::vector<Category> categories;
    for (; !query.eof(); query.next()) {
        Category category;
        category.caption = query.field(0).asText();
        // The recent category is told by the tag column, not by its caption, so a real category
        // with the same text would still be queried normally.
        category.recent = query.field(1).asNumber() == 0;
        category.reports = category.recent ? recentReports(recent) : categoryReports(category.caption);
        categories.push_back(std::move(category));
    }
    categories_ = std::move(categories);
}

void ReportList::rebuildRecent(const RecentReports& recent) {
    // Before any rebuild, categories_ is empty and nothing is refilled.
    for (Category& category : categories_)
        if (category.recent) category.reports = recentReports(recent);
}

std::vector<ReportNode> ReportList::categoryReports(const QString& category) const {
    db::DbQuery query(repository_);
    query.setSql(QStringLiteral("Select * From WORX_Reports Where Category = :Cat and version = :ver and ") +
                 awrCondition(database_.awr) + QStringLiteral(" Order By Seq"));
    query.setText(QStringLiteral("Cat"), category);
    query.setText(QStringLiteral("ver"), database_.versionKey);
    query.open();
    std::vector<ReportNode> reports;
    for (; !query.eof(); query.next()) reports.push_back(ReportNode::fromRow(query));
    attachProperties(reports);
    return reports;
}

std::vector<ReportNode> ReportList::recentReports(const RecentReports& recent) const {
    std::vector<ReportNode> reports;
    // One query per id, so the result keeps the RecentReports order (newest first) and costs up to
    // kLimit queries.
    for (const qint64 id : recent.ids()) {
        db::DbQuery query(repository_);
        query.setSql(QStringLiteral("Select * From WORX_Reports Where Id = :id"));
        query.setInteger(QStringLiteral("id"), id);
        query.open();
        // A report deleted since it was opened is left out.
        if (!query.eof()) reports.push_back(ReportNode::fromRow(query));
    }
    attachProperties(reports);
    return reports;
}

// The database's statistic properties, read once per rebuild and hung under their reports.
void ReportList::readProperties() {
    // Properties are matched on the database's dbid and instance number, so another instance of
    // the same database gets its own set.
    db::DbQuery query(repository_);
    query.setSql(QStringLiteral("select id, rep_id, stat_name from orx_alert_def where dbid = :dbid and inst_num = "
                                ":inst_num order by id"));
    query.setInteger(QStringLiteral("dbid"), database_.dbid);
    query.setInteger(QStringLiteral("inst_num"), database_.instanceNumber);
    query.open();
    // Cleared only after the query opened, so properties from the previous rebuild are dropped
    // before the new ones are filled in.
    propertiesByReport_.clear();
    // Rows are grouped by rep_id (column 1). Because the query orders by id, each report's
    // properties stay in id order.
    for (; !query.eof(); query.next())
        propertiesByReport_[static_cast<qint64>(query.field(1).asNumber())].push_back(
            {static_cast<qint64>(query.field(0).asNumber()), query.field(2).asText()});
}

void ReportList::attachProperties(std::vector<ReportNode>& reports) const {
    // A report with no entry in the map keeps the properties vector it already had, which fromRow
    // leaves empty.
    for (ReportNode& report : reports)
        if (const auto found = propertiesByReport_.find(report.id); found != propertiesByReport_.end())
            report.properties = found->second;
}

const ReportNode* ReportList::findReport(qint64 id) const {
    // Linear search over all categories. A report listed both under recent and under its own
    // category resolves to whichever comes first in categories_.
    for (const Category& category : categories_)
        for (const ReportNode& report : category.reports)
            if (report.id == id) return &report;
    return nullptr;
}

std::optional<QString> ReportList::missingReportsMessage() const {
    // The recent row from Dual always comes back, so more than one category means at least one
    // real category exists. A list that was never rebuilt (size 0) also gets the message.
    if (categories_.size() > 1) return std::nullopt;
    if (database_.awr)
        return QStringLiteral(
            "No AWR reports found in the repository for the current version of Oracle. Select \"AWR Connections "
            "List\" node in the Object List navigation tree and load pre-defined reports for the required version "
            "of AWR using \"Reinstall Pre-Built AWR Reports To Repository\" link.");
    return QStringLiteral(
        "No STATSPACK reports found in the repository for the current version of Oracle. Select the current "
        "\"Orrery Repository\" node in the Object List navigation tree and load pre-defined reports for the "
        "required version of STATSPACK using \"Reinstall Pre-Built Statspack Reports\" link.");
}

}  // namespace orx::reports
