#pragma once

#include "engine/explain/plan_step.h"
#include "engine/sql/ast.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orx::engine::explain {

// What the outermost query block of a statement asks for beyond reading its tables.
struct StatementShape {
    bool aggregate = false;  // aggregates without GROUP BY: one row
    bool groupBy = false;
    bool distinct = false;
    bool orderBy = false;
    bool rownum = false;                // ROWNUM is selected or compared
    std::optional<double> rownumLimit;  // ROWNUM <= n, ROWNUM < n, ROWNUM = 1
};
StatementShape shapeOf(const sql::Query& query);

// A table a statement names, in the order of the text: [schema,] name and alias.
struct NamedTable {
    std::vector<std::string> name;
    std::string alias;
};
// The tables of the outermost query block (joins flattened); for DML the changed table.
std::vector<NamedTable> namedTables(const sql::Statement& statement);

// How a statement built from its shape reads one table: the table and, when an index serves the
// statement's predicates, the index and the rows one probe returns.
struct TableRead {
    TableSource table;
    std::optional<IndexSource> index;
    double selected = 0;
};
using TableReads = std::function<TableRead(const NamedTable& table)>;

// A plan made from the statement's text alone, for statements whose tables exist only in the
// workload's figures: each table read as `reads` says, joined in the order of the text (nested
// loops into an index, else a hash join), then the shape's grouping, ordering and row limit.
PlanStep planFromShape(const sql::Statement& statement, const TableReads& reads, const PlanStyle& style);

}  // namespace orx::engine::explain
