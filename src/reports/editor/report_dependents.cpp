#include "reports/editor/report_dependents.h"

#include "repository/db/db_statement.h"

namespace orx::reports {
namespace {

// The tables whose rows name a statistic property by its id (stat_id).
const QStringList kPropertyChildTables{QStringLiteral("orx_baselines"), QStringLiteral("orx_sched"),
                                       QStringLiteral("orx_fv_stat"), QStringLiteral("orx_alert_history")};

QStringList removalBlock() {
    QStringList block{QStringLiteral("Begin")};
    for (const QString& table : kPropertyChildTables)
        block.append(
            QStringLiteral(" Delete From %1 Where stat_id in (Select id From orx_alert_def Where rep_id = :id);")
                .arg(table));
    block.append(QStringLiteral(" Delete From orx_alert_def Where rep_id = :id; end;"));
    return block;
}

}  // namespace

// A property keeps its own copy of the report's SQL text, and the service evaluates every active
// property and draws every schedule of one in each cycle: left behind, they would go on alerting
// and charting from a report nobody can see any more. Their children go too, because identifiers
// are handed out as max(id)+1: a stray schedule or baseline whose stat_id comes round again would
// attach itself to an unrelated statistic created later.
void removeReportDependents(db::DbSession& repository, qint64 reportId) {
    db::DbStatement remove(repository);
    remove.setSql(removalBlock());
    remove.setInteger(QStringLiteral("id"), reportId);
    remove.execute();
}

}  // namespace orx::reports
