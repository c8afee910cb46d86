#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orx::engine::explain {

// How the release words its plans: the optimizer goal, hash aggregation from 10.2, FAST DUAL and
// query block names from 10g, LOAD TABLE CONVENTIONAL under inserts from 11g.
struct PlanStyle {
    std::string optimizer = "ALL_ROWS";
    bool queryBlocks = true;
    bool fastDual = true;
    bool hashAggregation = true;
    bool loadTable = true;
};
PlanStyle planStyle(std::string_view version);

// One operation of an execution plan with the operations that feed it, in Oracle's terms.
// Costs and cardinalities are the optimizer's estimates; a parent's cost includes its children's.
struct PlanStep {
    std::string operation;
    std::string options;
    std::string objectOwner;
    std::string objectName;
    std::string objectAlias;  // ALIAS@QBLOCK, from 10g
    std::string objectType;
    std::string optimizer;
    std::string qblockName;
    int objectInstance = 0;   // the table's place in the statement text; 0: none
    int searchColumns = 0;
    double cost = 0;
    double cardinality = 0;
    double bytes = 0;
    std::vector<PlanStep> children;
};

// What an access path reads from: a table's identity and the figures its costs come from.
struct TableSource {
    std::string owner;
    std::string name;
    std::string alias;      // as the statement names it; empty: none
    std::string qblock;     // SEL$1 ...
    int instance = 0;
    double rows = 0;        // the table's row count
    double rowBytes = 0;    // average row length
};

struct IndexSource {
    std::string owner;
    std::string name;
    bool unique = false;
    int columns = 1;        // columns the index has
};

enum class IndexScan { Unique, Range, Full };

// Access paths. `selected` is the rows the path returns (the estimate after its predicates).
PlanStep tableAccessFull(const TableSource& table, const PlanStyle& style);
PlanStep fixedTableFull(const TableSource& table, const PlanStyle& style);
PlanStep tableAccessByRowid(const TableSource& table, const std::string& options, const PlanStyle& style);
PlanStep indexScan(const TableSource& table, const IndexSource& index, IndexScan scan, int searchColumns, double selected,
                   const PlanStyle& style);
// TABLE ACCESS BY INDEX ROWID over the index step.
PlanStep tableByIndex(const TableSource& table, PlanStep index, const PlanStyle& style);
PlanStep fastDual(const PlanStyle& style);

// The children of an operation that has one input.
std::vector<PlanStep> single(PlanStep step);

// Combinations. A nested loop runs the inner step once per outer row; a hash join reads each once.
PlanStep nestedLoops(PlanStep outer, PlanStep inner);
PlanStep hashJoin(PlanStep build, PlanStep probe);
// operation over the children, with the first child's figures (FILTER, VIEW, UNION-ALL ...);
// cardinality: the sum of the children's for UNION-ALL, else the first child's.
PlanStep combine(const std::string& operation, const std::string& options, std::vector<PlanStep> children);
// SORT ORDER BY / GROUP BY / UNIQUE / AGGREGATE, HASH GROUP BY / UNIQUE; `rows` is what leaves it.
PlanStep sortStep(const std::string& operation, const std::string& options, PlanStep child, double rows);
PlanStep countStep(const std::string& options, PlanStep child, double limit);
// The statement's own row (SELECT STATEMENT ...), carrying the whole plan's cost.
PlanStep statementStep(const std::string& operation, std::vector<PlanStep> children, const PlanStyle& style);

// A plan flattened in Oracle's numbering: depth first, the statement row is id 0 with no parent;
// position orders siblings from 1, except the statement row's, which holds the plan's cost.
struct PlanRow {
    int id = 0;
    int parentId = -1;
    int depth = 0;
    int position = 0;
    const PlanStep* step = nullptr;
};
std::vector<PlanRow> planRows(const PlanStep& root);

// Oracle's derived figures of a step: I/O and CPU cost parts and the estimated seconds.
double ioCost(const PlanStep& step);
double cpuCost(const PlanStep& step);
double estimatedSeconds(const PlanStep& step);

}  // namespace orx::engine::explain
