/*
 * Builds an estimated execution plan as a tree of PlanStep in Oracle's terms. The access-path
 * functions make leaf steps for tables, indexes and DUAL, and the combining functions wrap them
 * into joins, sorts, counts and the statement row. Each parent adds up its children's cost and
 * derives its cardinality and bytes from theirs. Costs start from block counts worked out from a
 * table's row count and row width. planRows flattens a finished tree depth first into numbered
 * rows that point back into it, so the tree must outlive those rows.
 */
#include "engine/explain/plan_step.h"

#include "engine/catalog/plan_table.h"

#include <algorithm>
#include <cmath>

namespace orx::engine::explain {
namespace {

constexpr double blockBytes = 8192 * 0.8;  // a block's usable space at the default PCTFREE
constexpr double indexEntryBytes = 16;
constexpr double multiblockReads = 6.6;    // what one multiblock read is worth in single reads

// Rounds up to a whole number, and the epsilon keeps a value a hair above an integer at that
// integer: 3.0000000001 gives 3, 3.2 gives 4, and negatives give 0.
double whole(double value) { return std::max(0.0, std::ceil(value - 1e-9)); }
// Rounds to the nearest integer but never below one, so an empty or fractional estimate still
// reports a row: 0.3 gives 1 and 2.5 gives 3.
double atLeastOne(double value) { return std::max(1.0, std::round(value)); }

// Divides total bytes by a block's usable space, with a floor of one: 1000 rows of 48 bytes are
// 48000 / 6553.6 = 7.3, so 8 blocks.
double blocks(const TableSource& table) { return std::max(1.0, std::ceil(table.rows * table.rowBytes / blockBytes)); }
// Works like blocks but with a fixed entry size in place of the row width: 1000 entries are 16000
// / 6553.6 = 2.4, so 3 leaf blocks.
double leafBlocks(const TableSource& table) { return std::max(1.0, std::ceil(table.rows * indexEntryBytes / blockBytes)); }
// Average bytes per row, or 0 for a step without rows, so that joining an empty input adds no
// width and never divides by zero.
double rowWidth(const PlanStep& step) { return step.cardinality > 0 ? step.bytes / step.cardinality : 0; }

// Fills the fields that every table-naming step shares; callers set cost, cardinality and bytes
// and may override objectType. Without query blocks, the step is marked ANALYZED instead of being
// given an alias and a query block.
PlanStep objectStep(const std::string& operation, const std::string& options, const TableSource& table, const PlanStyle& style) {
    PlanStep step;
    step.operation = operation;
    step.options = options;
    step.objectOwner = table.owner;
    step.objectName = table.name;
    step.objectInstance = table.instance;
    step.objectType = "TABLE";
    if (style.queryBlocks) {
        step.qblockName = table.qblock;
        if (!table.alias.empty()) step.objectAlias = table.alias + "@" + table.qblock;
    }
    if (!style.queryBlocks) step.optimizer = "ANALYZED";
    return step;
}

}  // namespace

// Each flag is a threshold on releaseNumber's result, so a lower release falls back to the CHOOSE
// goal and the older operations.
PlanStyle planStyle(std::string_view version) {
    const int release = releaseNumber(version);
    PlanStyle style;
    style.optimizer = release >= 100 ? "ALL_ROWS" : "CHOOSE";
    style.queryBlocks = release >= 100;
    style.fastDual = release >= 100;
    style.hashAggregation = release >= 102;
    style.loadTable = release >= 110;
    return style;
}

// The cost is 2 plus the blocks read in multiblock units: the 8-block table above costs 2 + ceil(8
// / 6.6) = 4.
PlanStep tableAccessFull(const TableSource& table, const PlanStyle& style) {
    PlanStep step = objectStep("TABLE ACCESS", "FULL", table, style);
    step.cost = 2 + whole(blocks(table) / multiblockReads);
    step.cardinality = atLeastOne(table.rows);
    step.bytes = whole(step.cardinality * table.rowBytes);
    return step;
}

// Fixed tables cost nothing to read, and the step is shown as a VIEW instead of a TABLE.
PlanStep fixedTableFull(const TableSource& table, const PlanStyle& style) {
    PlanStep step = objectStep("FIXED TABLE", "FULL", table, style);
    step.objectType = "VIEW";
    step.cost = 0;
    step.cardinality = atLeastOne(table.rows);
    step.bytes = whole(step.cardinality * table.rowBytes);
    return step;
}

PlanStep tableAccessByRowid(const TableSource& table, const std::string& options, const PlanStyle& style) {
    PlanStep step = objectStep("TABLE ACCESS", options, table, style);
    // A user rowid fetches one row, and any other rowid option assumes a twentieth of the table.
    step.cardinality = options == "BY USER ROWID" ? 1 : atLeastOne(table.rows / 20);
    // The cost adds one per hundred rows fetched: 5000 rows give 250, so the cost is 1 + ceil(2.5)
    // = 4.
    step.cost = 1 + whole(step.cardinality / 100);
    step.bytes = whole(step.cardinality * table.rowBytes);
    return step;
}

// The step starts from the table's fields and then takes the index's owner and name; the instance
// is set to 0, none, because only table steps carry one.
PlanStep indexScan(const TableSource& table, const IndexSource& index, IndexScan scan, int searchColumns, double selected,
                   const PlanStyle& style) {
    // The order must match the IndexScan enumerators, since the cast indexes this array.
    static const char* const options[] = {"UNIQUE SCAN", "RANGE SCAN", "FULL SCAN"};
    PlanStep step = objectStep("INDEX", options[static_cast<int>(scan)], table, style);
    step.objectOwner = index.owner;
    step.objectName = index.name;
    step.objectType = index.unique ? "INDEX (UNIQUE)" : "INDEX";
    step.objectInstance = 0;
    step.searchColumns = searchColumns;
    const double leaves = leafBlocks(table);
    switch (scan) {
    case IndexScan::Unique:
        step.cardinality = 1;
        // A unique probe costs 1, or 0 when the table has no rows.
        step.cost = table.rows > 0 ? 1 : 0;
        break;
    case IndexScan::Range:
        step.cardinality = atLeastOne(std::min(selected, table.rows));
        // The leaf blocks are scaled by the fraction of rows selected, and max guards against an
        // empty table: with 3 leaves, 1000 rows and 50 selected, the cost is 1 + ceil(0.15) = 2.
        step.cost = 1 + whole(leaves * step.cardinality / std::max(1.0, table.rows));
        break;
    case IndexScan::Full:
        step.cardinality = atLeastOne(table.rows);
        step.cost = 1 + leaves;
        break;
    }
    // Index steps size their bytes by index entries, not by the table's row width.
    step.bytes = whole(step.cardinality * indexEntryBytes);
    return step;
}

// The index step is moved in by value and becomes the only child. Its cardinality and cost are
// read before the move: with an index cost of 2, 50 rows and 8 table blocks, the cost is 2 +
// min(50, 8) = 10.
PlanStep tableByIndex(const TableSource& table, PlanStep index, const PlanStyle& style) {
    PlanStep step = objectStep("TABLE ACCESS", "BY INDEX ROWID", table, style);
    step.cardinality = index.cardinality;
    // each row fetched through the index may sit in another block, up to every block of the table
    step.cost = index.cost + std::min(step.cardinality, blocks(table));
    step.bytes = whole(step.cardinality * table.rowBytes);
    step.children.push_back(std::move(index));
    return step;
}

// Both styles cost 2 and return one row; only the older style names SYS.DUAL as a full-scanned
// table with 2 bytes.
PlanStep fastDual(const PlanStyle& style) {
    PlanStep step;
    if (style.fastDual) {
        step.operation = "FAST DUAL";
        step.cost = 2;
    } else {
        step.operation = "TABLE ACCESS";
        step.options = "FULL";
        step.objectOwner = "SYS";
        step.objectName = "DUAL";
        step.objectType = "TABLE";
        step.cost = 2;
        step.bytes = 2;
    }
    step.cardinality = 1;
    return step;
}

std::vector<PlanStep> single(PlanStep step) {
    std::vector<PlanStep> steps;
    steps.push_back(std::move(step));
    return steps;
}

// The inner step runs once per outer row, and an empty outer still counts as one run. An outer
// step of cost 4 with 10 rows and an inner step of cost 2 gives 4 + 10 * 2 = 24. The result has 10
// * max(1, inner rows) rows.
PlanStep nestedLoops(PlanStep outer, PlanStep inner) {
    PlanStep step;
    step.operation = "NESTED LOOPS";
    step.cost = outer.cost + std::max(1.0, outer.cardinality) * inner.cost;
    step.cardinality = atLeastOne(outer.cardinality * std::max(1.0, inner.cardinality));
    step.bytes = whole(step.cardinality * (rowWidth(outer) + rowWidth(inner)));
    step.children.push_back(std::move(outer));
    step.children.push_back(std::move(inner));
    return step;
}

PlanStep hashJoin(PlanStep build, PlanStep probe) {
    PlanStep step;
    step.operation = "HASH JOIN";
    // Both inputs are read once, plus 1, plus one for each full MiB of their combined bytes: 3 MiB
    // adds 3.
    step.cost = build.cost + probe.cost + 1 + whole((build.bytes + probe.bytes) / (1024 * 1024));
    // The join returns as many rows as its larger input, not their product.
    step.cardinality = atLeastOne(std::max(build.cardinality, probe.cardinality));
    step.bytes = whole(step.cardinality * (rowWidth(build) + rowWidth(probe)));
    step.children.push_back(std::move(build));
    step.children.push_back(std::move(probe));
    return step;
}

// The cost always sums every child. Cardinality and bytes come from the first child, which is why
// an empty list leaves them at 0.
PlanStep combine(const std::string& operation, const std::string& options, std::vector<PlanStep> children) {
    PlanStep step;
    step.operation = operation;
    step.options = options;
    for (const PlanStep& child : children) step.cost += child.cost;
    if (!children.empty()) {
        step.cardinality = children.front().cardinality;
        step.bytes = children.front().bytes;
    }
    // UNION-ALL discards the first child's figures and sums every child's instead.
    if (operation == "UNION-ALL") {
        step.cardinality = 0;
        step.bytes = 0;
        for (const PlanStep& child : children) {
            step.cardinality += child.cardinality;
            step.bytes += child.bytes;
        }
    }
    step.children = std::move(children);
    return step;
}

PlanStep sortStep(const std::string& operation, const std::string& options, PlanStep child, double rows) {
    PlanStep step;
    step.operation = operation;
    step.options = options;
    const double input = std::max(1.0, child.cardinality);
    // AGGREGATE and GROUP BY NOSORT add no cost. Other sorts add 1 + ceil(n * log2(n + 1) / 5000):
    // 1000 input rows give 1000 * 9.97 / 5000 = 1.99, so 3 is added.
    step.cost = child.cost + (options == "AGGREGATE" || options == "GROUP BY NOSORT" ? 0 : 1 + whole(input * std::log2(input + 1) / 5000));
    // The requested row count is capped at the input's row count, with a floor of one.
    step.cardinality = atLeastOne(std::min(rows, input));
    step.bytes = whole(step.cardinality * rowWidth(child));
    step.children.push_back(std::move(child));
    return step;
}

// The cost passes through unchanged. STOPKEY caps the rows at the limit: a limit of 10 over 500
// rows gives 10, and a limit of 0 still gives 1.
PlanStep countStep(const std::string& options, PlanStep child, double limit) {
    PlanStep step;
    step.operation = "COUNT";
    step.options = options;
    step.cost = child.cost;
    step.cardinality = options == "STOPKEY" ? atLeastOne(std::min(limit, child.cardinality)) : child.cardinality;
    step.bytes = whole(step.cardinality * rowWidth(child));
    step.children.push_back(std::move(child));
    return step;
}

// The statement row is a combine with no options; only it carries the style's optimizer goal.
PlanStep statementStep(const std::string& operation, std::vector<PlanStep> children, const PlanStyle& style) {
    PlanStep step = combine(operation, "", std::move(children));
    step.optimizer = style.optimizer;
    return step;
}

// Ids follow visit order, so a parent always precedes its children. Each row keeps a pointer into
// root's tree, which stays valid only while that tree is alive and unmoved.
std::vector<PlanRow> planRows(const PlanStep& root) {
    std::vector<PlanRow> rows;
    struct Walker {
        std::vector<PlanRow>& rows;
        void visit(const PlanStep& step, int parent, int depth, int position) {
            const int id = static_cast<int>(rows.size());
            rows.push_back({id, parent, depth, position, &step});
            int childPosition = 0;
            // The pre-increment numbers siblings from 1.
            for (const PlanStep& child : step.children) visit(child, id, depth + 1, ++childPosition);
        }
    } walker{rows};
    // The root has no parent (-1), and its position holds its cost truncated to an int.
    walker.visit(root, -1, 0, static_cast<int>(root.cost));
    return rows;
}

double ioCost(const PlanStep& step) { return step.cost; }

// Worked from cost and rows only: cost 4 with 10 rows gives 4 * 7143 + 10 * 150 = 30072.
double cpuCost(const PlanStep& step) { return whole(step.cost * 7143 + step.cardinality * 150); }

// Never below one second: cost 4 gives ceil(0.048) = 1, and cost 2000 gives 24.
double estimatedSeconds(const PlanStep& step) { return std::max(1.0, whole(step.cost * 12.0 / 1000)); }

}  // namespace orx::engine::explain
