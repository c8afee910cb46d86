/*
 * Checks that scalar expressions, failing statements, query shapes and column headings give
 * Oracle's results when run through the engine. OracleSemantics pins the date the engine reports
 * as sysdate before any case runs, so every date expectation is fixed. QueryShapes loads a small
 * emp/dept data set whose gaps (an employee with no department, a department with no employees)
 * drive the outer join, set operator and NULL ordering cases. Each data-driven test walks a case
 * table, tags each check with its input through SCOPED_TRACE and keeps running after a failing
 * case.
 */
#include "engine_fixture.h"

namespace orx::engine::testing {
namespace {

class OracleSemantics : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Issued as sys before scott runs any query, so every sysdate case is traced from
        // 2024-03-15 14:30:45; for example, sysdate + 1/24 is 15:30:45, and truncating it to the
        // hour gives 15:00.
        run(*sys, {"alter system set fixed_date = '2024-03-15 14:30:45'"});
    }
};

// "<null>" is the text these cases expect when the expression's result is NULL, as in greatest(1,
// null, 3).
TEST_F(OracleSemantics, ExpressionsGiveOraclesResults) {
    struct Case { const char* expression; const char* expected; };
    const Case cases[] = {
        // numbers print in Oracle's shortest form
        {"5", "5"}, {"5.0", "5"}, {"10/4", "2.5"}, {"4/2", "2"}, {"0.1 + 0.2", ".3"}, {"-1/2", "-.5"},
        {"mod(11, 4)", "3"}, {"mod(5, 0)", "5"}, {"bitand(12, 10)", "8"}, {"power(2, 10)", "1024"},
        {"round(2.675, 2)", "2.68"}, {"trunc(-2.7)", "-2"}, {"round(1234.5678, -2)", "1200"},
        {"greatest(3, 7, 5)", "7"}, {"least('b', 'a', 'c')", "a"}, {"greatest(1, null, 3)", "<null>"},
        // '' is NULL and || ignores NULLs
        {"nvl('', 'empty')", "empty"}, {"'a' || null || 'b'", "ab"}, {"'n=' || 5", "n=5"},
        {"length('')", "<null>"}, {"nvl2(null, 'x', 'y')", "y"}, {"nvl2(1, 'x', 'y')", "x"},
        {"decode(null, null, 'null matches', 'no')", "null matches"}, {"decode(2, 1, 'one', 2, 'two')", "two"},
        {"decode(3, 1, 'one', 'other')", "other"}, {"decode(3, 1, 'one')", "<null>"},
        // strings
        {"substr('abcdef', -3)", "def"}, {"substr('abcdef', 0, 2)", "ab"}, {"substr('abc', 2, 0)", "<null>"},
        {"instr('a,b,c,d', ',', 1, 2)", "4"}, {"instr('a,b,c,d', ',', -1)", "6"}, {"lpad('7', 3, '0')", "007"},
        {"rpad('abc', 2)", "ab"}, {"upper('mixed Case')", "MIXED CASE"}, {"replace('aXbX', 'X')", "ab"},
        {"trim('  x  ')", "x"}, {"ltrim('xxabc', 'x')", "abc"}, {"rawtohex('AB')", "4142"},
        {"case when 1 = 1 then 'yes' else 'no' end", "yes"}, {"case 2 when 1 then 'a' when 2 then 'b' end", "b"},
        // dates: fixed_date freezes sysdate
        {"to_char(sysdate, 'dd.mm.yyyy hh24:mi:ss')", "15.03.2024 14:30:45"},
        {"to_char(sysdate + 1, 'dd Mon rr')", "16 Mar 24"}, {"to_char(trunc(sysdate), 'hh24:mi')", "00:00"},
        {"to_char(trunc(sysdate, 'MM'), 'dd.mm.yyyy')", "01.03.2024"},
        {"to_char(add_months(to_date('31.01.2024', 'dd.mm.yyyy'), 1), 'dd.mm.yyyy')", "29.02.2024"},
        {"to_char(last_day(sysdate), 'dd')", "31"},
        {"months_between(to_date('2024-03-15', 'yyyy-mm-dd'), to_date('2024-01-15', 'yyyy-mm-dd'))", "2"},
        {"to_date('16.03.2024', 'dd.mm.yyyy') - to_date('15.03.2024 12:00', 'dd.mm.yyyy hh24:mi')", ".5"},
        {"to_char(trunc(sysdate + 1/24, 'HH'), 'hh24:mi')", "15:00"},
        {"to_char(to_date('2024-03-15', 'yyyy-mm-dd'), 'Day')", "Friday   "},
        {"to_number('12.5') * 2", "25"}, {"to_char(1234.5, '9,990.00')", " 1,234.50"},
        {"extract(year from sysdate)", "2024"}, {"to_char(date '2024-12-24', 'yyyy-mm-dd')", "2024-12-24"},
        // comparisons
        {"case when 'abc' like 'A%' then 'ci' else 'cs' end", "cs"},
        {"case when null = null then 'eq' else 'unknown' end", "unknown"},
        {"case when 10 > 9 then 't' end", "t"}, {"case when '10' > 9 then 't' else 'f' end", "t"},
        {"user", "SCOTT"},
    };
    // SCOPED_TRACE names the failing expression in the report, and the catch records an engine
    // exception as one failure so the remaining cases still run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        try {
            // Each expression is wrapped in a select from dual and run as scott, which is why the
            // "user" case expects SCOTT.
            EXPECT_EQ(scalar(*scott, std::string("select ") + c.expression + " from dual"), c.expected);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// Each statement must fail, and the test compares only the number that oraCode extracts from the
// error, not the message text.
TEST_F(OracleSemantics, UnknownNamesFailWithOraclesErrors) {
    struct Case { const char* statement; int code; };
    const Case cases[] = {
        {"select nosuch from dual", 904},      {"select * from nosuch", 942},
        {"select nosuchfn(1) from dual", 904}, {"select 1 from", 903},
        {"selec 1 from dual", 900},            {"select 1/0 from dual", 1476},
        {"select to_number('x') from dual", 1722}, {"insert into nosuch values (1)", 942},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        // rows is used for every statement, including the insert, so each one is prepared and run
        // in the same way.
        const int code = oraCode([&] { rows(*scott, c.statement); });
        EXPECT_EQ(code, c.code);
    }
}

// KING has no manager, so he is the root of the connect by tree. ALLEN has a NULL deptno, and
// department 40 has no employees. These rows give the outer join, minus, nulls first and left join
// cases their expected results.
class QueryShapes : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        run(*scott, {
            "create table emp (empno number(4) primary key, ename varchar2(10), mgr number(4), sal number(7,2), deptno number(2))",
            "create table dept (deptno number(2) primary key, dname varchar2(14))",
            "insert into dept values (10, 'ACCOUNTING')", "insert into dept values (20, 'RESEARCH')",
            "insert into dept values (30, 'SALES')", "insert into dept values (40, 'OPERATIONS')",
            "insert into emp values (7839, 'KING', null, 5000, 10)", "insert into emp values (7566, 'JONES', 7839, 2975, 20)",
            "insert into emp values (7698, 'BLAKE', 7839, 2850, 30)", "insert into emp values (7788, 'SCOTT', 7566, 3000, 20)",
            "insert into emp values (7369, 'SMITH', 7788, 800, 20)", "insert into emp values (7499, 'ALLEN', 7698, 1600, null)",
            "commit"});
    }
    // Joins the first column of every row with commas, and gives "" for an empty result. NULL
    // cells appear as "<null>", as in "20,30,<null>".
    std::string column(const std::string& query) {
        std::string out;
        for (const auto& row : rows(*scott, query)) out += (out.empty() ? "" : ",") + row[0];
        return out;
    }
};

// The first case relies on rownum being assigned before order by, so the first two inserted rows,
// KING and JONES, are kept and then sorted. The union case counts {10,20,30,NULL} ∪ {10,20,30,40}
// = 5 distinct values, while union all counts 6 + 4 = 10 rows.
TEST_F(QueryShapes, QueriesReturnOraclesRows) {
    struct Case { const char* query; const char* expected; };
    const Case cases[] = {
        {"select ename from emp where rownum <= 2 order by ename", "JONES,KING"},
        {"select ename from (select ename from emp order by sal desc) where rownum < 3", "KING,SCOTT"},
        {"select rownum from emp where rownum <= 3", "1,2,3"},
        {"select ename from emp order by deptno nulls first, ename", "ALLEN,KING,JONES,SCOTT,SMITH,BLAKE"},
        {"select ename from emp order by deptno desc, ename", "ALLEN,BLAKE,JONES,SCOTT,SMITH,KING"},
        {"select e.ename || '/' || d.dname from emp e, dept d where e.deptno = d.deptno(+) and e.sal < 1700 order by 1", "ALLEN/,SMITH/RESEARCH"},
        {"select d.dname from dept d, emp e where d.deptno = e.deptno(+) and e.empno is null", "OPERATIONS"},
        {"select lpad(' ', level - 1) || ename from emp start with mgr is null connect by prior empno = mgr",
         "KING, JONES,  SCOTT,   SMITH, BLAKE,  ALLEN"},
        {"select level from dual connect by level <= 4", "1,2,3,4"},
        {"select deptno from emp minus select deptno from dept where deptno = 10 order by 1", "20,30,<null>"},
        {"select count(*) from (select deptno from emp union select deptno from dept)", "5"},
        {"select count(*) from (select deptno from emp union all select deptno from dept)", "10"},
        {"select deptno from dept intersect select deptno from emp", "10,20,30"},
        {"select dname from dept where deptno in (select deptno from emp where sal > 2900) order by 1", "ACCOUNTING,RESEARCH"},
        {"select dname from dept d where exists (select 1 from emp e where e.deptno = d.deptno and e.sal < 1000)", "RESEARCH"},
        {"select deptno || ':' || count(*) from emp group by deptno having count(*) > 1 order by deptno", "20:3"},
        {"select ename from emp where sal = (select max(sal) from emp)", "KING"},
        {"select ename || ' ' || rank() over (order by sal desc) from emp where deptno = 20 order by sal desc", "SCOTT 1,JONES 2,SMITH 3"},
        {"select sum(sal) over (partition by deptno) from emp where deptno = 20 and rownum = 1", "6775"},
        {"with d as (select deptno from dept where deptno > 10) select count(*) from d", "3"},
        {"select distinct deptno from emp where deptno is not null order by 1", "10,20,30"},
        {"select e.ename from emp e join dept d on d.deptno = e.deptno where d.dname = 'SALES'", "BLAKE"},
        {"select d.dname from dept d left join emp e on e.deptno = d.deptno and e.sal > 4000 where e.empno is null order by 1", "OPERATIONS,RESEARCH,SALES"},
        {"select ename from emp where ename like 'S%' and ename not like '%H' order by 1", "SCOTT"},
        {"select ename from emp where sal between 2800 and 3000 order by 1", "BLAKE,JONES,SCOTT"},
        {"select nvl(to_char(deptno), 'none') from emp where empno = 7499", "none"},
        {"select decode(deptno, null, 'no dept', 'dept') from emp where empno = 7499", "no dept"},
    };
    // The trace and catch follow the same pattern as the expression test, so one failing query
    // does not stop the others.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        try {
            EXPECT_EQ(column(c.query), c.expected);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// An unaliased expression keeps its text upper-cased with the spaces dropped ("SAL*2"). An
// unquoted alias is upper-cased, and a quoted alias keeps its case and its space.
TEST_F(QueryShapes, ColumnNamesFollowOracle) {
    auto cursor = scott->prepare("select ename, sal * 2, count(*) over () as n, e.deptno \"Dept No\", sysdate from emp e");
    const auto& columns = cursor->describe();
    // ASSERT stops the test before the indexed checks below could read past a shorter vector.
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[0].name, "ENAME");
    EXPECT_EQ(columns[1].name, "SAL*2");
    EXPECT_EQ(columns[2].name, "N");
    EXPECT_EQ(columns[3].name, "Dept No");
    EXPECT_EQ(columns[4].name, "SYSDATE");
    // Besides the names, describe reports types, with sysdate typed as a date and the arithmetic
    // expression typed as a number.
    EXPECT_EQ(columns[4].type, ValueType::Date);
    EXPECT_EQ(columns[1].type, ValueType::Number);
}

}  // namespace
}  // namespace orx::engine::testing
