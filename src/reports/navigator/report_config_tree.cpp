/*
 * Builds a three-level tree of versions, categories and reports from WORX_REPORTS for one kind,
 * AWR or STATSPACK, chosen by awr_. rebuild runs one query for the distinct version keys. For each
 * version, categoriesOf runs one query for its categories. For each category, reportsOf runs one
 * query for its reports. A rebuild therefore issues one query, plus one per version, plus one per
 * category, all on the same session. The finished vector is moved into versions_ only at the end,
 * so the previous tree stays in place until every query has been read.
 */
#include "reports/navigator/report_config_tree.h"

#include "repository/db/db_query.h"
#include "repository/release_order.h"

#include <algorithm>

namespace orx::reports {

QString ReportConfigTree::caption() const {
    return awr_ ? QStringLiteral("Configure AWR Reports") : QStringLiteral("Configure STATSPACK Reports");
}

void ReportConfigTree::rebuild(db::DbSession& repository) {
    db::DbQuery query(repository);
    // The SQL orders version keys as text only; the real order comes from the sort below.
    query.setSql(QStringLiteral("select distinct version from WORX_REPORTS where ") + awrCondition(awr_) +
                 QStringLiteral(" order by version asc"));
    query.open();
    std::vector<Version> versions;
    for (; !query.eof(); query.next()) {
        const QString key = query.field(0).asText();
        const QString prefix = awr_ ? QStringLiteral("AWR Version ") : QStringLiteral("STATSPACK Version ");
        versions.push_back({key, prefix + key, categoriesOf(repository, key)});
    }
    // Re-sorts by releaseLess on versionKey. Because the sort is stable, keys that releaseLess
    // treats as equal keep the text order the query returned.
    std::ranges::stable_sort(versions, releaseLess, &Version::versionKey);
    versions_ = std::move(versions);
}

std::vector<ReportConfigTree::Category> ReportConfigTree::categoriesOf(db::DbSession& repository,
                                                                       const QString& versionKey) const {
    db::DbQuery query(repository);
    query.setSql(QStringLiteral("select distinct category from WORX_REPORTS where version = :ver and ") +
                 awrCondition(awr_) + QStringLiteral(" order by category asc"));
    // Version and category are bound as parameters rather than spliced into the SQL; only the
    // fixed awr condition is concatenated.
    query.setText(QStringLiteral("ver"), versionKey);
    query.open();
    std::vector<Category> categories;
    for (; !query.eof(); query.next()) {
        const QString category = query.field(0).asText();
        categories.push_back({category, reportsOf(repository, versionKey, category)});
    }
    return categories;
}

std::vector<ReportNode> ReportConfigTree::reportsOf(db::DbSession& repository, const QString& versionKey,
                                                    const QString& category) const {
    db::DbQuery query(repository);
    // Reports within a category come back in seq order, which is their place in the tree.
    query.setSql(QStringLiteral("select * from WORX_REPORTS where version = :ver and category = :cat and ") +
                 awrCondition(awr_) + QStringLiteral(" order by seq asc"));
    query.setText(QStringLiteral("ver"), versionKey);
    query.setText(QStringLiteral("cat"), category);
    query.open();
    std::vector<ReportNode> reports;
    for (; !query.eof(); query.next()) reports.push_back(ReportNode::fromRow(query));
    return reports;
}

}  // namespace orx::reports
