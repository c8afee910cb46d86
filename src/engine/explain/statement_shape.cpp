/*
 * Builds an estimated execution plan from a parsed statement's text alone. shapeOf reads the
 * outermost query block for grouping, single-row aggregates, DISTINCT, ORDER BY and ROWNUM limits,
 * and namedTables flattens FROM joins into text order. queryPlan asks the caller's TableReads
 * callback how each table is read, joins the reads left to right, then stacks grouping, DISTINCT,
 * stopkey and ordering steps on top. planFromShape wraps that tree in a SELECT statement step, or
 * for DML puts a load, update or delete step over the single target table.
 */
#include "engine/explain/statement_shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace orx::engine::explain {
namespace {

using sql::Expr;
using sql::ExprKind;

// Only a one-part call name without an OVER clause counts, so window functions and qualified names
// are not aggregates; the name is matched exactly against the upper-case list.
bool isAggregateCall(const Expr& e) {
    static constexpr std::array<std::string_view, 7> aggregates = {"COUNT", "SUM", "MIN", "MAX", "AVG", "STDDEV", "VARIANCE"};
    if (e.kind != ExprKind::Call || e.over || e.path.size() != 1) return false;
    for (std::string_view name : aggregates)
        if (e.path[0] == name) return true;
    return false;
}

// Whether the expression, outside its subqueries, holds a node the test accepts.
template <class Test>
bool holds(const Expr& e, const Test& test) {
    if (test(e)) return true;
    for (const auto& arg : e.args)
        if (arg && holds(*arg, test)) return true;
    // Only args, operand and elseExpr are descended, so any child held elsewhere in the node is
    // never tested.
    return (e.operand && holds(*e.operand, test)) || (e.elseExpr && holds(*e.elseExpr, test));
}

bool isRownum(const Expr& e) { return e.kind == ExprKind::Name && e.path.size() == 1 && e.path[0] == "ROWNUM"; }

// AND nodes are searched conjunct by conjunct and the first limit found wins; OR and every other
// combination give no limit.
std::optional<double> rownumLimit(const Expr& e) {
    if ((e.kind == ExprKind::Binary && e.text == "AND") || (e.kind == ExprKind::Chain && !e.operators.empty() && e.operators[0] == "AND")) {
        for (const auto& arg : e.args)
            if (auto limit = rownumLimit(*arg)) return limit;
        return std::nullopt;
    }
    // A ROWNUM comparison needs exactly two operands, one of them ROWNUM and the other a numeric
    // literal.
    if (e.kind != ExprKind::Binary || e.args.size() != 2) return std::nullopt;
    const bool left = isRownum(*e.args[0]);
    const Expr& bound = left ? *e.args[1] : *e.args[0];
    if ((!left && !isRownum(*e.args[1])) || bound.kind != ExprKind::Number) return std::nullopt;
    const double n = std::stod(bound.text);
    const std::string op = e.text;
    // Any equality gives a limit of one row, whatever the literal is.
    if (op == "=") return 1.0;
    // Operators are mirrored when ROWNUM is on the right: ROWNUM < 11 and 11 > ROWNUM both give
    // 10, and 5 >= ROWNUM gives 5.
    if ((left && op == "<=") || (!left && op == ">=")) return n;
    if ((left && op == "<") || (!left && op == ">")) return n - 1;
    return std::nullopt;
}

// Left before right keeps the tables in text order; table references of any other kind add
// nothing.
void flatten(const sql::TableRef& ref, std::vector<NamedTable>& out) {
    if (ref.kind == sql::TableRef::Kind::Join) {
        flatten(*ref.left, out);
        flatten(*ref.right, out);
    } else if (ref.kind == sql::TableRef::Kind::Table) {
        out.push_back({ref.name, ref.alias});
    }
}

PlanStep readTable(const TableRead& read, const PlanStyle& style) {
    if (!read.index) {
        // The scan reads every row but hands on only those the statement keeps, as the optimizer
        // estimates a filtered full scan.
        PlanStep scan = tableAccessFull(read.table, style);
        // Bytes shrink in proportion to the kept rows: 1000 rows of 50000 bytes with 20 selected
        // give 20 rows and 1000 bytes. The kept count never drops below 1, and a zero-row scan
        // keeps its bytes unchanged.
        const double kept = std::max(1.0, std::min(scan.cardinality, read.selected));
        scan.bytes = scan.cardinality > 0 ? std::round(scan.bytes * kept / scan.cardinality) : scan.bytes;
        scan.cardinality = kept;
        return scan;
    }
    // A unique probe is chosen only when the index is unique and at most one row is expected;
    // otherwise the index is range scanned.
    const bool unique = read.index->unique && read.selected <= 1;
    return tableByIndex(read.table, indexScan(read.table, *read.index, unique ? IndexScan::Unique : IndexScan::Range, 1, read.selected, style),
                        style);
}

PlanStep queryPlan(const sql::Query& query, const std::vector<NamedTable>& tables, const TableReads& reads, const std::string& qblock,
                   const PlanStyle& style) {
    std::optional<PlanStep> rows;
    // Instances are numbered 1, 2, ... in text order, matching the order namedTables returns.
    int instance = 0;
    for (const NamedTable& named : tables) {
        TableRead read = reads(named);
        read.table.instance = ++instance;
        read.table.qblock = qblock;
        PlanStep access = readTable(read, style);
        // The first table drives the plan. A later table read through an index is nested-loop
        // joined under the rows so far; without an index it is hash joined, with the new table
        // passed first.
        if (!rows) rows = std::move(access);
        else rows = read.index ? nestedLoops(std::move(*rows), std::move(access)) : hashJoin(std::move(access), std::move(*rows));
    }
    // A query without tables reads from fastDual.
    PlanStep result = rows ? std::move(*rows) : fastDual(style);
    const StatementShape shape = shapeOf(query);
    const std::string hashing = style.hashAggregation ? "HASH" : "SORT";
    // GROUP BY is estimated at a tenth of its input, at least one row: 250 rows give 25 and 5 give
    // 1. An aggregate without grouping gives exactly one row.
    if (shape.groupBy) result = sortStep(hashing, "GROUP BY", std::move(result), std::max(1.0, result.cardinality / 10));
    else if (shape.aggregate) result = sortStep("SORT", "AGGREGATE", std::move(result), 1);
    // The steps are stacked in this order: DISTINCT after grouping, then the ROWNUM stopkey, then
    // ORDER BY, which sorts only the rows the stopkey let through.
    if (shape.distinct) result = sortStep(hashing, "UNIQUE", std::move(result), result.cardinality);
    if (shape.rownumLimit) result = countStep("STOPKEY", std::move(result), *shape.rownumLimit);
    if (shape.orderBy) result = sortStep("SORT", "ORDER BY", std::move(result), result.cardinality);
    return result;
}

}  // namespace

StatementShape shapeOf(const sql::Query& query) {
    StatementShape shape;
    shape.orderBy = !query.orderBy.empty();
    // Set operations and queries without a block report only ORDER BY, which belongs to the whole
    // query.
    if (!query.block || query.op != sql::SetOp::None) return shape;
    const sql::QueryBlock& block = *query.block;
    shape.groupBy = !block.groupBy.empty();
    shape.distinct = block.distinct;
    for (const auto& item : block.items) {
        if (!item.expr) continue;
        shape.aggregate = shape.aggregate || holds(*item.expr, isAggregateCall);
        shape.rownum = shape.rownum || holds(*item.expr, isRownum);
    }
    // Under GROUP BY the grouping step already aggregates, so this flag marks only the single-row
    // case.
    shape.aggregate = shape.aggregate && !shape.groupBy;
    if (block.where) {
        shape.rownumLimit = rownumLimit(*block.where);
        shape.rownum = shape.rownum || holds(*block.where, isRownum);
    }
    return shape;
}

std::vector<NamedTable> namedTables(const sql::Statement& statement) {
    using K = sql::StatementKind;
    std::vector<NamedTable> tables;
    // A SELECT whose query has no block yields no tables.
    if (statement.kind == K::Select && statement.query->block)
        for (const sql::TableRef& ref : statement.query->block->from) flatten(ref, tables);
    if (statement.kind == K::Insert) tables.push_back({statement.insert->table, statement.insert->alias});
    if (statement.kind == K::Update) tables.push_back({statement.update->table, statement.update->alias});
    if (statement.kind == K::Delete) tables.push_back({statement.remove->table, statement.remove->alias});
    return tables;
}

PlanStep planFromShape(const sql::Statement& statement, const TableReads& reads, const PlanStyle& style) {
    using K = sql::StatementKind;
    if (statement.kind == K::Select)
        return statementStep("SELECT STATEMENT", single(queryPlan(*statement.query, namedTables(statement), reads, "SEL$1", style)), style);
    // Only INSERT, UPDATE and DELETE reach this point, and namedTables gives each of them exactly
    // one target.
    const NamedTable target = namedTables(statement).front();
    TableRead targetRead = reads(target);
    targetRead.table.instance = 1;
    std::vector<PlanStep> children;
    if (statement.kind == K::Insert) {
        // INSERT ... SELECT plans its source query over that query's own FROM tables; an INSERT
        // without a query gets no child.
        if (statement.insert->query) {
            std::vector<NamedTable> tables;
            if (statement.insert->query->block)
                for (const sql::TableRef& ref : statement.insert->query->block->from) flatten(ref, tables);
            children.push_back(queryPlan(*statement.insert->query, tables, reads, "SEL$1", style));
        }
        if (style.loadTable) {
            // LOAD TABLE wraps whatever source plan was built, or no children at all for an insert
            // without a query.
            PlanStep load = combine("LOAD TABLE", "CONVENTIONAL", std::move(children));
            load.objectOwner = targetRead.table.owner;
            load.objectName = targetRead.table.name;
            children = single(std::move(load));
        }
    } else {
        // The target is read under its own query block name, and the change step names the target
        // table as instance 1.
        targetRead.table.qblock = statement.kind == K::Update ? "UPD$1" : "DEL$1";
        PlanStep change = combine(statement.kind == K::Update ? "UPDATE" : "DELETE", "", single(readTable(targetRead, style)));
        change.objectOwner = targetRead.table.owner;
        change.objectName = targetRead.table.name;
        change.objectInstance = 1;
        change.objectType = "TABLE";
        children = single(std::move(change));
    }
    PlanStep root = statementStep(statement.kind == K::Insert ? "INSERT STATEMENT" : statement.kind == K::Update ? "UPDATE STATEMENT" : "DELETE STATEMENT",
                                  std::move(children), style);
    // The root's cost and cardinality are floored at 1, so a DML plan never reports zero.
    root.cost = std::max(1.0, root.cost);
    root.cardinality = std::max(1.0, root.cardinality);
    return root;
}

}  // namespace orx::engine::explain
