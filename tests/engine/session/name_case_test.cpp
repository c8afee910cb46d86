#include "engine_fixture.h"

#include <string>
#include <vector>

namespace orx::engine::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Oracle keeps the case of quoted names: "cc1" and CC1 are two tables, each with its own rows,
// columns, index and place in the dictionary, while SQLite beneath would take them for one.
TEST_F(EngineTest, QuotedNamesThatDifferOnlyInCaseAreDistinctObjects) {
    run(*scott, {"create table \"cc1\" (a number)", "create table CC1 (b varchar2(5))",
                 "create index \"cc1_i\" on \"cc1\" (a)", "create index CC1_I on cc1 (b)",
                 "insert into \"cc1\" values (1)", "insert into Cc1 values ('upper')",
                 "create sequence \"s1\"", "create sequence S1 start with 100"});

    EXPECT_EQ(scalar(*scott, "select a from \"cc1\""), "1");
    EXPECT_EQ(scalar(*scott, "select b from cc1"), "upper");
    EXPECT_EQ(scalar(*scott, "select \"s1\".nextval || '/' || s1.nextval from dual"), "1/100");
    EXPECT_EQ(rows(*scott, "select table_name from user_tables where upper(table_name) = 'CC1' order by 1"),
              (Rows{{"CC1"}, {"cc1"}}));
    EXPECT_EQ(rows(*scott, "select index_name, table_name from user_indexes where upper(index_name) = 'CC1_I' order by 1"),
              (Rows{{"CC1_I", "CC1"}, {"cc1_i", "cc1"}}));
    EXPECT_EQ(rows(*scott, "select table_name, column_name from user_tab_columns where upper(table_name) = 'CC1' order by 1"),
              (Rows{{"CC1", "B"}, {"cc1", "A"}}));

    run(*scott, {"drop table \"cc1\""});
    EXPECT_EQ(oraCode([&] { scalar(*scott, "select count(*) from \"cc1\""); }), 942);
    EXPECT_EQ(scalar(*scott, "select count(*) from CC1"), "1");
}

TEST_F(EngineTest, DoubledQuotesInAQuotedNameStandForOneQuote) {
    run(*sys, {"create user \"x\"\"y\" identified by p", "grant create session to \"x\"\"y\""});
    EXPECT_EQ(rows(*sys, "select username from dba_users where username like 'x%'"), (Rows{{"x\"y"}}));
}

}  // namespace
}  // namespace orx::engine::testing
