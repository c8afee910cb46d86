/*
 * Tests the repository connector against the fixture's database driver and prompt recorder. It
 * refuses an empty user name, and it refuses a second session on an account that is already open
 * even when the letter case differs. When the repository tables are missing, it asks before
 * installing: it runs the installer on yes and throws UserError on no. A connect flagged as
 * pending installs without asking. User sys connects in SysDba mode, and a wrong password surfaces
 * as a DbError. A repository with the previous table layout is upgraded on the first connect and
 * left untouched on the next.
 */
#include "repository/connection/repository_connector.h"

#include "../../support/repository_fixture.h"

#include "repository/db/db_error.h"

namespace orx::testing {
namespace {

class ConnectorTest : public RepositoryFixture {
protected:
    // Tests that pass no installer get an empty Installer, which shows what happens when nothing
    // can install the tables.
    RepositoryConnector connector(RepositoryConnector::Installer installer = {}) {
        return RepositoryConnector(driver_, prompts_, std::move(installer));
    }
    // The installer records the session's connect mode and then creates the tables from the
    // fixture's script. This lets a test count the installs and see which mode they ran in.
    RepositoryConnector installingConnector() {
        return connector([this](db::DbSession& session) {
            installedModes_.push_back(session.connectMode());
            createRepositoryTablesIfMissing(session, tablesScript(), {});
        });
    }
    // Holds one entry per installer call, in call order; an empty vector means the installer never
    // ran.
    std::vector<db::ConnectMode> installedModes_;
};

TEST_F(ConnectorTest, EmptyUserNameIsRefusedBeforeLoggingOn) {
    // The fields are user, password and server; the second argument lists connect strings already
    // open. A null result with only the name prompt recorded means the check happens before any
    // log-on.
    EXPECT_EQ(connector().connect({"", "x", "REPO"}, {}), nullptr);
    EXPECT_EQ(prompts_.texts(), QStringList{"Please, specify user name."});
}

TEST_F(ConnectorTest, SameAccountInAnotherLetterCaseIsRefused) {
    installedRepository();
    auto first = connector().connect({"orx", "orxpw", "repo"}, {});
    ASSERT_NE(first, nullptr);
    // The open list holds the first session's connect string, and this request differs only in
    // letter case, so the comparison ignores case.
    EXPECT_EQ(connector().connect({"ORX", "ORXPW", "REPO"}, {first->connectString()}), nullptr);
    EXPECT_EQ(prompts_.lastText(), "You are already connected to this database account.");
}

TEST_F(ConnectorTest, MissingRepositoryIsInstalledOnYesAndRefusedOnNo) {
    prompts_.answer(false);
    try {
        // The queued No makes connect throw rather than return null.
        installingConnector().connect({"orx", "orxpw", "REPO"}, {});
        FAIL() << "No must refuse the connection";
    } catch (const UserError& error) {
        EXPECT_EQ(error.text(), "Orrery repository is not installed.");
    }
    EXPECT_EQ(prompts_.lastText(),
              "Orrery repository is not installed in schema \"orx\". Install Orrery repository now?");
    // Declining must leave the installer uncalled.
    EXPECT_TRUE(installedModes_.empty());

    prompts_.answer(true);
    const auto session = installingConnector().connect({"orx", "orxpw", "REPO"}, {});
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(isRepositoryInstalled(*session));
    EXPECT_EQ(installedModes_.size(), 1u);
    // On yes the installer runs exactly once, and allAnswersUsed confirms that the single queued
    // answer was consumed by that one question.
    EXPECT_TRUE(prompts_.allAnswersUsed());
}

TEST_F(ConnectorTest, InstallationThatLeavesNoTablesStillRefuses) {
    prompts_.answer(true);
    // The installer creates nothing, so the connector still throws after a yes: the answer alone
    // does not count as an installed repository.
    EXPECT_THROW(connector([](db::DbSession&) {}).connect({"orx", "orxpw", "REPO"}, {}), UserError);
}

TEST_F(ConnectorTest, PendingConnectInstallsWithoutAsking) {
    // The fourth field set to true marks a pending connect; installation happens with no prompt
    // recorded at all.
    const auto session = installingConnector().connect({"orx", "orxpw", "REPO", true}, {});
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(prompts_.entries().isEmpty());
}

TEST_F(ConnectorTest, SysConnectsAsSysdba) {
    prompts_.answer(true);
    const auto session = installingConnector().connect({"sys", "syspw", "REPO"}, {});
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->connectMode(), db::ConnectMode::SysDba);
    // Both the returned session and the installer's session run as SysDba.
    EXPECT_EQ(installedModes_, std::vector<db::ConnectMode>{db::ConnectMode::SysDba});
}

TEST_F(ConnectorTest, WrongPasswordRaisesOraclesMessage) {
    // The server's own DbError passes through rather than being turned into a UserError.
    EXPECT_THROW(connector().connect({"orx", "wrong", "REPO"}, {}), db::DbError);
}

TEST_F(ConnectorTest, OlderRepositoryIsUpgradedOnceAndNotTwice) {
    const auto owner = connect(QStringLiteral("orx/orxpw@REPO"));
    // A repository of the previous release: the kind flag columns are missing.
    for (const char* ddl :
         {"create table ORX_DB_LIST (dbid number, inst_num number, db_name varchar2(30), version varchar2(20), "
          "host_name varchar2(64), user_name varchar2(30), password varchar2(300), conn_str varchar2(1000))",
          "create table WORX_REPORTS (id number, category varchar2(200), title varchar2(300))",
          "create table ORX_ALERT_DEF (id number)", "create table ORX_BASELINES (id number)",
          "create table ORX_SCHED (id number)", "create table ORX_STORED_SNAP_RANGES (name varchar2(200))"})
        execute(*owner, QString::fromUtf8(ddl));
    // One row in each flagged table, so the defaults the upgrade gives to existing rows can be
    // checked.
    execute(*owner, QStringLiteral("insert into ORX_DB_LIST (dbid, db_name) values (7, 'OLD')"));
    execute(*owner, QStringLiteral("insert into WORX_REPORTS (id, title) values (1, 'r')"));
    owner->commit();

    const auto first = connector().connect({"orx", "orxpw", "REPO"}, {});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(prompts_.texts(), QStringList{"Orrery repository has been upgraded to version 1.7.26.9"});
    // Existing rows get awr 'N' and a null awr_user after the upgrade.
    EXPECT_EQ(count(*first, QStringLiteral("select count(*) from ORX_DB_LIST where awr = 'N' and awr_user is null")),
              1);
    EXPECT_EQ(count(*first, QStringLiteral("select count(*) from WORX_REPORTS where awr = 'N'")), 1);
    first->disconnect();

    prompts_.clear();
    const auto second = connector().connect({"orx", "orxpw", "REPO"}, {});
    ASSERT_NE(second, nullptr);
    // With the prompts cleared, no message on the second connect shows that the upgrade recognises
    // tables that are already current.
    EXPECT_TRUE(prompts_.entries().isEmpty());
}

}  // namespace
}  // namespace orx::testing
