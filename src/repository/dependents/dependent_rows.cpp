#include "repository/dependents/dependent_rows.h"

#include "repository/db/db_statement.h"

#include <QStringList>

namespace orx::repository {
namespace {

// The tables whose rows name a statistic property by its id (stat_id).
const QStringList kPropertyChildTables{QStringLiteral("orx_baselines"), QStringLiteral("orx_sched"),
                                       QStringLiteral("orx_fv_stat"), QStringLiteral("orx_alert_history")};

// One block deleting the properties chosen by `propertyFilter` (a condition on orx_alert_def) and
// their children, children first. Identifiers are handed out as max(id)+1, so a child left behind
// would attach itself to an unrelated statistic that later receives the same id.
QStringList removalLines(const QString& propertyFilter) {
    QStringList lines;
    for (const QString& table : kPropertyChildTables)
        lines.append(QStringLiteral(" Delete From %1 Where stat_id in (Select id From orx_alert_def Where %2);")
                         .arg(table, propertyFilter));
    lines.append(QStringLiteral(" Delete From orx_alert_def Where %1;").arg(propertyFilter));
    return lines;
}

QStringList block(QStringList lines) {
    lines.prepend(QStringLiteral("Begin"));
    lines.append(QStringLiteral("end;"));
    return lines;
}

}  // namespace

void removeProperty(db::DbSession& repository, qint64 propertyId) {
    db::DbStatement remove(repository);
    remove.setSql(block(removalLines(QStringLiteral("id = :id"))));
    remove.setInteger(QStringLiteral("id"), propertyId);
    remove.execute();
}

// A property keeps its own copy of the report's SQL text, and the service evaluates every active
// property and draws every schedule of one in each cycle: left behind, they would go on alerting
// and charting from a report nobody can see any more.
void removeReportDependents(db::DbSession& repository, qint64 reportId) {
    db::DbStatement remove(repository);
    remove.setSql(block(removalLines(QStringLiteral("rep_id = :id"))));
    remove.setInteger(QStringLiteral("id"), reportId);
    remove.execute();
}

void removeReportSet(db::DbSession& repository, const QString& versionKey, bool awr) {
    QStringList lines = removalLines(
        QStringLiteral("rep_id in (Select id From worx_reports Where version = :ver and awr = :awr)"));
    lines.append(QStringLiteral(" Delete From worx_reports where version = :ver and awr = :awr;"));
    db::DbStatement remove(repository);
    remove.setSql(block(lines));
    remove.setText(QStringLiteral("ver"), versionKey);
    remove.setText(QStringLiteral("awr"), awr ? QStringLiteral("Y") : QStringLiteral("N"));
    remove.execute();
}

void removeDatabaseDependents(db::DbSession& repository, qint64 dbid) {
    db::DbStatement remove(repository);
    remove.setSql(block(removalLines(QStringLiteral("dbid = :dbid"))));
    remove.setInteger(QStringLiteral("dbid"), dbid);
    remove.execute();
}

}  // namespace orx::repository
