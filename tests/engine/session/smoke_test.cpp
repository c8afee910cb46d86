/*
 * Runs one quick pass through table creation, inserts, queries, division and a PL/SQL block using
 * the fixture's scott session.
 */
#include "engine_fixture.h"

namespace orx::engine::testing {
namespace {

TEST_F(EngineTest, Smoke) {
    run(*scott, {"create table t (id number primary key, name varchar2(30), created date)",
                 "insert into t values (1, 'one', sysdate)", "insert into t (id, name) values (2, 'two')", "commit"});
    EXPECT_EQ(scalar(*scott, "select count(*) from t"), "2");
    EXPECT_EQ(scalar(*scott, "select name from t where id = 2"), "two");
    // Division of two integers is expected to keep the fraction.
    EXPECT_EQ(scalar(*scott, "select 5/2 from dual"), "2.5");
    // The block reads the count 2 into n and then inserts id 3 with the name 'x' || 2.
    run(*scott, {"declare n number; begin select count(*) into n from t; insert into t values (n + 1, 'x' || n, null); end;"});
    EXPECT_EQ(scalar(*scott, "select name from t where id = 3"), "x2");
}

}  // namespace
}  // namespace orx::engine::testing
