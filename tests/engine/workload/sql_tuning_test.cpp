/*
 * Checks that tuneStatement turns a statement's figures and its plan into the expected findings.
 * Each TuningCase pairs figures built by statement() with plan rows built by line(), and gives the
 * finding names expected in order plus a fragment expected in the first finding's first action.
 * The single parameterised test compares the names, then looks for the fragment. The 42 passed as
 * the third argument reappears in the expected index name APP.IDX$$_420001.
 */
#include "engine/workload/advisor/sql_tuning.h"

#include <gtest/gtest.h>

namespace orx::engine::workload::advisor {
namespace {

// Totals are the per-execution figures times executions, and disk reads are half the gets. For
// example, statement(10, 2.6e6, 900, 3) gives 2.6e7 buffer gets, 1.3e7 disk reads, 9000 rows and 3
// parse calls. The text's ORDER_DATE predicate is what FullScanWithoutPlan expects an index on.
SqlTime statement(double executions, double getsPerExecution, double rowsPerExecution, double parseCalls) {
    SqlTime sql;
    sql.sqlId = "abcdabcdabcd0";
    sql.text = "SELECT o.customer_id, SUM(o.total) FROM orders o WHERE o.order_date > SYSDATE - :b1 GROUP BY o.customer_id";
    sql.schema = "APP";
    sql.commandType = 3;
    sql.executions = executions;
    sql.bufferGets = executions * getsPerExecution;
    sql.diskReads = sql.bufferGets / 2;
    sql.rowsProcessed = executions * rowsPerExecution;
    sql.parseCalls = parseCalls;
    return sql;
}

// The id fills both of the first two fields. The owner is APP only for a non-empty object name. A
// missing cost is stored as 0, with the trailing flag false, which is how PlanWithoutCosts marks a
// plan without costs.
PlanLine line(int id, const char* operation, const char* options, const char* object, double cardinality, std::optional<double> cost,
              const char* filter = "") {
    return {id, id, operation, options, object[0] ? "APP" : "", object, filter, "", cost.value_or(0), cardinality, cost.has_value()};
}

struct TuningCase {
    const char* name;
    SqlTime sql;
    std::vector<PlanLine> plan;
    std::vector<std::string> findings;  // names, in the report's order
    std::string action;                 // a piece of the first finding's first action
};

// gtest prints a failing parameter through this overload, so a failure shows the case name rather
// than the struct's raw bytes.
void PrintTo(const TuningCase& c, std::ostream* out) { *out << c.name; }

class TuningFindingsTest : public ::testing::TestWithParam<TuningCase> {};

TEST_P(TuningFindingsTest, FindingsFollowFromFiguresAndPlan) {
    const auto findings = tuneStatement(GetParam().sql, GetParam().plan, 42);
    std::vector<std::string> names;
    for (const Finding& f : findings) names.push_back(f.name);
    EXPECT_EQ(names, GetParam().findings);
    // With no expected fragment only the names are compared; otherwise the ASSERT stops the test
    // before front() is taken on an empty result.
    if (GetParam().action.empty()) return;
    ASSERT_FALSE(findings.empty());
    const Action& action = findings.front().recommendations.front().actions.front();
    // Message and relevant object are joined with a space, so the fragment may come from either
    // one, for example a create index text or a tabname argument.
    EXPECT_NE((action.message + " " + action.relevantObject).find(GetParam().action), std::string::npos) << action.relevantObject;
}

// The lambda names each instance after its case name, so a failing case is named in the test list.
INSTANTIATE_TEST_SUITE_P(
    Cases, TuningFindingsTest,
    ::testing::Values(
        // Without a stored plan, a query reading millions of blocks for a few rows scans in full.
        TuningCase{"FullScanWithoutPlan", statement(10, 2.6e6, 900, 3), {}, {"Index"}, "on APP.ORDERS(\"ORDER_DATE\");"},
        // The plan names the table and the predicate the index is for.
        TuningCase{"FullScanInThePlan",
                   statement(10, 50000, 5, 3),
                   {line(0, "SELECT STATEMENT", "", "", 5, 900), line(1, "TABLE ACCESS", "FULL", "INVOICES", 5, 900, "\"I\".\"STATUS\"='OPEN'")},
                   {"Index"},
                   "create index APP.IDX$$_420001 on APP.INVOICES(\"STATUS\");"},
        TuningCase{"PlanWithoutCosts",
                   statement(100, 4, 1, 30),
                   {line(0, "SELECT STATEMENT", "", "", 0, std::nullopt), line(1, "TABLE ACCESS", "BY INDEX ROWID", "PRODUCTS", 0, std::nullopt),
                    line(2, "INDEX", "UNIQUE SCAN", "PRODUCTS_PK", 0, std::nullopt)},
                   {"Statistics"},
                   "tabname => 'PRODUCTS'"},
        TuningCase{"EstimateFarFromTheRows",
                   statement(100, 40, 500, 30),
                   {line(0, "SELECT STATEMENT", "", "", 2, 4), line(1, "TABLE ACCESS", "BY INDEX ROWID", "ORDERS", 2, 4),
                    line(2, "INDEX", "RANGE SCAN", "ORDERS_PK", 2, 2)},
                   {"Statistics"},
                   "Consider collecting optimizer statistics for this table."},
        TuningCase{"ParsedOnEveryExecution", statement(5000, 4, 1, 5000), {}, {"Restructure SQL"}, "Use bind variables"},
        TuningCase{"IndexedLookupAsEstimated",
                   statement(5000, 4, 1, 30),
                   {line(0, "SELECT STATEMENT", "", "", 1, 2), line(1, "TABLE ACCESS", "BY INDEX ROWID", "PRODUCTS", 1, 2),
                    line(2, "INDEX", "UNIQUE SCAN", "PRODUCTS_PK", 1, 1)},
                   {},
                   ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orx::engine::workload::advisor
