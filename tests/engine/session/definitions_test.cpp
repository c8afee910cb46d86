/*
 * Checks through plain SQL how SCOTT's definitions and data changes behave: keyed tables with
 * defaults and comments, sequences, views, synonyms, copied and temporary tables, transactions
 * with savepoints, statement-level undo and named binds. Each test uses the fixture's SCOTT
 * session and opens a second SCOTT session where visibility or locking between sessions matters.
 * Results are read back as text through rows and scalar.
 */
#include "engine_fixture.h"

namespace orx::engine::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST_F(EngineTest, DefinitionsAndChangesWorkThroughSql) {
    // The view and synonym created below need these grants.
    run(*sys, {"grant create view, create synonym to scott"});
    run(*scott, {
        "create table stats (snap_id number(10) not null, name varchar2(64), value number default 0,\n"
        "  constraint stats_pk primary key (snap_id, name)) tablespace users storage (initial 1m next 1m) pctfree 10",
        "create index stats_name on stats (name)",
        "comment on table stats is 'statistics per snapshot'",
        "create sequence snap_seq start with 10 increment by 5",
        "insert into stats (snap_id, name) values (snap_seq.nextval, 'a')",
        "insert into stats values (snap_seq.nextval, 'b', 2)",
        "create view stats_v as select snap_id, upper(name) uname, value * 2 doubled from stats",
        "create synonym s for stats_v",
        "create table copied as select * from stats where value > 0",
        "insert into copied select snap_id + 100, name, value from stats",
        "create global temporary table scratch (x number) on commit preserve rows",
        "insert into scratch values (1)", "commit"});
    // snap_seq hands out 10 and then 15. Row a takes the default 0, so doubled is 0; row b has
    // value 2, so doubled is 4.
    EXPECT_EQ(rows(*scott, "select snap_id, uname, doubled from s order by 1"), (Rows{{"10", "A", "0"}, {"15", "B", "4"}}));
    EXPECT_EQ(scalar(*scott, "select snap_seq.currval from dual"), "15");
    // The value > 0 filter copies one row (b), and the insert adds both rows again with snap_id +
    // 100, giving 3.
    EXPECT_EQ(scalar(*scott, "select count(*) from copied"), "3");
    EXPECT_EQ(scalar(*scott, "select comments from user_tab_comments where table_name = 'STATS'"), "statistics per snapshot");
    // (10, 'a') is already there under stats_pk.
    EXPECT_EQ(oraCode([&] { run(*scott, {"insert into stats values (10, 'a', 1)"}); }), 1);
    // snap_id is declared not null and the column list leaves it out.
    EXPECT_EQ(oraCode([&] { run(*scott, {"insert into stats (name) values ('z')"}); }), 1400);
    run(*scott, {"alter table stats add (flag varchar2(1))", "update stats set flag = 'Y' where snap_id = 15", "commit"});
    EXPECT_EQ(rows(*scott, "select name, nvl(flag, '-') from stats order by 1"), (Rows{{"a", "-"}, {"b", "Y"}}));
    run(*scott, {"truncate table stats"});
    EXPECT_EQ(scalar(*scott, "select count(*) from stats"), "0");
    // the temporary table's rows belong to the session that wrote them
    auto other = connect("scott", "tiger");
    // On commit preserve rows keeps SCOTT's row past the commit, and the second session sees none
    // of it.
    EXPECT_EQ(scalar(*scott, "select count(*) from scratch"), "1");
    EXPECT_EQ(scalar(*other, "select count(*) from scratch"), "0");
    run(*scott, {"drop table stats cascade constraints", "drop view stats_v", "drop sequence snap_seq"});
    EXPECT_EQ(oraCode([&] { rows(*scott, "select * from stats"); }), 942);
    // The synonym outlives the view it named, but reading through it fails with the same code as a
    // missing table.
    EXPECT_EQ(oraCode([&] { rows(*scott, "select * from s"); }), 942);
}

TEST_F(EngineTest, RollbackUndoesAndCommitKeeps) {
    run(*scott, {"create table t (x number)", "insert into t values (1)", "commit", "insert into t values (2)", "rollback",
                 "insert into t values (3)", "savepoint half", "insert into t values (4)", "rollback to savepoint half", "commit"});
    // 2 goes with the full rollback and 4 with the rollback to the savepoint; 1 and 3 are
    // committed.
    EXPECT_EQ(rows(*scott, "select x from t order by x"), (Rows{{"1"}, {"3"}}));
}

TEST_F(EngineTest, TemporaryTableOutlivesTheRollbackOfItsFirstUse) {
    run(*scott, {"create table keep (x number primary key)", "insert into keep values (1)", "commit",
                 "create global temporary table scratch (x number) on commit delete rows"});
    // first used inside a transaction that rolls back, then by a statement that fails
    run(*scott, {"insert into keep values (2)", "insert into scratch values (1)", "rollback"});
    // On commit delete rows together with the rollback leave scratch empty, and the table remains
    // usable afterwards.
    EXPECT_EQ(scalar(*scott, "select count(*) from scratch"), "0");
    auto other = connect("scott", "tiger");
    // Only the third statement fails, on keep's existing key 1. The rows from the first two stay
    // until the rollback below.
    EXPECT_EQ(oraCode([&] { run(*other, {"insert into keep values (3)", "insert into scratch select 1 from keep where x = 3",
                                         "insert into keep values (1)"}); }),
              1);
    run(*other, {"rollback", "insert into scratch values (2)"});
    // The rollback also removed the row copied from keep, so only 2 is left.
    EXPECT_EQ(scalar(*other, "select count(*) from scratch"), "1");
}

TEST_F(EngineTest, FailedStatementUndoesItselfButNotTheTransaction) {
    run(*scott, {"create table u (x number primary key)", "insert into u values (1)"});
    // The whole statement is undone, including the 2 it inserted before reaching the duplicate 1.
    EXPECT_EQ(oraCode([&] { run(*scott, {"insert into u select 2 from dual union all select 1 from dual"}); }), 1);
    // A failing block counts as one statement, so its insert of 3 is undone with it.
    EXPECT_EQ(oraCode([&] { run(*scott, {"begin insert into u values (3); insert into u values (1); end;"}); }), 1);
    run(*scott, {"commit"});
    EXPECT_EQ(rows(*scott, "select x from u"), (Rows{{"1"}}));
    // a failed first change leaves no transaction holding the write lock
    EXPECT_EQ(oraCode([&] { run(*scott, {"insert into u values (1)"}); }), 1);
    auto other = connect("scott", "tiger");
    run(*other, {"insert into u values (5)", "commit"});
    EXPECT_EQ(scalar(*scott, "select count(*) from u"), "2");
}

TEST_F(EngineTest, BindsAreMatchedByNameWithoutRegardToCaseAndTyped) {
    run(*scott, {"create table b (n number, s varchar2(20), d date)"});
    auto insert = scott->prepare("insert into b values (:N, :s, :When)");
    insert->setBind("n", Value::integer(7), ValueType::Number);
    insert->setBind("S", Value::text("seven"), ValueType::Text);
    insert->setBind("when", Value::date(45366.5), ValueType::Date);
    insert->execute();
    // Names come back upper-cased, in order of first appearance.
    EXPECT_EQ(insert->bindNames(), (std::vector<std::string>{"N", "S", "WHEN"}));
    // :x and :X are one bind, set once. 45366.9 truncates to the same day as the stored 45366.5.
    auto query = scott->prepare("select s from b where n = :x and n <> :X + 1 and trunc(d) = trunc(:dt)");
    query->setBind("x", Value::integer(7), ValueType::Number);
    query->setBind("dt", Value::date(45366.9), ValueType::Date);
    query->execute();
    ASSERT_TRUE(query->next());
    EXPECT_EQ(query->value(0).asText(), "seven");
    auto missing = scott->prepare("select s from b where n = :nobody");
    // A placeholder with no value set fails at execute.
    EXPECT_EQ(oraCode([&] { missing->execute(); }), 1008);
}

}  // namespace
}  // namespace orx::engine::testing
