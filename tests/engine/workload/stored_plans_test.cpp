/*
 * Checks the plans the synthetic workload produces and how they are stored. WorkloadPlanTest
 * renders workloadPlan trees for each statement and release, one line per step, and looks for
 * expected lines. StoredPlansTest installs STATSPACK, plus AWR for releases starting with '1', and
 * generates four hours of history. It then runs a viewer's queries: it finds the captured UPDATE's
 * hash, lists its plan hash values, and walks the stored plan with a CONNECT BY query.
 * AwrStoredPlansTest does the same through the dba_hist views. Both check that the UPDATE's plan
 * is a full scan of APP.ORDERS and that the stored plans cover the captured statements.
 */
#include "workload_fixture.h"

#include "engine/values/oracle_date.h"
#include "engine/workload/history.h"
#include "engine/workload/repository_install.h"
#include "engine/workload/stored_plans.h"
#include "engine/workload/workload_catalogue.h"

namespace orx::engine::workload::testing {
namespace {

// The walk is depth first, parent before children. Each step becomes "operation [options]
// [object]" and a newline, for example "TABLE ACCESS FULL ORDERS". Depth is not printed, so the
// tests match lines but not nesting.
std::string planText(const explain::PlanStep& step) {
    std::string text = step.operation + (step.options.empty() ? "" : " " + step.options) +
                       (step.objectName.empty() ? "" : " " + step.objectName) + "\n";
    for (const auto& child : step.children) text += planText(child);
    return text;
}

// rfind(start, 0) == 0 is a starts-with test. The first matching definition wins, and an unmatched
// prefix throws.
const SqlDefinition& statementStarting(const std::string& start) {
    for (const SqlDefinition& d : sqlStatements())
        if (d.text.rfind(start, 0) == 0) return d;
    throw std::runtime_error("no workload statement starts with " + start);
}

// The release picks the plan style, so the same statement gets HASH GROUP BY under 10.2.0.4.0 and
// SORT GROUP BY under 9.2.0.8.0.
TEST(WorkloadPlanTest, PlansFollowTheStatementsTextAndFigures) {
    const struct {
        const char* start;
        const char* version;
        std::vector<std::string> lines;
    } cases[] = {
        // the runaway scan of the ad hoc query
        {"SELECT /*+ FULL(o) */", "10.2.0.4.0", {"SELECT STATEMENT", "HASH GROUP BY", "TABLE ACCESS FULL ORDERS"}},
        {"SELECT /*+ FULL(o) */", "9.2.0.8.0", {"SELECT STATEMENT", "SORT GROUP BY", "TABLE ACCESS FULL ORDERS"}},
        {"SELECT c.name", "11.1.0.7.0", {"SELECT STATEMENT", "TABLE ACCESS BY INDEX ROWID CUSTOMERS", "INDEX UNIQUE SCAN CUSTOMERS_PK"}},
        {"SELECT l.product_id", "10.2.0.4.0", {"TABLE ACCESS BY INDEX ROWID ORDER_LINES", "INDEX RANGE SCAN ORDER_LINES_FK"}},
        {"SELECT o.order_id", "10.2.0.4.0", {"SORT ORDER BY", "TABLE ACCESS BY INDEX ROWID ORDERS", "INDEX RANGE SCAN ORDERS_PK"}},
        {"SELECT COUNT(*) FROM order_lines", "10.2.0.4.0",
         {"SORT AGGREGATE", "HASH JOIN", "TABLE ACCESS FULL ORDER_LINES", "TABLE ACCESS FULL PRODUCTS"}},
        {"UPDATE orders SET invoiced", "10.2.0.4.0", {"UPDATE STATEMENT", "UPDATE ORDERS", "TABLE ACCESS FULL ORDERS"}},
        {"DELETE FROM audit_trail", "10.1.0.5.0", {"DELETE STATEMENT", "DELETE AUDIT_TRAIL", "TABLE ACCESS FULL AUDIT_TRAIL"}},
        {"INSERT INTO invoices", "11.1.0.7.0", {"INSERT STATEMENT", "LOAD TABLE CONVENTIONAL INVOICES", "TABLE ACCESS FULL ORDERS"}},
        {"INSERT INTO orders", "10.2.0.4.0", {"INSERT STATEMENT"}},
    };
    for (const auto& c : cases) {
        const SqlDefinition& d = statementStarting(c.start);
        // The statement's gets and rows per execution feed workloadPlan along with the release's
        // style.
        const std::string text = planText(workloadPlan(d.text, d.getsPerExecution, d.rowsPerExecution, explain::planStyle(c.version)));
        // Appending a newline makes the expected text end a line, so "UPDATE ORDERS" cannot match
        // inside a longer object name.
        for (const std::string& line : c.lines) EXPECT_NE(text.find(line + "\n"), std::string::npos) << c.start << " " << c.version << ":\n" << text;
    }
}

// Four hours of a Monday night, the batch window's full scans among them, for a release with STATSPACK
// plans and (from 10g) AWR.
class StoredPlansTest : public WorkloadTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        WorkloadTest::SetUp();
        // The base SetUp must run first. Each test then gets its own PLANS instance for the
        // release under test.
        perfstat = statspackInstance("PLANS", GetParam(), 31337);
        admin = sys("PLANS");
        // AWR is installed only for releases whose string begins with '1'. Here those are
        // 10.2.0.4.0 and 11.1.0.7.0, while 9.2.0.8.0 gets STATSPACK alone.
        if (GetParam().front() == '1') installAwr(*admin);
        HistoryOptions options;
        options.from = parseDate("2026-03-02 00:00:00", "YYYY-MM-DD HH24:MI:SS", 0);
        // A date is a day count, so adding 4.0 / 24 sets the end four hours after midnight.
        options.to = options.from + 4.0 / 24;
        generateHistory(request("PLANS", "sys", "sys"), options);
    }

    // The levels and texts of a stored plan query, with its binds.
    std::vector<std::pair<int, std::string>> tree(Session& session, const std::string& query, const std::map<std::string, Value>& binds) {
        auto cursor = session.prepare(query);
        for (const auto& [name, value] : binds) cursor->setBind(name, value);
        cursor->execute();
        std::vector<std::pair<int, std::string>> nodes;
        while (cursor->next()) nodes.emplace_back(static_cast<int>(cursor->value(0).asInteger()), cursor->value(1).asText());
        return nodes;
    }

    // The WHERE clause picks rows before CONNECT BY links each Id to its children within the same
    // plan_hash_value. Levels start at 1 for ID 0. DISTINCT drops identical rows. A null Options
    // still leaves its separating space, so an UPDATE step reads "UPDATE  Object Name: ...", with
    // two spaces.
    static std::string planQuery(const std::string& from, const std::string& where) {
        return "select distinct Level, \n"
               "Operation || ' ' || Options || Decode(Optimizer,null,'',' Optimizer: '||Optimizer) \n"
               "||Decode(Object_Name,null,'',' Object Name: '||Object_Name) \n"
               "||Decode(Object_Node,null,'',' Object Node: '||Object_Node) \n"
               "||Decode(Object_Owner,null,'',' Owner: '||Object_Owner) \n"
               "||Decode(Cost,null,'',' Cost: '||Cost) \n"
               "||Decode(Cardinality,null,'',' Cardinality: '||Cardinality) \n"
               "||Decode(Other_tag,null,'',' Other tag: '||Other_Tag), \n"
               "Options , id , parent_id from " + from + " \n" + where + "\n"
               "connect by prior Id = Parent_ID and plan_hash_value = :hval \n"
               "start with ID=0 order by id, parent_id ";
    }

    static void expectUpdateByFullScan(const std::vector<std::pair<int, std::string>>& nodes) {
        // ASSERT in a void helper returns only from the helper, and gtest still records the
        // failure on the calling test.
        ASSERT_EQ(nodes.size(), 3u);
        EXPECT_EQ(nodes[0].first, 1);
        EXPECT_EQ(nodes[0].second.rfind("UPDATE STATEMENT ", 0), 0u) << nodes[0].second;
        EXPECT_EQ(nodes[1].first, 2);
        EXPECT_EQ(nodes[1].second.rfind("UPDATE  Object Name: ORDERS Owner: APP Cost: ", 0), 0u) << nodes[1].second;
        EXPECT_EQ(nodes[2].first, 3);
        EXPECT_EQ(nodes[2].second.rfind("TABLE ACCESS FULL ", 0), 0u) << nodes[2].second;
        EXPECT_NE(nodes[2].second.find(" Object Name: ORDERS Owner: APP Cost: "), std::string::npos) << nodes[2].second;
    }

    std::unique_ptr<Session> perfstat;
    std::unique_ptr<Session> admin;
};

TEST_P(StoredPlansTest, StatspackListsAndShowsThePlanOfACapturedStatement) {
    // Every release here except 9.2.0.8.0 keys statements by old_hash_value, and the column check
    // on the probe below agrees with that.
    const bool oldHash = GetParam().rfind("9.", 0) != 0;
    const std::string keyColumn = oldHash ? "old_hash_value" : "hash_value";
    // Grouping by key, dbid and instance yields one row per captured statement, so exactly one row
    // means the UPDATE was captured under a single key.
    const auto statement = rows(*perfstat, "select " + keyColumn + ", dbid, instance_number, min(snap_id), max(snap_id) from stats$sql_summary "
                                           "where sql_text like 'UPDATE orders SET invoiced%' group by " + keyColumn + ", dbid, instance_number");
    ASSERT_EQ(statement.size(), 1u);
    const Value hval = statement[0][0];
    // the viewer's look at the table's columns
    auto probe = perfstat->prepare("select * from stats$sql_plan_usage where rownum <= 1");
    probe->execute();
    const auto& columns = probe->columns();
    EXPECT_EQ(std::count_if(columns.begin(), columns.end(), [](const auto& c) { return c.name == "OLD_HASH_VALUE"; }), oldHash ? 1 : 0);
    // The lambda is called at once, and it lists plan hash values over snapshots 1 to 100, ordered
    // by the first snapshot each appears in.
    const auto plans = [&] {
        auto cursor = perfstat->prepare("Select plan_hash_value,min(snap_id),max(snap_id) from stats$sql_plan_usage  where dbid = :dbid and "
                                        "instance_number = :inst_num and " + keyColumn + " = :hval  and snap_id >= :pBgnSnap and "
                                        "snap_id <= :pEndSnap group by plan_hash_value order by 2");
        cursor->setBind("dbid", statement[0][1]);
        cursor->setBind("inst_num", statement[0][2]);
        cursor->setBind("hval", hval);
        cursor->setBind("pBgnSnap", Value::integer(1));
        cursor->setBind("pEndSnap", Value::integer(100));
        cursor->execute();
        std::vector<Value> found;
        while (cursor->next()) found.push_back(cursor->value(0));
        return found;
    }();
    ASSERT_EQ(plans.size(), 1u);
    // The one plan found through dbid, instance and snapshot filters must equal the distinct hash
    // for the key found without them.
    EXPECT_EQ(plans[0].asInteger(),
              scalar(*perfstat, "select distinct plan_hash_value from stats$sql_plan_usage where " + keyColumn + " = " + hval.asText()).asInteger());
    expectUpdateByFullScan(tree(*perfstat, planQuery("stats$sql_plan", "where plan_hash_value = :hval "), {{"hval", plans[0]}}));
    // Every plan_hash_value in the usage table must have a root step, id 0, in stats$sql_plan, or
    // the viewer's tree would come out empty.
    EXPECT_EQ(scalar(*perfstat, "select count(*) from stats$sql_plan_usage u where not exists "
                                "(select 1 from stats$sql_plan p where p.plan_hash_value = u.plan_hash_value and p.id = 0)")
                  .asInteger(),
              0);
}

// Inherits SetUp, so it runs only for the releases it is instantiated with below, each of which
// installs AWR.
class AwrStoredPlansTest : public StoredPlansTest {};

TEST_P(AwrStoredPlansTest, AwrListsAndShowsThePlanOfACapturedStatement) {
    // rownum = 1 takes any one matching row, so the statement's figures may come from any
    // snapshot.
    const auto statement = rows(*admin, "select s.sql_id, s.dbid, s.instance_number from dba_hist_sqlstat s, dba_hist_sqltext t "
                                        "where t.dbid = s.dbid and t.sql_id = s.sql_id and t.sql_text like 'UPDATE orders SET invoiced%' "
                                        "and rownum = 1");
    ASSERT_EQ(statement.size(), 1u);
    auto list = admin->prepare("Select plan_hash_value,min(snap_id),max(snap_id) from dba_hist_sqlstat  where dbid = :dbid and instance_number = "
                               ":inst_num and sql_id = :sql_id  and snap_id >= :pBgnSnap and snap_id <= :pEndSnap group by plan_hash_value order by 2");
    list->setBind("dbid", statement[0][1]);
    list->setBind("inst_num", statement[0][2]);
    list->setBind("sql_id", statement[0][0]);
    list->setBind("pBgnSnap", Value::integer(1));
    list->setBind("pEndSnap", Value::integer(100));
    list->execute();
    ASSERT_TRUE(list->next());
    const Value hval = list->value(0);
    // A second row would mean the UPDATE ran under more than one plan in the range.
    EXPECT_FALSE(list->next());
    expectUpdateByFullScan(tree(*admin, planQuery("dba_hist_sql_plan", "where dbid = :dbid and plan_hash_value = :hval and sql_id = :sql_id"),
                                {{"dbid", statement[0][1]}, {"hval", hval}, {"sql_id", statement[0][0]}}));
    // every captured statement but PL/SQL has its plan, under the plan_hash_value its statistics carry
    EXPECT_EQ(scalar(*admin, "select count(*) from dba_hist_sqlstat s where not exists (select 1 from dba_hist_sql_plan p where p.dbid = s.dbid "
                             "and p.sql_id = s.sql_id and p.plan_hash_value = s.plan_hash_value) and s.sql_id not in "
                             "(select t.sql_id from dba_hist_sqltext t where t.command_type = 47)")
                  .asInteger(),
              0);
    // More than five distinct sql_ids show that plans were stored for several statements, not only
    // the UPDATE.
    EXPECT_GT(scalar(*admin, "select count(distinct sql_id) from dba_hist_sql_plan").asInteger(), 5);
}

INSTANTIATE_TEST_SUITE_P(Releases, StoredPlansTest, ::testing::Values("9.2.0.8.0", "10.2.0.4.0", "11.1.0.7.0"),
                         [](const auto& info) { return versionName(info.param); });
// Limited to the releases whose SetUp installs AWR.
INSTANTIATE_TEST_SUITE_P(Releases, AwrStoredPlansTest, ::testing::Values("10.2.0.4.0", "11.1.0.7.0"),
                         [](const auto& info) { return versionName(info.param); });

}  // namespace
}  // namespace orx::engine::workload::testing
