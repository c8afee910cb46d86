/*
 * Runs PL/SQL through the engine and compares what it writes with dbms_output, what it leaves in
 * tables and the errors it raises. The Plsql fixture gives every test a table t with ids 1 to 3
 * and turns output capture on. output() runs one block, collects its lines and joins them, so each
 * case is a single string. The tests go from anonymous blocks to unhandled errors, package state
 * that lives per session, overload choice from SQL, and the status of a unit that fails to
 * compile.
 */
#include "engine_fixture.h"

namespace orx::engine::testing {
namespace {

class Plsql : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        run(*scott, {"create table t (id number primary key, name varchar2(10))", "insert into t values (1, 'one')",
                     "insert into t values (2, 'two')", "insert into t values (3, 'three')", "commit"});
        // Turned on once per test so that put_line lines are collected for takeOutput.
        scott->enableOutput(true);
    }

    // The lines a block writes with dbms_output.
    std::string output(const std::string& block) {
        run(*scott, {block});
        std::string out;
        // Lines are joined with "|", so "1|2|3" stands for three put_line calls, and "" means the
        // block wrote nothing.
        for (const auto& line : scott->takeOutput()) out += (out.empty() ? "" : "|") + line;
        return out;
    }
};

// All the cases share one session and the fixture's three rows of t, so cases that change t roll
// back or fail. Later counts depend on this; for example, the execute immediate case expects 2
// rows with id > 1.
TEST_F(Plsql, AnonymousBlocksRunAsOracleDoes) {
    struct Case { const char* why; const char* block; const char* output; };
    const Case cases[] = {
        {"declarations with defaults and arithmetic",
         "declare a number := 2; b number default 3; c varchar2(20) := 'x'; begin dbms_output.put_line(a * b || c); end;", "6x"},
        {"select into a local", "declare n t.name%type; begin select name into n from t where id = 2; dbms_output.put_line(n); end;", "two"},
        {"no_data_found is handled", "declare n varchar2(10); begin select name into n from t where id = 9; exception when no_data_found then dbms_output.put_line('none'); end;", "none"},
        {"too_many_rows is handled", "declare n varchar2(10); begin select name into n from t; exception when too_many_rows then dbms_output.put_line('many'); end;", "many"},
        {"if elsif else", "declare x number := 5; begin if x < 3 then dbms_output.put_line('small'); elsif x < 10 then dbms_output.put_line('medium'); else dbms_output.put_line('large'); end if; end;", "medium"},
        {"null condition is false", "declare x number; begin if x > 1 then dbms_output.put_line('yes'); else dbms_output.put_line('no'); end if; end;", "no"},
        {"numeric for loop and exit when", "begin for i in 1..10 loop exit when i > 3; dbms_output.put_line(i); end loop; end;", "1|2|3"},
        {"reverse loop", "begin for i in reverse 1..3 loop dbms_output.put_line(i); end loop; end;", "3|2|1"},
        {"while loop", "declare i number := 0; begin while i < 3 loop i := i + 1; end loop; dbms_output.put_line(i); end;", "3"},
        {"plain loop with labels", "declare i number := 0; begin <<outer>> loop i := i + 1; loop exit outer when i >= 2; exit; end loop; end loop; dbms_output.put_line(i); end;", "2"},
        {"cursor for loop over a query", "begin for r in (select id, name from t order by id) loop dbms_output.put_line(r.id || '=' || r.name); end loop; end;", "1=one|2=two|3=three"},
        {"explicit cursor with parameter", "declare cursor c(p number) is select name from t where id >= p order by id; v varchar2(10); begin open c(2); loop fetch c into v; exit when c%notfound; dbms_output.put_line(v); end loop; dbms_output.put_line(c%rowcount); close c; end;", "two|three|2"},
        {"sql%rowcount after DML", "begin update t set name = upper(name) where id < 3; dbms_output.put_line(sql%rowcount); rollback; end;", "2"},
        {"execute immediate with into and using", "declare n number; begin execute immediate 'select count(*) from t where id > :x' into n using 1; dbms_output.put_line(n); end;", "2"},
        {"execute immediate DDL", "begin execute immediate 'create table made (x number)'; execute immediate 'insert into made values (7)'; end;", ""},
        {"user exception with raise", "declare e exception; begin raise e; exception when e then dbms_output.put_line('caught'); end;", "caught"},
        {"sqlcode and sqlerrm in others", "declare x number; begin x := 1 / 0; exception when others then dbms_output.put_line(sqlcode || ' ' || sqlerrm); end;", "-1476 ORA-01476: divisor is equal to zero"},
        {"raise_application_error", "begin raise_application_error(-20001, 'custom'); exception when others then dbms_output.put_line(sqlerrm); end;", "ORA-20001: custom"},
        {"pragma exception_init", "declare dup exception; pragma exception_init(dup, -1); begin insert into t values (1, 'again'); exception when dup then dbms_output.put_line('duplicate'); end;", "duplicate"},
        {"nested block handles its own error", "begin begin raise no_data_found; exception when no_data_found then dbms_output.put_line('inner'); end; dbms_output.put_line('outer'); end;", "inner|outer"},
        {"local function called from SQL and PL/SQL", "declare function twice(x number) return number is begin return x * 2; end; begin dbms_output.put_line(twice(4)); for r in (select twice(id) d from t where id = 3) loop dbms_output.put_line(r.d); end loop; end;", "8|6"},
        {"local procedure with out parameter", "declare v number; procedure give(o out number) is begin o := 42; end; begin give(v); dbms_output.put_line(v); end;", "42"},
        {"returning into a local", "declare n number; begin insert into t values (4, 'four') returning id * 10 into n; dbms_output.put_line(n); rollback; end;", "40"},
        {"record from %rowtype", "declare r t%rowtype; begin select * into r from t where id = 1; dbms_output.put_line(r.name); end;", "one"},
        {"boolean variables", "declare b boolean := true; begin if b and not false then dbms_output.put_line('t'); end if; end;", "t"},
        {"case statement", "declare x number := 2; begin case x when 1 then dbms_output.put_line('a'); when 2 then dbms_output.put_line('b'); end case; end;", "b"},
        {"string too long for its variable", "declare s varchar2(2); begin s := 'abc'; exception when value_error then dbms_output.put_line('too long'); end;", "too long"},
    };
    // The case's description, not its block text, labels a failure, and an exception becomes a
    // failure without stopping the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        try {
            EXPECT_EQ(output(c.block), c.output);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_F(Plsql, UnhandledErrorsReachTheCallerAndUndoTheBlock) {
    // The insert runs before the raise, so the count check below shows that the unhandled error
    // undid the block's own insert. The code comes back as the positive 20500, though -20500 was
    // raised.
    EXPECT_EQ(oraCode([&] { run(*scott, {"begin insert into t values (5, 'five'); raise_application_error(-20500, 'stop'); end;"}); }), 20500);
    EXPECT_EQ(scalar(*scott, "select count(*) from t where id = 5"), "0");
    // A select into that finds no row escapes as 1403 when the block has no handler for it.
    EXPECT_EQ(oraCode([&] { run(*scott, {"declare n number; begin select id into n from t where id = 99; end;"}); }), 1403);
    // A call to an unknown unit is reported as 6550.
    EXPECT_EQ(oraCode([&] { run(*scott, {"begin nosuch.proc; end;"}); }), 6550);
}

TEST_F(Plsql, PackagesKeepStatePerSessionWithOverloadsAndCursorLoops) {
    run(*scott, {"create or replace package counter as\n"
                 "  calls number := 0;\n"
                 "  function next_value return number;\n"
                 "  function describe(x number) return varchar2;\n"
                 "  function describe(x varchar2, y varchar2) return varchar2;\n"
                 "  function total_ids return number;\n"
                 "end counter;",
                 "create or replace package body counter as\n"
                 "  started date;\n"
                 "  function next_value return number is begin calls := calls + 1; return calls; end;\n"
                 "  function describe(x number) return varchar2 is begin return 'number ' || x; end;\n"
                 "  function describe(x varchar2, y varchar2) return varchar2 is begin return x || y; end;\n"
                 "  function total_ids return number is s number := 0;\n"
                 "  begin for r in (select id from t) loop s := s + r.id; end loop; return s; end;\n"
                 "begin\n"
                 "  calls := 100;\n"
                 "end counter;"});
    // The body's initialisation section sets calls to 100 when scott's session first uses the
    // package, so the first call returns 101 and the next returns 102.
    EXPECT_EQ(scalar(*scott, "select counter.next_value from dual"), "101");
    EXPECT_EQ(scalar(*scott, "select counter.next_value from dual"), "102");
    // The package variable is read directly from PL/SQL and shows the same per-session value the
    // function updated.
    EXPECT_EQ(output("begin dbms_output.put_line(counter.calls); end;"), "102");
    EXPECT_EQ(scalar(*scott, "select counter.describe(5) || ',' || counter.describe('a', 'b') from dual"), "number 5,ab");
    // The mixed-case name still resolves to COUNTER.TOTAL_IDS, which sums the ids 1 + 2 + 3 = 6.
    EXPECT_EQ(scalar(*scott, "select Counter.Total_Ids() from dual"), "6");
    // The where clause calls next_value once for each of t's three rows, which moves calls from
    // 102 to 105.
    EXPECT_EQ(scalar(*scott, "select count(*) from t where counter.next_value > 0"), "3");
    // A second session for the same user gets its own copy of the package state, and so starts
    // again at 101.
    auto other = connect("scott", "tiger");
    EXPECT_EQ(scalar(*other, "select counter.next_value from dual"), "101");
    // DDL by another user does not reset scott's package state, so scott's next call continues
    // from 105 to 106.
    run(*sys, {"create table unrelated (x number)"});
    EXPECT_EQ(scalar(*scott, "select counter.next_value from dual"), "106");
}

// Overloads taking as many arguments are told apart by the arguments' types, from literals,
// table columns and inline views alike; a call no overload's types agree with converts for the first.
TEST_F(Plsql, SqlCallsChooseBetweenOverloadsOfOneArityByArgumentTypes) {
    // The two overloads of f take the same number of arguments in opposite type order. Only the
    // argument types can tell them apart, and each body names which overload ran.
    run(*scott, {"create or replace package pick as\n"
                 "  function f(p_text varchar2, p_number number) return varchar2;\n"
                 "  function f(p_number number, p_text varchar2) return varchar2;\n"
                 "end pick;",
                 "create or replace package body pick as\n"
                 "  function f(p_text varchar2, p_number number) return varchar2 is begin return 'text first ' || p_text; end;\n"
                 "  function f(p_number number, p_text varchar2) return varchar2 is begin return 'number first ' || p_text; end;\n"
                 "end pick;"});
    const struct {
        const char* query;
        const char* expected;
    } cases[] = {
        {"select pick.f('a', 1) from dual", "text first a"},
        {"select pick.f(1, 'a') from dual", "number first a"},
        {"select pick.f(id, name) from t where id = 2", "number first two"},
        {"select pick.f(name, id) from t where id = 2", "text first two"},
        {"select pick.f(v.id, v.name) from (select id, name from t) v where v.id = 3", "number first three"},
        {"select pick.f(null, null) from dual", "text first "},
    };
    // The query is streamed into the failure message, because this loop uses no SCOPED_TRACE.
    for (const auto& c : cases) EXPECT_EQ(scalar(*scott, c.query), c.expected) << c.query;
}

// The first body lacks the semicolon after "return 1", so it fails to compile. The test then
// checks the INVALID status, the user_errors rows and the error raised on a call, before replacing
// the body and recompiling it.
TEST_F(Plsql, CompileErrorsLeaveTheUnitInvalidUntilFixed) {
    run(*scott, {"create or replace package broken as function f return number; end broken;",
                 "create or replace package body broken as function f return number is begin return 1 end; end broken;"});
    EXPECT_EQ(scalar(*scott, "select status from user_objects where object_name = 'BROKEN' and object_type = 'PACKAGE BODY'"), "INVALID");
    EXPECT_NE(scalar(*scott, "select count(*) from user_errors where name = 'BROKEN'"), "0");
    // Calling into the invalid body fails with 4063 instead of running stale code.
    EXPECT_EQ(oraCode([&] { rows(*scott, "select broken.f from dual"); }), 4063);
    // The corrected body is created again, and the unit is also compiled explicitly before its
    // status is checked.
    run(*scott, {"create or replace package body broken as function f return number is begin return 1; end; end broken;",
                 "alter package broken compile body"});
    EXPECT_EQ(scalar(*scott, "select status from user_objects where object_name = 'BROKEN' and object_type = 'PACKAGE BODY'"), "VALID");
    EXPECT_EQ(scalar(*scott, "select broken.f from dual"), "1");
    // The fixed body is one line of text, so user_source holds exactly one row for it.
    EXPECT_EQ(scalar(*scott, "select count(*) from user_source where name = 'BROKEN' and type = 'PACKAGE BODY'"), "1");
}

}  // namespace
}  // namespace orx::engine::testing
