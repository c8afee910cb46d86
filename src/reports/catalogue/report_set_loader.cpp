/*
 * Writes report sets into WORX_REPORTS. removeReportSet deletes a set's rows by version key and
 * kind; loadReportSet does the same and then inserts one row per report through a PL/SQL block
 * that picks its own identifier. Neither one commits.
 */
#include "reports/catalogue/report_set_loader.h"

#include "reports/navigator/report_node.h"

#include "repository/db/db_statement.h"

namespace orx::reports {
namespace {

// The identifier is read and used inside the same block for each row. With a largest id of 7 the
// row gets 8, and an empty table gives nvl(...,1)+1 = 2.
const QStringList kInsertBlock{
    QStringLiteral("declare"),
    QStringLiteral("  new_id number;"),
    QStringLiteral("begin"),
    QStringLiteral("  select nvl(max(id),1) into new_id from WORX_REPORTS;"),
    QStringLiteral("  new_id := new_id + 1;"),
    QStringLiteral("  insert into WORX_REPORTS (id, rep_id, src_id, category, version, title, query, query1, seq, descr, awr)"),
    QStringLiteral("  values (new_id, :rep_id, 1, :category, :version, :title, :query, :query1, :seq, :descr, :awr);"),
    QStringLiteral("end;"),
};

void insertReport(db::DbSession& session, const ReportSet& set, const PrebuiltReport& report) {
    db::DbStatement insert(session);
    insert.setSql(kInsertBlock);
    insert.setInteger(QStringLiteral("rep_id"), 0);
    insert.setText(QStringLiteral("category"), report.category);
    insert.setText(QStringLiteral("version"), set.versionKey);
    insert.setText(QStringLiteral("title"), report.title);
    // A 5000-character query goes in as its first 4000 characters in query and the remaining 1000
    // in query1.
    insert.setText(QStringLiteral("query"), report.query.left(kQueryColumnLength));
    insert.setText(QStringLiteral("query1"), report.query.mid(kQueryColumnLength));
    insert.setInteger(QStringLiteral("seq"), report.seq);
    insert.setText(QStringLiteral("descr"), report.description);
    insert.setText(QStringLiteral("awr"), awrFlag(set.awr));
    insert.execute();
}

}  // namespace

void removeReportSet(db::DbSession& session, const ReportSet& set) {
    db::DbStatement remove(session);
    remove.setSql(QStringLiteral("Begin Delete From WORX_REPORTS Where version = :ver and awr = :awr; end;"));
    remove.setText(QStringLiteral("ver"), set.versionKey);
    remove.setText(QStringLiteral("awr"), awrFlag(set.awr));
    remove.execute();
}

void loadReportSet(db::DbSession& session, const ReportSet& set, const ReportLoadProgress& progress) {
    // Removing first makes a reload replace the set's rows rather than add to them.
    removeReportSet(session, set);
    int loaded = 0;
    for (const PrebuiltReport& report : set.reports) {
        insertReport(session, set, report);
        // Reports 1, 2 and so on, up to the set's report count.
        if (progress) progress(set, ++loaded);
    }
}

}  // namespace orx::reports
