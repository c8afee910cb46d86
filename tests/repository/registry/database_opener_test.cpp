/*
 * Checks how DatabaseOpener opens a registered database's Statspack or AWR session. It must refuse
 * unsupported versions and invalid packages, ask again for a logon when the stored one fails, and
 * tell why AWR access fails. The fixture hands the opener prompts_, whose texts the tests read,
 * and a logon callback. The callback records each logon it is offered and returns answer_, where
 * an empty answer_ stands for a cancelled dialog.
 */
#include "repository/registry/database_opener.h"

#include "../../support/repository_fixture.h"

namespace orx::testing {
namespace {

class OpenerTest : public RepositoryFixture {
protected:
    // dbid 4242 and instance 1 match the row that the failed-logon test inserts into
    // stats$database_instance.
    RegisteredDatabase perfstat(const QString& version) const {
        RegisteredDatabase database;
        database.dbid = 4242;
        database.instNum = 1;
        database.dbName = QStringLiteral("PROD");
        database.version = version;
        database.userName = QStringLiteral("perfstat");
        database.password = QStringLiteral("perfpw");
        database.connStr = QStringLiteral("PROD");
        return database;
    }
    std::unique_ptr<db::DbSession> sessionOf(const QString& connectString) const {
        auto session = std::make_unique<db::DbSession>(driver_);
        session->setConnectString(connectString);
        return session;
    }
    std::vector<QString> asked_;
    std::optional<QString> answer_;
    // The callback gets the logon that failed and returns the corrected one, or nothing to cancel.
    DatabaseOpener opener_{prompts_, [this](const QString& logon) {
                               asked_.push_back(logon);
                               return answer_;
                           }};
};

TEST_F(OpenerTest, Version816IsRefusedAtOpening) {
    const RegisteredDatabase database = perfstat(QStringLiteral("8.1.6"));
    const auto session = sessionOf(database.statspackConnectString());
    EXPECT_EQ(opener_.openStatspack(database, *session).outcome, DatabaseOpener::Outcome::Refused);
    EXPECT_EQ(
        prompts_.lastText(),
        "The version of Oracle database 8.1.6 is not supported. Please, remove this database from Orrery repository.");
}

TEST_F(OpenerTest, SupportedVersionOpensOnceAndThenIsAlreadyOpen) {
    const RegisteredDatabase database = perfstat(QStringLiteral("10.2."));
    const auto session = sessionOf(database.statspackConnectString());
    const auto first = opener_.openStatspack(database, *session);
    EXPECT_EQ(first.outcome, DatabaseOpener::Outcome::Opened);
    EXPECT_TRUE(first.hasStatspack);
    // Opening the same session again is reported as AlreadyOpen, and neither call leaves a prompt.
    EXPECT_EQ(opener_.openStatspack(database, *session).outcome, DatabaseOpener::Outcome::AlreadyOpen);
    EXPECT_TRUE(prompts_.entries().isEmpty());
}

TEST_F(OpenerTest, InvalidPackageIsRefused) {
    // The package body lacks the semicolon after return 1, so the package is stored invalid and
    // the opener must refuse it.
    runAs(QStringLiteral("perfstat/perfpw@PROD"),
          {"create or replace package SP102 as function f return number; end;",
           "create or replace package body SP102 as function f return number is begin return 1 end; end;"});
    const RegisteredDatabase database = perfstat(QStringLiteral("10.2."));
    const auto session = sessionOf(database.statspackConnectString());
    EXPECT_EQ(opener_.openStatspack(database, *session).outcome, DatabaseOpener::Outcome::Refused);
    EXPECT_TRUE(prompts_.lastText().startsWith("There is invalid Orrery package."));
}

TEST_F(OpenerTest, FailedLogonAsksTheConnectDialogAndChecksTheStatspackVersion) {
    RegisteredDatabase database = perfstat(QStringLiteral("10.2."));
    database.password = QStringLiteral("stale");
    const auto cancelled = sessionOf(database.statspackConnectString());
    // The stale password fails to log on, and the callback is offered perfstat/stale@PROD. answer_
    // is still empty, so the outcome is Cancelled.
    EXPECT_EQ(opener_.openStatspack(database, *cancelled).outcome, DatabaseOpener::Outcome::Cancelled);
    EXPECT_EQ(asked_, std::vector<QString>{"perfstat/stale@PROD"});

    runAs(QStringLiteral("perfstat/perfpw@PROD"),
          {"insert into stats$database_instance values (4242, 1, 'PROD', '8.1.6.0.0', sysdate)"});
    // The corrected logon succeeds, so the session stays connected. The Statspack version in the
    // inserted row, 8.1.6.0.0, is still refused, and the message shows it as 8.1.6.
    answer_ = QStringLiteral("PERFSTAT/perfpw@PROD");
    const auto corrected = sessionOf(database.statspackConnectString());
    EXPECT_EQ(opener_.openStatspack(database, *corrected).outcome, DatabaseOpener::Outcome::Refused);
    EXPECT_TRUE(corrected->isConnected());
    EXPECT_EQ(prompts_.lastText(),
              "The version of STATSPACK 8.1.6 is not supported. Please, remove this database from Orrery repository.");
}

TEST_F(OpenerTest, AwrUserWithoutPrivilegesIsTold) {
    RegisteredDatabase database = perfstat(QStringLiteral("10.2."));
    database.awrUser = QStringLiteral("scott");
    database.awrPassword = QStringLiteral("tiger");
    const auto session = sessionOf(database.awrConnectString());
    // openAwr takes the database by reference. scott lacks the privileges, so the session is left
    // disconnected, yet hostName has been filled in. The message names the user in upper case.
    EXPECT_EQ(opener_.openAwr(database, *session), DatabaseOpener::Outcome::Refused);
    EXPECT_TRUE(prompts_.lastText().startsWith(
        "Unable to access Automatic Workload Repository. Please, verify that user SCOTT has"));
    EXPECT_FALSE(session->isConnected());
    EXPECT_EQ(database.hostName, "prodhost");

    // A wrong AWR password fails at logon instead, and the message carries the database error
    // ORA-01017.
    database.awrPassword = QStringLiteral("wrong");
    const auto refused = sessionOf(database.awrConnectString());
    EXPECT_EQ(opener_.openAwr(database, *refused), DatabaseOpener::Outcome::Refused);
    EXPECT_TRUE(
        prompts_.lastText().startsWith("Unable to connect to AWR repository. An error is encountered - ORA-01017"));
}

}  // namespace
}  // namespace orx::testing
