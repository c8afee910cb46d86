/*
 * Tests addConditions, which adds conditions to a query text. A condition whose column is in the
 * result column list wraps the whole text as a subquery, with the trimmed condition's column
 * quoted. Any other condition joins the outermost where clause of the first select; the old where
 * and the new condition are parenthesised, or a new where goes before group by, order by or union.
 * Several conditions are joined with and, blank ones are skipped, and with none the text is
 * unchanged.
 */
#include "repository/db/query_conditions.h"

#include <gtest/gtest.h>

namespace orx::db {
namespace {

TEST(QueryConditions, ConditionsOnResultColumnsWrapTheWholeText) {
    struct Case { const char* sql; QStringList columns; const char* condition; const char* expected; };
    // Column matching ignores case: lowercase name matches NAME and is written as "NAME", while
    // "Mixed" keeps its quoted case. The inner text is placed between newlines.
    const Case cases[] = {
        {"select b.name \"B.NAME\", b.value from t b where b.x = (select max(x) from t) order by 1",
         {"B.NAME", "VALUE"}, "B.NAME = :RefParam",
         "select * from (\nselect b.name \"B.NAME\", b.value from t b where b.x = (select max(x) from t) order by 1\n)"
         " where (\"B.NAME\" = :RefParam)"},
        {"select name, sum(v) total from t group by name union all select 'x', 1 from dual",
         {"NAME", "TOTAL"}, " name = :RefParam ",
         "select * from (\nselect name, sum(v) total from t group by name union all select 'x', 1 from dual\n)"
         " where (\"NAME\" = :RefParam)"},
        {"select text from alert_log where line >= :p_line", {"TEXT"}, " text like '%ORA-%' ",
         "select * from (\nselect text from alert_log where line >= :p_line\n) where (\"TEXT\" like '%ORA-%')"},
        {"select x \"Mixed\" from t", {"Mixed"}, "\"Mixed\" > 1",
         "select * from (\nselect x \"Mixed\" from t\n) where (\"Mixed\" > 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        EXPECT_EQ(addConditions(c.sql, {c.condition}, c.columns), c.expected);
    }
}

TEST(QueryConditions, OtherConditionsJoinTheOutermostWhereClause) {
    struct Case { const char* sql; const char* condition; const char* expected; };
    // The cases cover these rules. A mixed-case Where is found. An or inside the old where is kept
    // in its parentheses. A where inside a subquery in the from list is skipped. The words order
    // by inside a literal are not taken as a clause. A second union branch stays untouched.
    const Case cases[] = {
        {"select h.*, a.stat_name from orx_alert_def a, orx_alert_history h "
         " Where h.stat_id = a.id and a.awr = :awr order by h.created desc",
         " a.id = :id ",
         "select h.*, a.stat_name from orx_alert_def a, orx_alert_history h  Where (h.stat_id = a.id and a.awr = :awr)"
         " and (a.id = :id) order by h.created desc"},
        {"select snap_id from stats$snapshot where dbid = :dbid or x = 1 ", "snap_id > 5",
         "select snap_id from stats$snapshot where (dbid = :dbid or x = 1) and (snap_id > 5) "},
        {"select a from t", "rownum < 1", "select a from t where (rownum < 1)"},
        {"select a from (select a from u where u.b = 1) x group by a", "x.a > 0",
         "select a from (select a from u where u.b = 1) x where (x.a > 0) group by a"},
        {"select a from t where a = 'order by' union all select b from u where b = 1", "t.a > 0",
         "select a from t where (a = 'order by') and (t.a > 0) union all select b from u where b = 1"},
        {"select a from t union select b from u where b = 1", "t.a > 0",
         "select a from t where (t.a > 0) union select b from u where b = 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // Qualified names such as a.id and x.a do not match ID or A, and snap_id does not match
        // SNAP_ID_X, so every condition goes into the where clause.
        EXPECT_EQ(addConditions(c.sql, {c.condition}, {"ID", "STAT_NAME", "SNAP_ID_X", "A"}), c.expected);
    }
}

TEST(QueryConditions, SeveralConditionsAreJoinedWithAnd) {
    // The qualified condition joins the where clause first; status matches STATUS, so the result
    // is then wrapped; the blank third condition is dropped.
    EXPECT_EQ(addConditions("select id, status from h where x = 1", {"a.dbid = :dbid", "status = 'N'", " "},
                            {"ID", "STATUS"}),
              "select * from (\nselect id, status from h where (x = 1) and (a.dbid = :dbid)\n) where (\"STATUS\" = 'N')");
    EXPECT_EQ(addConditions("select 1 from dual", {}, {"1"}), "select 1 from dual");
}

}  // namespace
}  // namespace orx::db
