/*
 * Carries out EXPLAIN PLAN. It resolves the plan table (PLAN_TABLE by default) with insert access,
 * then translates the target statement without bind types. SQLite's plan for the target is shaped
 * into Oracle plan steps, flattened into rows, and inserted one row per step. Every column the
 * plan table has is filled by name through columnValue, and a PLAN_ID column gets one past the
 * table's current maximum.
 */
#include "engine/session/explain_runner.h"

#include "engine/explain/sqlite_plan.h"
#include "engine/session/sqlite_statement.h"
#include "engine/values/ora_error.h"

#include <algorithm>
#include <cmath>

namespace orx::engine {
namespace {

translate::Translation translateTarget(EngineSession& session, const sql::Statement& target) {
    using K = sql::StatementKind;
    // With no bind types, binds in the explained statement are translated untyped.
    const translate::BindTypes noBinds;
    switch (target.kind) {
    case K::Select: return translate::translateQuery(*target.query, session.lookup(), noBinds);
    case K::Insert: return translate::translateInsert(*target.insert, session.lookup(), noBinds);
    case K::Update: return translate::translateUpdate(*target.update, session.lookup(), noBinds);
    case K::Delete: return translate::translateDelete(*target.remove, session.lookup(), noBinds);
    default: break;
    }
    throw OraError::invalidSqlStatement();
}

translate::TableInfo planTable(EngineSession& session, const std::vector<std::string>& into) {
    try {
        return session.lookup().table(into.empty() ? std::vector<std::string>{"PLAN_TABLE"} : into, translate::Access::Insert);
    } catch (const OraError& e) {
        // ORA-00942 (table or view does not exist) is reported as ORA-02404. Other errors, such as
        // missing privileges, pass through unchanged.
        if (e.code() == 942) throw OraError(2404, "specified plan table not found");
        throw;
    }
}

// Rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
Value figure(double value) { return Value::integer(static_cast<std::int64_t>(std::llround(value))); }

// The value of one plan table column for a row of the plan.
Value columnValue(const std::string& column, const explain::PlanRow& row, const sql::ExplainStatement& explain, double now, std::int64_t planId) {
    const explain::PlanStep& s = *row.step;
    // A negative parent id marks the statement's top row, whose PARENT_ID is NULL.
    const bool statementRow = row.parentId < 0;
    if (column == "STATEMENT_ID") return explain.statementId ? Value::text(*explain.statementId) : Value();
    if (column == "PLAN_ID") return Value::integer(planId);
    if (column == "TIMESTAMP") return Value::date(now);
    if (column == "OPERATION") return Value::text(s.operation);
    if (column == "OPTIONS") return Value::text(s.options);
    if (column == "OBJECT_OWNER") return Value::text(s.objectOwner);
    if (column == "OBJECT_NAME") return Value::text(s.objectName);
    if (column == "OBJECT_ALIAS") return Value::text(s.objectAlias);
    // A non-positive instance number is stored as NULL.
    if (column == "OBJECT_INSTANCE") return s.objectInstance > 0 ? Value::integer(s.objectInstance) : Value();
    if (column == "OBJECT_TYPE") return Value::text(s.objectType);
    if (column == "OPTIMIZER") return Value::text(s.optimizer);
    if (column == "SEARCH_COLUMNS") return Value::integer(s.searchColumns);
    if (column == "ID") return Value::integer(row.id);
    if (column == "PARENT_ID") return statementRow ? Value() : Value::integer(row.parentId);
    if (column == "DEPTH") return Value::integer(row.depth);
    if (column == "POSITION") return Value::integer(row.position);
    if (column == "COST") return figure(s.cost);
    if (column == "CARDINALITY") return figure(s.cardinality);
    if (column == "BYTES") return figure(s.bytes);
    if (column == "CPU_COST") return figure(explain::cpuCost(s));
    if (column == "IO_COST") return figure(explain::ioCost(s));
    if (column == "TIME") return figure(explain::estimatedSeconds(s));
    if (column == "QBLOCK_NAME") return Value::text(s.qblockName);
    // Columns it does not know are NULL, so a plan table with extra columns still takes rows.
    return Value();
}

}  // namespace

void explainPlan(EngineSession& session, const sql::ExplainStatement& explain) {
    // The plan table, the translation and the plan are all worked out before beforeWrite, so a
    // failure there opens no transaction.
    const translate::TableInfo table = planTable(session, explain.into);
    const translate::Translation translation = translateTarget(session, *explain.target);
    const explain::PlanStep plan =
        explain::planFromSqlite(session.connection(), *explain.target, translation, explain::planStyle(session.serverVersion()));

    std::vector<std::string> columns;
    std::string names, parameters;
    for (const translate::ColumnInfo& c : table.columns) {
        columns.push_back(c.name);
        names += (names.empty() ? "\"" : ", \"") + c.name + "\"";
        // For columns A and B this builds "\"A\", \"B\"" and "?1, ?2".
        parameters += (parameters.empty() ? "?" : ", ?") + std::to_string(columns.size());
    }
    const bool hasPlanId = std::find(columns.begin(), columns.end(), "PLAN_ID") != columns.end();
    // The transaction, with its write lock, is taken before MAX is read.
    session.beforeWrite();
    std::int64_t planId = 0;
    if (hasPlanId) {
        // An empty table gives 1. Without a PLAN_ID column, planId stays 0 and is never written.
        SqliteStatement last(session.connection().handle(), "SELECT COALESCE(MAX(\"PLAN_ID\"), 0) + 1 FROM " + table.sqlName);
        if (last.step()) planId = last.column(0, ValueType::Number).asInteger();
    }
    SqliteStatement insert(session.connection().handle(), "INSERT INTO " + table.sqlName + " (" + names + ") VALUES (" + parameters + ")");
    for (const explain::PlanRow& row : explain::planRows(plan)) {
        for (std::size_t i = 0; i < columns.size(); ++i)
            insert.bind(static_cast<int>(i) + 1, columnValue(columns[i], row, explain, session.now(), planId));
        insert.step();
        insert.reset();
    }
}

}  // namespace orx::engine
