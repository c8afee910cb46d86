/*
 * Tests DbRegistryModel's form checks, storage, duplicate refusal, removal, connection test and
 * alert counts against the fixture's installed repository, and then DatabaseOpener opening
 * STATSPACK and AWR sessions. RegistryTest builds the model over the repository, driver, cipher
 * and scripted prompts, and records each added database through the listener. fillNew starts a new
 * entry and sets the passwords and connect string, while the user names come from newDatabase.
 * OpenerTest hands the opener a logon callback that records each logon string it is offered and
 * returns answer_, which stands in for the user's reply in the connect dialog.
 */
#include "repository/registry/database_opener.h"
#include "repository/registry/db_registry_model.h"

#include "../support/repository_fixture.h"

namespace orx::testing {
namespace {

class RegistryTest : public RepositoryFixture {
protected:
    void SetUp() override {
        RepositoryFixture::SetUp();
        repository_ = installedRepository();
        model_ = std::make_unique<DbRegistryModel>(*repository_, driver_, cipher_, prompts_);
        // Only the added callback is given; changed and removed are left empty.
        model_->setListener(
            {.added = [this](const TRegisteredDatabase& d) { added_.push_back(d); }, .changed = {}, .removed = {}});
        model_->show();
    }

    // The case table depends on newDatabase restoring the user names. Case 1 clears the STATSPACK
    // user, and case 2 still expects the password message, which could not happen if that user
    // were still empty.
    void fillNew(DatabaseKind kind) {
        model_->newDatabase();
        model_->form.kind = kind;
        model_->form.statspackPassword = QStringLiteral("perfpw");
        model_->form.awrPassword = QStringLiteral("syspw");
        model_->form.connStr = QStringLiteral("PROD");
    }

    // Counts the rows in the registry table through the fixture's count helper, so a test can show
    // that a refused apply wrote nothing.
    qint64 rows() { return count(*repository_, QStringLiteral("select count(*) from ORX_DB_LIST")); }

    std::unique_ptr<db::DbSession> repository_;
    std::unique_ptr<DbRegistryModel> model_;
    std::vector<TRegisteredDatabase> added_;
};

TEST_F(RegistryTest, ApplyChecksFieldsInOrderAndWritesNothingOnARefusal) {
    // Each case clears two fields and expects only the message for the one checked first. This
    // shows the order: STATSPACK user, STATSPACK password, AWR user, AWR password, connect string.
    struct Case {
        DatabaseKind kind;
        // A plain function pointer, so the case lambdas must capture nothing.
        void (*clear)(RegistrationForm&);
        const char* message;
    };
    const Case cases[] = {
        {DatabaseKind::Statspack,
         [](RegistrationForm& f) {
             f.statspackUser.clear();
             f.connStr.clear();
         },
         "STATSPACK user name is not specified."},
        {DatabaseKind::Both,
         [](RegistrationForm& f) {
             f.statspackPassword.clear();
             f.awrUser.clear();
         },
         "STATSPACK user password is not specified."},
        {DatabaseKind::Both,
         [](RegistrationForm& f) {
             f.awrUser.clear();
             f.connStr.clear();
         },
         "AWR user name is not specified."},
        {DatabaseKind::Awr,
         [](RegistrationForm& f) {
             f.awrPassword.clear();
             // For the Awr kind, an empty STATSPACK user does not stop the AWR password message,
             // so STATSPACK fields are only checked for kinds that use them.
             f.statspackUser.clear();
         },
         "AWR user password is not specified."},
        {DatabaseKind::Awr, [](RegistrationForm& f) { f.connStr.clear(); }, "Connect string is not specified."},
    };
    // One model serves every case; fillNew resets the form between them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        fillNew(c.kind);
        c.clear(model_->form);
        EXPECT_FALSE(model_->apply());
        EXPECT_EQ(prompts_.lastText(), c.message);
    }
    // None of the five refusals inserted a row.
    EXPECT_EQ(rows(), 0);
}

TEST_F(RegistryTest, ApplyRefusesASchemaWithoutStatspack) {
    fillNew(DatabaseKind::Statspack);
    model_->form.statspackUser = QStringLiteral("scott");
    model_->form.statspackPassword = QStringLiteral("tiger");
    EXPECT_FALSE(model_->apply());
    // The \r in the expected text separates the message's two lines.
    EXPECT_EQ(prompts_.lastText(),
              "STATSPACK utility is not installed in the schema scott\rSee Oracle Documentation "
              "for details on how to install STATSPACK utility.");
    EXPECT_EQ(rows(), 0);
}

TEST_F(RegistryTest, GrantFromPerfstatCountsAsStatspack) {
    // Run as perfstat, this grant on stats$database_instance is enough for scott to pass the
    // STATSPACK check that refused him in the previous test.
    runAs(QStringLiteral("perfstat/perfpw@PROD"), {"grant select on stats$database_instance to scott"});
    fillNew(DatabaseKind::Statspack);
    model_->form.statspackUser = QStringLiteral("scott");
    model_->form.statspackPassword = QStringLiteral("tiger");
    EXPECT_TRUE(model_->apply());
}

TEST_F(RegistryTest, NewDatabaseIsStoredWithEncipheredPasswordsAndShortVersion) {
    fillNew(DatabaseKind::Both);
    // The full version is set here, but the stored value is checked below as the short key
    // "10.2.".
    model_->form.version = QStringLiteral("10.2.0.4");
    ASSERT_TRUE(model_->apply());
    EXPECT_EQ(prompts_.lastText(), "All changes saved to the repository.");

    db::DbQuery row(*repository_);
    row.setSql(QStringLiteral("select * from ORX_DB_LIST"));
    row.open();
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.field(0).asInteger(), 4242);  // dbid comes first: the insert is positional
    EXPECT_EQ(row.field(QStringLiteral("version")).asText(), "10.2.");
    EXPECT_EQ(row.field(QStringLiteral("host_name")).asText(), "prodhost");
    // The Both kind is stored as 'B'; a later test finds an Awr-only row with 'Y'.
    EXPECT_EQ(row.field(QStringLiteral("awr")).asText(), "B");
    EXPECT_EQ(row.field(QStringLiteral("user_name")).asText(), "perfstat");
    EXPECT_EQ(row.field(QStringLiteral("awr_user")).asText(), "sys");
    // The stored password differs from the plain text and deciphers back to it with the fixture's
    // cipher.
    EXPECT_NE(row.field(QStringLiteral("password")).asText(), "perfpw");
    EXPECT_EQ(cipher_.decipher(row.field(QStringLiteral("password")).asText()), "perfpw");
    EXPECT_EQ(cipher_.decipher(row.field(QStringLiteral("awr_pwd")).asText()), "syspw");

    // The added listener fired once, with the stored database.
    ASSERT_EQ(added_.size(), 1u);
    EXPECT_EQ(statspackNodeCaption(added_[0], true), "PROD:1,Version:10.2.,Host:prodhost - STATSPACK Repository DB.");
    // One Both row appears in the STATSPACK list and in the AWR connection list.
    EXPECT_EQ(registeredStatspackDatabases(*repository_, cipher_).size(), 1u);
    EXPECT_EQ(registeredAwrConnections(*repository_, cipher_).size(), 1u);
    // After apply, the new database is selected.
    EXPECT_EQ(model_->selectedDbid(), 4242);
}

TEST_F(RegistryTest, SecondRowForOneDbidIsRefusedWhateverTheType) {
    fillNew(DatabaseKind::Statspack);
    ASSERT_TRUE(model_->apply());
    fillNew(DatabaseKind::Awr);
    EXPECT_FALSE(model_->apply());
    // The duplicate check is by dbid: a Statspack row already exists, so an Awr entry for the same
    // dbid is refused and the row count stays at one.
    EXPECT_TRUE(prompts_.lastText().startsWith("This database is already registered in the repository.\rIf you want"));
    EXPECT_EQ(rows(), 1);
}

TEST_F(RegistryTest, ApplyOnARegisteredAwrDatabaseKeepsStatspackCredentialsNull) {
    fillNew(DatabaseKind::Awr);
    ASSERT_TRUE(model_->apply());
    ASSERT_TRUE(model_->select(4242));
    // Selecting a stored database fixes its identity fields in the form.
    EXPECT_TRUE(model_->form.identityFixed);
    model_->form.awrPassword = QStringLiteral("syspw");
    ASSERT_TRUE(model_->apply());
    // Applying again to an Awr-only row leaves the STATSPACK user and password null.
    EXPECT_EQ(count(*repository_,
                    QStringLiteral(
                        "select count(*) from ORX_DB_LIST where user_name is null and password is null and awr = 'Y'")),
              1);
}

TEST_F(RegistryTest, RemoveDeletesTheRowAfterConfirmation) {
    fillNew(DatabaseKind::Statspack);
    ASSERT_TRUE(model_->apply());
    std::vector<qint64> removed;
    // The second argument of removed is ignored; only the dbid is recorded.
    model_->setListener({.added = {}, .changed = {}, .removed = [&](qint64 dbid, int) { removed.push_back(dbid); }});
    // remove asks for confirmation first; the scripted answer is yes.
    prompts_.answer(true);
    ASSERT_TRUE(model_->remove());
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(removed, std::vector<qint64>{4242});
    // The model's entry list is empty after removal, not only the table.
    EXPECT_TRUE(model_->entries().empty());
    EXPECT_EQ(prompts_.lastText(), "Database has been successfully removed from the repository.");
}

TEST_F(RegistryTest, TestConnectionFillsTheIdentityAndFullVersion) {
    fillNew(DatabaseKind::Statspack);
    ASSERT_TRUE(model_->testConnection());
    EXPECT_EQ(model_->form.dbid, "4242");
    // The connection test fills the full version "10.2.0.4.0", while apply stores the short
    // "10.2.".
    EXPECT_EQ(model_->form.version, "10.2.0.4.0");
    EXPECT_EQ(model_->form.hostName, "prodhost");
    EXPECT_EQ(prompts_.lastText(), "Connection test is successful. STATSPACK utility found.");

    model_->form.statspackUser = QStringLiteral("scott");
    model_->form.statspackPassword = QStringLiteral("tiger");
    // The same check that makes apply return false with a message throws UserError from
    // testConnection.
    EXPECT_THROW(model_->testConnection(), UserError);
}

TEST_F(RegistryTest, DatabaseAlertsCountNewAlertsPerDatabase) {
    fillNew(DatabaseKind::Statspack);
    ASSERT_TRUE(model_->apply());
    // One alert definition for dbid 4242, instance 1, with id 1, which the history rows below
    // point to.
    execute(*repository_, QStringLiteral("insert into ORX_ALERT_DEF (id, dbid, inst_num) values (1, 4242, 1)"));
    for (const char* status : {"N", "N", "R"})
        execute(*repository_, QStringLiteral("insert into ORX_ALERT_HISTORY (id, stat_id, status) values "
                                             "((select nvl(max(id),0)+1 from ORX_ALERT_HISTORY), 1, '%1')")
                                  .arg(QLatin1String(status)));
    model_->refreshAlerts();
    ASSERT_EQ(model_->alerts().size(), 1u);
    // The database label is the name and instance joined by a colon.
    EXPECT_EQ(model_->alerts()[0].database, "PROD:1");
    EXPECT_EQ(model_->alerts()[0].newAlerts, 2);
}

class OpenerTest : public RepositoryFixture {
protected:
    // Builds the registered record directly, without the repository, so each opener test can
    // change single fields.
    TRegisteredDatabase perfstat(const QString& version) const {
        TRegisteredDatabase database;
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
    // Initialised after asked_ and answer_, since members are built in declaration order and the
    // lambda uses both through this.
    DatabaseOpener opener_{prompts_, [this](const QString& logon) {
                               asked_.push_back(logon);
                               return answer_;
                           }};
};

TEST_F(OpenerTest, Version816IsRefusedAtOpening) {
    const TRegisteredDatabase database = perfstat(QStringLiteral("8.1.6"));
    const auto session = sessionOf(database.statspackConnectString());
    // Opening a database registered with version 8.1.6 is refused with a message naming that
    // version.
    EXPECT_EQ(opener_.openStatspack(database, *session).outcome, DatabaseOpener::Outcome::Refused);
    EXPECT_EQ(
        prompts_.lastText(),
        "The version of Oracle database 8.1.6 is not supported. Please, remove this database from Orrery repository.");
}

TEST_F(OpenerTest, SupportedVersionOpensOnceAndThenIsAlreadyOpen) {
    const TRegisteredDatabase database = perfstat(QStringLiteral("10.2."));
    const auto session = sessionOf(database.statspackConnectString());
    const auto first = opener_.openStatspack(database, *session);
    EXPECT_EQ(first.outcome, DatabaseOpener::Outcome::Opened);
    EXPECT_TRUE(first.hasStatspack);
    // A second open on the same session reports AlreadyOpen, and neither open showed any prompt.
    EXPECT_EQ(opener_.openStatspack(database, *session).outcome, DatabaseOpener::Outcome::AlreadyOpen);
    EXPECT_TRUE(prompts_.entries().isEmpty());
}

TEST_F(OpenerTest, InvalidPackageIsRefused) {
    runAs(QStringLiteral("perfstat/perfpw@PROD"),
          {"create or replace package SP102 as function f return number; end;",
           "create or replace package body SP102 as function f return number is begin return 1 end; end;"});
    const TRegisteredDatabase database = perfstat(QStringLiteral("10.2."));
    const auto session = sessionOf(database.statspackConnectString());
    EXPECT_EQ(opener_.openStatspack(database, *session).outcome, DatabaseOpener::Outcome::Refused);
    EXPECT_TRUE(prompts_.lastText().startsWith("There is invalid Orrery package."));
}

TEST_F(OpenerTest, FailedLogonAsksTheConnectDialogAndChecksTheStatspackVersion) {
    TRegisteredDatabase database = perfstat(QStringLiteral("10.2."));
    database.password = QStringLiteral("stale");
    const auto cancelled = sessionOf(database.statspackConnectString());
    // The stale password fails the logon; the callback is offered "perfstat/stale@PROD" and
    // returns no answer, which gives Cancelled.
    EXPECT_EQ(opener_.openStatspack(database, *cancelled).outcome, DatabaseOpener::Outcome::Cancelled);
    EXPECT_EQ(asked_, std::vector<QString>{"perfstat/stale@PROD"});

    runAs(QStringLiteral("perfstat/perfpw@PROD"),
          {"insert into stats$database_instance values (4242, 1, 'PROD', '8.1.6.0.0', sysdate)"});
    // The upper-case user name in the reply is accepted; the session connects and is then refused
    // on the STATSPACK version.
    answer_ = QStringLiteral("PERFSTAT/perfpw@PROD");
    const auto corrected = sessionOf(database.statspackConnectString());
    EXPECT_EQ(opener_.openStatspack(database, *corrected).outcome, DatabaseOpener::Outcome::Refused);
    EXPECT_TRUE(corrected->isConnected());
    EXPECT_EQ(prompts_.lastText(),
              "The version of STATSPACK 8.1.6 is not supported. Please, remove this database from Orrery repository.");
}

TEST_F(OpenerTest, AwrUserWithoutPrivilegesIsTold) {
    TRegisteredDatabase database = perfstat(QStringLiteral("10.2."));
    database.awrUser = QStringLiteral("scott");
    database.awrPassword = QStringLiteral("tiger");
    const auto session = sessionOf(database.awrConnectString());
    EXPECT_EQ(opener_.openAwr(database, *session), DatabaseOpener::Outcome::Refused);
    EXPECT_TRUE(prompts_.lastText().startsWith(
        "Unable to access Automatic Workload Repository. Please, verify that user SCOTT has"));
    // After the privilege refusal the session is disconnected, yet the host name was already
    // written into the passed record.
    EXPECT_FALSE(session->isConnected());
    EXPECT_EQ(database.hostName, "prodhost");

    database.awrPassword = QStringLiteral("wrong");
    const auto refused = sessionOf(database.awrConnectString());
    EXPECT_EQ(opener_.openAwr(database, *refused), DatabaseOpener::Outcome::Refused);
    EXPECT_TRUE(
        prompts_.lastText().startsWith("Unable to connect to AWR repository. An error is encountered - ORA-01017"));
}

}  // namespace
}  // namespace orx::testing
