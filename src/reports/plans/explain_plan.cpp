#include "reports/plans/explain_plan.h"

#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"

#include <QUuid>

namespace orx::reports {
namespace {

// The plan query of the explain page, over the rows of one statement id. Other statements' rows
// stay in the table, so the tree starts at this statement's first row only: START WITH ID=0 alone
// would hang this statement's operations under every other plan's first row as well.
const QStringList planQuery = {
    QStringLiteral("select Level,"),
    QStringLiteral("Operation || ' ' || Options || Decode(Optimizer,null,'',' Optimizer: '||Optimizer)"),
    QStringLiteral("||Decode(Object_Name,null,'',' Object Name: '||Object_Name) "),
    QStringLiteral("||Decode(Object_Node,null,'',' Object Node: '||Object_Node) "),
    QStringLiteral("||Decode(Object_Owner,null,'',' Owner: '||Object_Owner) "),
    QStringLiteral("||Decode(Object_Type,null,'',' Object Type: '||Object_Type) "),
    QStringLiteral("||Decode(Cost,null,'',' Cost: '||Cost) "),
    QStringLiteral("||Decode(Cardinality,null,'',' Cardinality: '||Cardinality) "),
    QStringLiteral("||Decode(Other_Tag,null,'',' Other Tag: '||Other_Tag ) , "),
    QStringLiteral("Options from plan_table"),
    QStringLiteral("where Statement_ID = :statement_id "),
    QStringLiteral("connect by prior ID = Parent_ID and Statement_ID = :statement_id "),
    QStringLiteral("start with ID=0 and Statement_ID = :statement_id "),
};

void removeRows(db::DbSession& session, const QString& statementId) {
    db::DbStatement remove(session);
    remove.setSql(QStringLiteral("delete from plan_table where statement_id = :statement_id"));
    remove.setText(QStringLiteral("statement_id"), statementId);
    remove.execute();
    session.commit();
}

// Removes the statement id's rows when the explain is done, whichever way it ends.
class OwnRows {
public:
    OwnRows(db::DbSession& session, const QString& statementId) : session_(session), statementId_(statementId) {}
    ~OwnRows() {
        try {
            removeRows(session_, statementId_);
        } catch (const std::exception&) {
            // the explain's own error is the one to report
        }
    }
    OwnRows(const OwnRows&) = delete;
    OwnRows& operator=(const OwnRows&) = delete;

private:
    db::DbSession& session_;
    const QString statementId_;
};

}  // namespace

QString newStatementId() { return QStringLiteral("ORX") + QUuid::createUuid().toString(QUuid::Id128).left(24).toUpper(); }

std::vector<PlanLine> explainStatement(db::DbSession& session, const QString& sql, const QString& statementId) {
    OwnRows own(session, statementId);
    db::DbStatement explain(session);
    explain.addLine(QStringLiteral("begin execute immediate 'explain plan Set Statement_Id = ''%1'' for ").arg(statementId));
    for (const QString& line : sql.split(QLatin1Char('\n'))) explain.addLine(QString(line).replace(QLatin1Char('\''), QStringLiteral("''")));
    explain.addLine(QStringLiteral("'; end; "));
    explain.execute();

    db::DbQuery plan(session);
    plan.setSql(planQuery);
    plan.setText(QStringLiteral("statement_id"), statementId);
    plan.open();
    std::vector<PlanLine> lines;
    for (plan.first(); !plan.eof(); plan.next())
        lines.push_back({static_cast<int>(plan.field(0).asInteger()), plan.field(1).asText(), plan.field(2).asText()});
    return lines;
}

QString indentedPlan(const std::vector<PlanLine>& lines) {
    QString text;
    for (const PlanLine& line : lines) text += QString(2 * std::max(0, line.level - 1), QLatin1Char(' ')) + line.text + QLatin1Char('\n');
    return text;
}

}  // namespace orx::reports
