/*
 * Tests DbSession through the fixture's session() helper, which gives an unconnected session, and
 * connect(), which gives an open one. A failed logon must throw the server's code and message and
 * leave the session disconnected. The after-connect handler runs on each connect. A sys logon uses
 * the mode that connectModeForUser chooses. Changes reach a second session only when committed.
 */
#include "db_fixture.h"

namespace orx::db::testing {
namespace {

using SessionTest = EngineFixture;

TEST_F(SessionTest, FailedConnectsThrowTheServersMessage) {
    struct Case { const char* logon; int code; const char* message; };
    const Case cases[] = {
        {"app/secret@NOSUCHDB", 12154, "ORA-12154: TNS:could not resolve the connect identifier specified"},
        {"app/wrong@TESTDB", 1017, "ORA-01017: invalid username/password; logon denied"},
        {"nobody/secret@TESTDB", 1017, "ORA-01017: invalid username/password; logon denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logon);
        const auto failing = session(c.logon);
        try {
            failing->connect();
            FAIL() << "connected";
        } catch (const DbError& error) {
            EXPECT_EQ(error.code(), c.code);
            EXPECT_EQ(error.message(), c.message);
        }
        // Even after the throw, the session must report that it is not connected.
        EXPECT_FALSE(failing->isConnected());
    }
}

TEST_F(SessionTest, AfterConnectRunsOnTheOpenSessionBeforeConnectReturns) {
    const auto repository = session("app/secret@TESTDB");
    QStringList seen;
    // The handler gets the session already able to run queries, so each connect adds two entries:
    // after two connects, 4.
    repository->setAfterConnect([&](DbSession& connected) {
        seen.append(connected.serverVersion());
        seen += column(connected, "select user from dual");
    });
    repository->connect();
    EXPECT_EQ(seen, QStringList({"10.2.0.4.0", "APP"}));
    repository->disconnect();
    repository->connect();
    EXPECT_EQ(seen.size(), 4) << "the handler runs after every connect";
}

TEST_F(SessionTest, SysConnectsAsSysdbaAndActsAsSys) {
    const auto sys = session("sys/syspw@TESTDB", DbSession::connectModeForUser("sys"));
    sys->connect();
    EXPECT_EQ(column(*sys, "select user from dual"), QStringList{"SYS"});
    // Asking for SysDba as an ordinary user is refused with code 1031.
    EXPECT_EQ(errorCode([&] { connect("app/secret@TESTDB", ConnectMode::SysDba); }), 1031);
}

TEST_F(SessionTest, CommitPublishesAndRollbackOrDisconnectDiscard) {
    execute(*app_, "create table t (n number)");
    const auto other = connect("app/secret@TESTDB");
    // Row 1 is rolled back, row 2 is committed, and row 3 is still open at disconnect. The other
    // session sees only 2, so a disconnect does not commit.
    execute(*app_, "insert into t values (1)");
    app_->rollback();
    execute(*app_, "insert into t values (2)");
    app_->commit();
    execute(*app_, "insert into t values (3)");
    app_->disconnect();
    EXPECT_EQ(column(*other, "select n from t order by n"), QStringList{"2"});
}

TEST_F(SessionTest, StatementsNeedAConnectedSession) {
    app_->disconnect();
    EXPECT_FALSE(app_->isConnected());
    // Queries and commit both fail with code 3114 once the session is disconnected.
    EXPECT_EQ(errorCode([&] { column(*app_, "select 1 from dual"); }), 3114);
    EXPECT_EQ(errorCode([&] { app_->commit(); }), 3114);
}

}  // namespace
}  // namespace orx::db::testing
