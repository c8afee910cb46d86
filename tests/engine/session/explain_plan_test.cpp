/*
 * Checks EXPLAIN PLAN. SetUp gives SCOTT a dept table with 20 rows, an emp table with 400, their
 * keys and an index on emp.deptno. explain runs one statement under the id 'T', reads its plan
 * through planLines and deletes those rows again, so cases never see each other's plans. The tests
 * cover the operations chosen for each access path, the tree's ids, depths, costs and
 * cardinalities, the viewer's CONNECT BY query over those rows, per-session plan rows, errors, and
 * a 9.2 instance that has no shared plan table.
 */
#include "engine_fixture.h"

#include "engine/catalog/plan_table.h"

#include <algorithm>

namespace orx::engine::testing {
namespace {

// SCOTT's tables with their keys and an index, filled so that the row counts give the estimates.
class ExplainPlanTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // mod(e, 20) + 1 spreads the 400 employees 20 to each of departments 1 to 20; empno 7, for
        // instance, goes to department 8.
        run(*scott, {"create table dept (deptno number(2), dname varchar2(14), loc varchar2(13), constraint dept_pk primary key (deptno))",
                     "create table emp (empno number(4), ename varchar2(10), job varchar2(9), sal number(7,2), "
                     "deptno number(2) references dept, constraint emp_pk primary key (empno))",
                     "create index emp_dept_ix on emp (deptno)",
                     "begin for d in 1 .. 20 loop insert into dept values (d, 'D' || d, 'L' || d); end loop; "
                     "for e in 1 .. 400 loop insert into emp values (e, 'E' || e, 'CLERK', e * 10, mod(e, 20) + 1); end loop; end;",
                     "commit"});
    }

    // "OPERATION OPTIONS OBJECT_NAME" per row of a statement's plan, in id order.
    std::vector<std::string> planLines(Session& session, const std::string& statementId) {
        std::vector<std::string> lines;
        // The statement id is pasted into the query text.
        for (const auto& row : rows(session, "select operation, options, object_name from plan_table where statement_id = '" + statementId +
                                                 "' order by id")) {
            std::string line = row[0];
            for (std::size_t i = 1; i < row.size(); ++i)
                if (row[i] != "<null>") line += " " + row[i];
            lines.push_back(line);
        }
        return lines;
    }

    std::vector<std::string> explain(const std::string& statement) {
        run(*scott, {"explain plan set statement_id = 'T' for " + statement});
        std::vector<std::string> lines = planLines(*scott, "T");
        // Clears the rows under 'T' so the next explain starts from none.
        run(*scott, {"delete from plan_table where statement_id = 'T'"});
        return lines;
    }
};

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

TEST_F(ExplainPlanTest, OperationsFollowTheAccessPathTheEngineTakes) {
    // Each expected line only has to appear somewhere in the plan; order and extra lines are not
    // checked, so a case lists just the lines it cares about.
    const struct {
        const char* statement;
        std::vector<std::string> expected;
    } cases[] = {
        {"select ename from emp where empno = 7",
         {"SELECT STATEMENT", "TABLE ACCESS BY INDEX ROWID EMP", "INDEX UNIQUE SCAN EMP_PK"}},
        {"select ename from emp where deptno = :d", {"TABLE ACCESS BY INDEX ROWID EMP", "INDEX RANGE SCAN EMP_DEPT_IX"}},
        {"select * from emp where sal > 100", {"TABLE ACCESS FULL EMP"}},
        {"select ename from emp order by ename", {"SORT ORDER BY", "TABLE ACCESS FULL EMP"}},
        {"select job, sum(sal) from emp group by job", {"HASH GROUP BY", "TABLE ACCESS FULL EMP"}},
        {"select count(*) from emp where sal > 5", {"SORT AGGREGATE", "TABLE ACCESS FULL EMP"}},
        {"select ename from emp where rownum <= 3", {"COUNT STOPKEY", "TABLE ACCESS FULL EMP"}},
        {"select sysdate from dual", {"SELECT STATEMENT", "FAST DUAL"}},
        {"select table_name from user_tables where table_name like 'E%'", {"SELECT STATEMENT"}},
        {"select d.dname from dept d where exists (select 1 from emp e where e.deptno = d.deptno and e.sal > 10)",
         {"SELECT STATEMENT", "TABLE ACCESS FULL DEPT"}},
        {"select ename from emp union all select dname from dept", {"UNION-ALL", "TABLE ACCESS FULL EMP", "TABLE ACCESS FULL DEPT"}},
        {"update emp set sal = sal + 1 where empno = 9", {"UPDATE STATEMENT", "UPDATE EMP", "INDEX UNIQUE SCAN EMP_PK"}},
        {"delete from emp where sal > 1000", {"DELETE STATEMENT", "DELETE EMP", "TABLE ACCESS FULL EMP"}},
        {"insert into dept select deptno + 100, dname, loc from dept", {"INSERT STATEMENT", "TABLE ACCESS FULL DEPT"}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> lines = explain(c.statement);
        // On a miss, the statement and its whole plan are printed.
        for (const std::string& expected : c.expected) EXPECT_TRUE(contains(lines, expected)) << c.statement << " lacks " << expected << ":\n" << joined(lines);
    }
    // the statements were explained, not run
    EXPECT_EQ(scalar(*scott, "select count(*) from dept"), "20");
}

TEST_F(ExplainPlanTest, AJoinIsAJoinOperationOverBothTables) {
    const std::vector<std::string> lines =
        explain("select e.ename, d.dname from emp e, dept d where e.deptno = d.deptno and d.loc = 'L3'");
    // At least the statement row, the join, and a row for each table.
    ASSERT_GE(lines.size(), 4u) << joined(lines);
    // Row 0 is the statement, so row 1 must be the join; either join method is accepted.
    EXPECT_TRUE(lines[1] == "NESTED LOOPS" || lines[1] == "HASH JOIN") << joined(lines);
    EXPECT_NE(joined(lines).find(" EMP"), std::string::npos);
    EXPECT_NE(joined(lines).find(" DEPT"), std::string::npos);
}

TEST_F(ExplainPlanTest, RowsFormATreeWithCostsAndCardinalitiesFromTheTables) {
    run(*scott, {"explain plan set statement_id = 'K' for select ename from emp where empno = 7"});
    // Columns by index: 0 id, 1 parent_id, 2 depth, 3 position, 4 object_owner, 5 cost, 6
    // cardinality, 7 optimizer.
    const auto plan = rows(*scott, "select id, parent_id, depth, position, object_owner, cost, cardinality, optimizer, timestamp - sysdate "
                                   "from plan_table where statement_id = 'K' order by id");
    // The same statement as the first case above, which expects SELECT STATEMENT, TABLE ACCESS BY
    // INDEX ROWID EMP and INDEX UNIQUE SCAN EMP_PK.
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0][1], "<null>");
    EXPECT_EQ(plan[0][7], "ALL_ROWS");
    EXPECT_EQ(plan[0][3], plan[0][5]) << "the statement row's position is the plan's cost";
    // The plan is a chain: row i hangs under row i - 1 at depth i as its only child, so its
    // position is 1.
    for (std::size_t i = 1; i < plan.size(); ++i) {
        EXPECT_EQ(plan[i][1], std::to_string(i - 1));
        EXPECT_EQ(plan[i][2], std::to_string(i));
        EXPECT_EQ(plan[i][3], "1");
        EXPECT_EQ(plan[i][4], "SCOTT");
        EXPECT_GE(std::stod(plan[i - 1][5]), std::stod(plan[i][5])) << "a parent's cost includes its child's";
    }
    EXPECT_EQ(plan[2][6], "1") << "a unique scan finds one row";

    run(*scott, {"explain plan set statement_id = 'F' for select * from emp"});
    // With no predicate, the full scan's estimate is all 400 rows of emp.
    EXPECT_EQ(scalar(*scott, "select cardinality from plan_table where statement_id = 'F' and id = 1"), "400");
}

// The plan query the viewer runs over the rows, with its levels and texts.
TEST_F(ExplainPlanTest, TheHierarchicalPlanQueryGivesTheLevels) {
    // Empties plan_table so the tree below holds only the 'TEST' plan.
    run(*scott, {"begin delete from plan_table; end;", "commit"});
    // the statement's quotes doubled inside the dynamic block, as the viewer builds it
    run(*scott, {"begin execute immediate 'explain plan Set Statement_Id = ''TEST'' for \n"
                 "select ename from emp where deptno = 3 and ename <> ''A''\n"
                 "'; end; "});
    // Level is 1 at ID 0. Each Decode turns a null column into '' and a set one into a labelled
    // part. A null Options still leaves the space after Operation, so the root reads "SELECT
    // STATEMENT  Optimizer: ALL_ROWS" with two spaces.
    const std::string planQuery =
        "select Level,\n"
        "Operation || ' ' || Options || Decode(Optimizer,null,'',' Optimizer: '||Optimizer)\n"
        "||Decode(Object_Name,null,'',' Object Name: '||Object_Name) \n"
        "||Decode(Object_Node,null,'',' Object Node: '||Object_Node) \n"
        "||Decode(Object_Owner,null,'',' Owner: '||Object_Owner) \n"
        "||Decode(Object_Type,null,'',' Object Type: '||Object_Type) \n"
        "||Decode(Cost,null,'',' Cost: '||Cost) \n"
        "||Decode(Cardinality,null,'',' Cardinality: '||Cardinality) \n"
        "||Decode(Other_Tag,null,'',' Other Tag: '||Other_Tag ) , \n"
        "Options from plan_table\n"
        "where Statement_ID = 'TEST' \n"
        "connect by prior ID = Parent_ID and Statement_ID = 'TEST' \n"
        "start with ID=0 \n";
    const auto tree = rows(*scott, planQuery);
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[0][0], "1");
    // rfind(prefix, 0) == 0 tests only the start of the text, leaving the cost value open.
    EXPECT_EQ(tree[0][1].rfind("SELECT STATEMENT  Optimizer: ALL_ROWS Cost: ", 0), 0u) << tree[0][1];
    EXPECT_EQ(tree[1][0], "2");
    EXPECT_EQ(tree[1][1].rfind("TABLE ACCESS BY INDEX ROWID Object Name: EMP Owner: SCOTT Object Type: TABLE Cost: ", 0), 0u) << tree[1][1];
    EXPECT_EQ(tree[2][0], "3");
    EXPECT_EQ(tree[2][1].rfind("INDEX RANGE SCAN Object Name: EMP_DEPT_IX Owner: SCOTT", 0), 0u) << tree[2][1];
    // The third column is Options on its own.
    EXPECT_EQ(tree[2][2], "RANGE SCAN");
}

TEST_F(ExplainPlanTest, PlanRowsBelongToTheSessionThatExplained) {
    run(*scott, {"explain plan set statement_id = 'MINE' for select * from dept"});
    auto other = connect("scott", "tiger");
    // A second session of the same user sees none of SCOTT's plan rows.
    EXPECT_EQ(scalar(*other, "select count(*) from plan_table where statement_id = 'MINE'"), "0");
    // Two rows: SELECT STATEMENT and TABLE ACCESS FULL DEPT.
    EXPECT_EQ(scalar(*scott, "select count(*) from plan_table where statement_id = 'MINE'"), "2");
}

TEST_F(ExplainPlanTest, IntoATableOfTheUsersOwn) {
    // Splices my_plans in place of the 10 characters at offset 13 of the generated plan table DDL,
    // so a table of that name is created. The explain then writes into it.
    run(*scott, {planTableDdl("10.2.0.4.0").replace(13, 10, "my_plans"),
                 "explain plan into scott.my_plans for select * from dept where deptno = 1"});
    // Without SET STATEMENT_ID the rows carry a null id; the keyed lookup gives three rows.
    EXPECT_EQ(scalar(*scott, "select count(*) from my_plans where statement_id is null"), "3");
    // Nothing went into the shared plan_table.
    EXPECT_EQ(scalar(*scott, "select count(*) from plan_table"), "0");
}

TEST_F(ExplainPlanTest, FailuresAreOracleErrors) {
    // blake may connect but has no grant on SCOTT's tables.
    run(*sys, {"create user blake identified by b", "grant create session to blake"});
    auto blake = connect("blake", "b");
    const struct {
        Session* session;
        const char* statement;
        int code;
    } cases[] = {
        {scott.get(), "explain plan for selec * from emp", 900},
        {scott.get(), "explain plan for select * from emp where", 936},
        {scott.get(), "explain plan for create table x (a number)", 900},
        {scott.get(), "explain plan for select nothing from emp", 904},
        {scott.get(), "explain plan into no_such_table for select * from emp", 2404},
        {blake.get(), "explain plan for select * from scott.emp", 942},
    };
    // Each case runs in its own run call, so one failure does not stop the others; the message
    // names the failing statement.
    for (const auto& c : cases) EXPECT_EQ(oraCode([&] { run(*c.session, {c.statement}); }), c.code) << c.statement;
}

// Before 10g there is no shared plan table: a user explains into his own, made by utlxplan.sql.
TEST_F(ExplainPlanTest, ReleasesBefore10gNeedTheUsersOwnPlanTable) {
    // A second instance OLD, at release 9.2, in the same root.
    InstanceOptions options;
    options.sysPassword = "sys";
    options.version = "9.2.0.8.0";
    options.dbid = 77;
    InstanceStore(root).create("OLD", options);
    ConnectRequest request;
    request.root = root;
    request.connectId = "OLD";
    request.user = "sys";
    request.password = "sys";
    request.mode = SessionMode::SysDba;
    auto oldSys = Session::connect(request);
    run(*oldSys, {"create user jones identified by j", "grant connect, resource to jones"});
    request.user = "jones";
    request.password = "j";
    request.mode = SessionMode::Normal;
    auto jones = Session::connect(request);
    run(*jones, {"create table t (a number)"});
    // The old release has no shared plan table, so explaining before making one fails with the
    // same code as a named table that is missing.
    EXPECT_EQ(oraCode([&] { run(*jones, {"explain plan for select * from t"}); }), 2404);

    // planTableDdl for 9.2 gives jones a plan_table of his own, which the explain then finds.
    run(*jones, {planTableDdl("9.2.0.8.0"), "explain plan set statement_id = 'OLD' for select * from t"});
    const auto plan = rows(*jones, "select operation, options, optimizer, access_predicates from plan_table order by id");
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0][0], "SELECT STATEMENT");
    // The old release reports CHOOSE, where the 10g instance reports ALL_ROWS.
    EXPECT_EQ(plan[0][2], "CHOOSE");
    EXPECT_EQ(plan[1][0] + " " + plan[1][1], "TABLE ACCESS FULL");
    EXPECT_EQ(oraCode([&] { rows(*jones, "select plan_id from plan_table"); }), 904) << "plan_id came with 10g";
}

}  // namespace
}  // namespace orx::engine::testing
