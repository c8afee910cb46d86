/*
 * Checks splitScript, which turns a whole script text into ScriptItems tagged Sql, PlSql or
 * Command, each with the 1-based line where it starts. The local split() joins lines with
 * newlines, so each item's line is its position in the list plus one. PrintTo and operator== sit
 * in orx::db so that gtest finds them by argument-dependent lookup when it compares and prints
 * ScriptItem vectors.
 */
#include "repository/db/script_splitter.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace orx::db {

void PrintTo(const ScriptItem& item, std::ostream* os) {
    // The array is indexed by the kind's integer value, so it must list the kinds in the enum's
    // declaration order.
    static const char* const kinds[] = {"Sql", "PlSql", "Command"};
    *os << kinds[static_cast<int>(item.kind)] << "@" << item.line << " [" << item.text.toStdString() << "]";
}

bool operator==(const ScriptItem& a, const ScriptItem& b) {
    return a.kind == b.kind && a.text == b.text && a.line == b.line;
}

namespace {

using Kind = ScriptItem::Kind;

std::vector<ScriptItem> split(const QStringList& lines) {
    return splitScript(lines.join('\n'));
}

TEST(ScriptSplitter, StatementsEndWithSemicolonsThatAreCode) {
    const auto items = split({
        "create table t (a varchar2(10)); insert into t values ('a;b');",
        "insert into t /* not; here */ values ('it''s;');",
        "-- a comment; with a semicolon",
        "select \"odd;name\" from t",
        "  where a = q'[x;y]';",
    });
    const std::vector<ScriptItem> expected = {
        {Kind::Sql, "create table t (a varchar2(10))", 1},
        {Kind::Sql, "insert into t values ('a;b')", 1},
        {Kind::Sql, "insert into t /* not; here */ values ('it''s;')", 2},
        {Kind::Sql, "select \"odd;name\" from t\n  where a = q'[x;y]'", 4},
    };
    EXPECT_EQ(items, expected);
}

TEST(ScriptSplitter, ProgramUnitsEndWithASlashLineAndKeepTheirEnd) {
    // Package bodies, begin and declare blocks, and a create trigger split over two lines run
    // until a line holding only a slash. Spaces around the slash are allowed. The inner semicolons
    // and the final end; stay in the text.
    const auto items = split({
        "create or replace package body p as",
        "  procedure x is begin null; end;",
        "end p;",
        "/",
        "Begin",
        "Update ORX_DB_LIST Set Awr = 'N';",
        "end;",
        "  /  ",
        "declare n number; begin n := 1; end;",
        "/",
        "CREATE",
        "  TRIGGER trg before insert on t for each row begin null; end;",
        "/",
    });
    const std::vector<ScriptItem> expected = {
        {Kind::PlSql, "create or replace package body p as\n  procedure x is begin null; end;\nend p;", 1},
        {Kind::PlSql, "Begin\nUpdate ORX_DB_LIST Set Awr = 'N';\nend;", 5},
        {Kind::PlSql, "declare n number; begin n := 1; end;", 9},
        {Kind::PlSql, "CREATE\n  TRIGGER trg before insert on t for each row begin null; end;", 11},
    };
    EXPECT_EQ(items, expected);
}

TEST(ScriptSplitter, SlashAfterATerminatedStatementRunsNothingMore) {
    // A slash after a statement already ended by a semicolon adds no item. A slash after the
    // unterminated select ends it. A create view is plain Sql and ends at its semicolon.
    const auto items = split({
        "alter table ORX_DB_LIST add AWR VARCHAR2(1);",
        "/",
        "select 1",
        "from dual",
        "/",
        "create or replace view v as select 1 x from dual;",
    });
    const std::vector<ScriptItem> expected = {
        {Kind::Sql, "alter table ORX_DB_LIST add AWR VARCHAR2(1)", 1},
        {Kind::Sql, "select 1\nfrom dual", 3},
        {Kind::Sql, "create or replace view v as select 1 x from dual", 6},
    };
    EXPECT_EQ(items, expected);
}

TEST(ScriptSplitter, SqlPlusCommandsTakeTheirLineWhenTheyStartAStatement) {
    // A command keyword counts only where a statement starts, and it takes its whole line without
    // a semicolon. 'set transaction' stays Sql, so only some set forms are commands. The 'REM'
    // inside a string on a statement's first line does not turn it into a command.
    const auto items = split({
        "REM Don't stop here",
        "prompt Creating tables...",
        "set serveroutput on",
        "set transaction read only;",
        "SPOOL off",
        "update t set remark = 'REM'",
        "where 1 = 1;",
        "whenever sqlerror exit 1",
        "exit",
    });
    const std::vector<ScriptItem> expected = {
        {Kind::Command, "REM Don't stop here", 1},
        {Kind::Command, "prompt Creating tables...", 2},
        {Kind::Command, "set serveroutput on", 3},
        {Kind::Sql, "set transaction read only", 4},
        {Kind::Command, "SPOOL off", 5},
        {Kind::Sql, "update t set remark = 'REM'\nwhere 1 = 1", 6},
        {Kind::Command, "whenever sqlerror exit 1", 8},
        {Kind::Command, "exit", 9},
    };
    EXPECT_EQ(items, expected);
}

TEST(ScriptSplitter, KeepsALastStatementWithoutTerminator) {
    const std::vector<ScriptItem> sqlExpected = {{Kind::Sql, "select * from dual", 2}};
    EXPECT_EQ(split({"", "select * from dual  ", "-- trailing comment"}), sqlExpected);
    const std::vector<ScriptItem> blockExpected = {{Kind::PlSql, "begin\n  null;\nend;", 1}};
    // A block with no closing slash is still kept whole, with its end;.
    EXPECT_EQ(split({"begin", "  null;", "end;"}), blockExpected);
    // A script of only comments and blank lines yields no items.
    EXPECT_TRUE(split({"-- nothing", "/* at all */", ""}).empty());
}

}  // namespace
}  // namespace orx::db
