#pragma once

#include "engine/catalog/connection.h"
#include "engine/explain/plan_step.h"
#include "engine/sql/ast.h"
#include "engine/translate/translator.h"

namespace orx::engine::explain {

// The plan SQLite chooses for the translation of `statement` (EXPLAIN QUERY PLAN), in Oracle's
// operations: the tables and indexes under their Oracle names, costs and cardinalities from the
// tables' row counts. The translation is prepared, never run.
PlanStep planFromSqlite(Connection& db, const sql::Statement& statement, const translate::Translation& translation,
                        const PlanStyle& style);

}  // namespace orx::engine::explain
