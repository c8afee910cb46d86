#pragma once

#include <QString>

#include <vector>

namespace orx::db {
class DbSession;
}

namespace orx::reports {

// One operation of a plan as the hierarchical plan query reads it: its level from 1 at the
// statement row, the text of operation, options and attributes, and the options alone.
struct PlanLine {
    int level = 0;
    QString text;
    QString options;
};

// A statement id for one explain, so that its rows can be told from other explains' rows in a
// shared plan table.
QString newStatementId();

// Explains `sql` in the session under `statementId`: the statement is put into an EXPLAIN PLAN
// run by EXECUTE IMMEDIATE (its quotes doubled), the plan read in the tree's order, and the rows
// of this statement id removed again (and committed), also when the explain fails. The session's
// errors (an invalid statement, no plan table, no privilege) throw DbError.
std::vector<PlanLine> explainStatement(db::DbSession& session, const QString& sql, const QString& statementId);

// The plan as text: one line per operation, indented two blanks per level below the first.
QString indentedPlan(const std::vector<PlanLine>& lines);

}  // namespace orx::reports
