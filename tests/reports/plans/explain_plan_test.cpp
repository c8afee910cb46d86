/*
 * Tests explainStatement, indentedPlan and newStatementId on a temporary 9.2 instance. SetUp
 * creates the instance, a user with its own plan table, and a table with a primary key, then
 * commits one plan row under the id OTHER. The tests check the plan lines and indented text
 * returned for a statement, that failures surface as the session's DbError, and that only rows
 * with the caller's statement id are removed.
 */
#include "reports/plans/explain_plan.h"

#include "engine/catalog/instance_store.h"
#include "engine/catalog/plan_table.h"
#include "repository/db/db_error.h"
#include "repository/db/db_query.h"
#include "repository/db/db_statement.h"

#include "../../support/workload_instance.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orx::reports {
namespace {

// A 9.2 instance, whose plan table is the user's own and keeps its rows: what an explain leaves
// behind stays visible.
class ExplainStatementTest : public ::testing::Test {
protected:
    // Order matters here: the instance must exist before sys can log on, and the user must exist
    // before its session opens and creates the plan table in its own schema.
    void SetUp() override {
        root = std::filesystem::path(folder.path().toStdString());
        engine::InstanceOptions options;
        options.sysPassword = "sys";
        options.version = "9.2.0.8.0";
        options.dbid = 92;
        engine::InstanceStore(root).create("OLD", options);
        auto sys = orx::testing::openSession(root, QStringLiteral("sys/sys@OLD"));
        execute(*sys, QStringLiteral("create user jones identified by j"));
        execute(*sys, QStringLiteral("grant connect, resource to jones"));
        session = orx::testing::openSession(root, QStringLiteral("jones/j@OLD"));
        execute(*session, QString::fromStdString(engine::planTableDdl("9.2.0.8.0")));
        execute(*session, QStringLiteral("create table t (a number, b varchar2(10), constraint t_pk primary key (a))"));
        // This row stands for another statement's plan. It is committed before any test runs, so
        // the later counts show whether an explain removed rows it did not write.
        execute(*session, QStringLiteral("insert into plan_table (statement_id, id, operation) values ('OTHER', 0, 'SELECT STATEMENT')"));
        session->commit();
    }

    static void execute(db::DbSession& on, const QString& sql) {
        db::DbStatement statement(on);
        statement.setSql(sql);
        statement.execute();
    }

    // The condition is appended unchanged after "where", so callers pass complete SQL predicates.
    qint64 count(const QString& where) {
        db::DbQuery query(*session);
        query.setSql(QStringLiteral("select count(*) from plan_table where ") + where);
        query.open();
        return query.field(0).asInteger();
    }

    // Members are destroyed in reverse order, so the session closes before the temporary folder
    // holding the instance is removed.
    QTemporaryDir folder;
    std::filesystem::path root;
    std::unique_ptr<db::DbSession> session;
};

TEST_F(ExplainStatementTest, ReadsThePlanTreeAndRemovesOnlyItsOwnRows) {
    // quotes in the statement survive the dynamic block
    const auto lines = explainStatement(*session, QStringLiteral("select b\nfrom t\nwhere a = 1 and b <> 'it''s'"), QStringLiteral("MINE"));
    // The equality on the primary key gives three levels, numbered from 1: the statement, a table
    // access by rowid, and a unique scan of T_PK.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, 1);
    EXPECT_TRUE(lines[0].text.startsWith(QStringLiteral("SELECT STATEMENT  Optimizer: CHOOSE Cost: "))) << lines[0].text.toStdString();
    EXPECT_EQ(lines[1].level, 2);
    EXPECT_TRUE(lines[1].text.startsWith(QStringLiteral("TABLE ACCESS BY INDEX ROWID Optimizer: ANALYZED Object Name: T Owner: JONES")))
        << lines[1].text.toStdString();
    EXPECT_EQ(lines[2].level, 3);
    EXPECT_EQ(lines[2].options, QStringLiteral("UNIQUE SCAN"));
    EXPECT_TRUE(lines[2].text.contains(QStringLiteral("Object Name: T_PK"))) << lines[2].text.toStdString();
    EXPECT_TRUE(lines[2].text.contains(QStringLiteral("Cardinality: 1"))) << lines[2].text.toStdString();

    // indentedPlan indents each line by two spaces per level below the first, and joins operation
    // and options, as in "INDEX UNIQUE SCAN".
    const QStringList text = indentedPlan(lines).split(QLatin1Char('\n'));
    EXPECT_TRUE(text[0].startsWith(QStringLiteral("SELECT STATEMENT")));
    EXPECT_TRUE(text[1].startsWith(QStringLiteral("  TABLE ACCESS BY INDEX ROWID")));
    EXPECT_TRUE(text[2].startsWith(QStringLiteral("    INDEX UNIQUE SCAN")));

    // The explain removes its own MINE rows after reading them, and the committed OTHER row
    // survives.
    EXPECT_EQ(count(QStringLiteral("statement_id = 'MINE'")), 0);
    EXPECT_EQ(count(QStringLiteral("statement_id = 'OTHER'")), 1);
}

TEST_F(ExplainStatementTest, AFailedExplainIsTheSessionsErrorAndLeavesNoRows) {
    const struct {
        const char* sql;
        const char* code;
    } cases[] = {{"select * from t where", "ORA-00936"}, {"select * from no_such_table", "ORA-00942"}};
    for (const auto& c : cases) {
        try {
            explainStatement(*session, QString::fromLatin1(c.sql), QStringLiteral("MINE"));
            ADD_FAILURE() << c.sql << " explained";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(c.code))) << e.what();
        }
    }
    // Even after a failure, no MINE rows are left and the OTHER row is untouched.
    EXPECT_EQ(count(QStringLiteral("statement_id = 'MINE'")), 0);
    EXPECT_EQ(count(QStringLiteral("statement_id = 'OTHER'")), 1);
}

TEST(NewStatementIdTest, IsNewEachTimeAndFitsTheColumn) {
    const QString first = newStatementId();
    // Two calls in a row must give different ids, and an id is at most 30 characters long.
    EXPECT_NE(first, newStatementId());
    EXPECT_LE(first.size(), 30);
}

}  // namespace
}  // namespace orx::reports
