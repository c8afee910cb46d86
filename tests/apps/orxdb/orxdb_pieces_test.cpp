/*
 * Table-driven tests for three small pieces of the orxdb command: splitting a connect argument
 * into a login request, the feedback line printed after a statement, and the layout of a
 * plain-text result table. Each case runs under SCOPED_TRACE, so a failure names its input.
 */
#include "command_arguments.h"
#include "connect_argument.h"
#include "statement_feedback.h"
#include "text_table.h"

#include <gtest/gtest.h>

namespace orx::orxdb {
namespace {

TEST(ConnectArgument, ReadsUserPasswordInstanceAndMode) {
    struct Case { const char* text; const char* user; const char* password; const char* server; db::ConnectMode mode; };
    // The mode words match regardless of case and extra spaces. The last case shows that the
    // password runs up to the first '@', so " as" inside it is not read as a mode and the server
    // keeps the later '@'.
    const Case cases[] = {
        {"scott/tiger@DB1", "scott", "tiger", "DB1", db::ConnectMode::Normal},
        {"sys/pw@db1 as sysdba", "sys", "pw", "db1", db::ConnectMode::SysDba},
        {"sys/pw@db1   AS   SYSOPER ", "sys", "pw", "db1", db::ConnectMode::SysOper},
        {"odd/p as@x@db1", "odd", "p as", "x@db1", db::ConnectMode::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const db::LoginRequest login = parseConnectArgument(QString::fromLatin1(c.text));
        EXPECT_EQ(login.user, c.user);
        EXPECT_EQ(login.password, c.password);
        EXPECT_EQ(login.server, c.server);
        EXPECT_EQ(login.mode, c.mode);
    }
    // Without an '@server' part, the argument is a usage error rather than a login.
    EXPECT_THROW(parseConnectArgument("scott/tiger"), UsageError);
}

TEST(StatementFeedback, SpeaksLikeSqlPlus) {
    struct Case { const char* statement; qint64 rows; const char* expected; };
    // One row reads "row" and any other count, zero included, reads "rows". Statement keywords
    // match in any case, and words such as "or replace" or "global temporary" are skipped to find
    // the object type.
    const Case cases[] = {
        {"insert into t values (1)", 1, "1 row created."},
        {"update t set a = 1", 3, "3 rows updated."},
        {"DELETE FROM t", 0, "0 rows deleted."},
        {"create or replace view v as select 1 x from dual", 0, "View created."},
        {"create global temporary table g (a number)", 0, "Table created."},
        {"create or replace package body p as end;", 0, "Package body created."},
        {"drop table t", 0, "Table dropped."},
        {"Begin null; end;", 0, "PL/SQL procedure successfully completed."},
        {"commit", 0, "Commit complete."},
        {"explain plan for select * from dual", 0, "Explained."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        EXPECT_EQ(statementFeedback(QString::fromLatin1(c.statement), c.rows), QString::fromLatin1(c.expected));
    }
}

TEST(TextTable, PadsColumnsAndAlignsNumbersRight) {
    // Each column is as wide as its widest cell or header: "alpha" makes NAME 5 wide, and "12345"
    // makes N 5 wide. Columns are separated by one space, the dashes fill each width, and the
    // numeric column is right-aligned.
    const QString table = textTable({{"NAME", false}, {"N", true}}, {{"alpha", "5"}, {"b", "12345"}});
    EXPECT_EQ(table, "NAME      N\n"
                     "----- -----\n"
                     "alpha     5\n"
                     "b     12345\n");
}

}  // namespace
}  // namespace orx::orxdb
