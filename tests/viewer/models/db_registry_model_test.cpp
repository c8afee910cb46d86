/*
 * Tests DbRegistryModel on an installed repository. Form fields are filled, apply() validates them
 * and writes ORX_DB_LIST rows, and listener callbacks report added and removed databases. The
 * expectations rely on the fixture's PROD database answering with dbid 4242, host prodhost and
 * release 10.2.0.4.0. The file also checks statspackNodeCaption for several release texts and the
 * per-database count of new alerts.
 */
#include "viewer/models/db_registry_model.h"

#include "../../support/repository_fixture.h"

namespace orx::testing {
namespace {

class RegistryTest : public RepositoryFixture {
protected:
    void SetUp() override {
        RepositoryFixture::SetUp();
        // The model works on a session whose repository tables already exist.
        repository_ = installedRepository();
        model_ = std::make_unique<DbRegistryModel>(*repository_, driver_, cipher_, prompts_);
        // Only additions are recorded here; the other callbacks are left empty.
        model_->setListener(
            {.added = [this](const RegisteredDatabase& d) { added_.push_back(d); }, .changed = {}, .removed = {}});
        // show() loads the registered entries before any test acts on the model.
        model_->show();
    }

    // newDatabase() resets the form, and its default user names are what get stored (perfstat and
    // sys, as checked below). The passwords and connect string are set so that a case can break
    // exactly the fields it clears.
    void fillNew(DatabaseKind kind) {
        model_->newDatabase();
        model_->form.kind = kind;
        model_->form.statspackPassword = QStringLiteral("perfpw");
        model_->form.awrPassword = QStringLiteral("syspw");
        model_->form.connStr = QStringLiteral("PROD");
    }

    // Counts rows in the repository directly, independent of the model's own entry list.
    qint64 rows() { return count(*repository_, QStringLiteral("select count(*) from ORX_DB_LIST")); }

    std::unique_ptr<db::DbSession> repository_;
    std::unique_ptr<DbRegistryModel> model_;
    std::vector<RegisteredDatabase> added_;
};

TEST_F(RegistryTest, ApplyChecksFieldsInOrderAndWritesNothingOnARefusal) {
    struct Case {
        DatabaseKind kind;
        void (*clear)(RegistrationForm&);
        const char* message;
    };
    // Each case clears two fields, and the expected message names the one checked first. For
    // example, with the STATSPACK user and connect string both empty, the user is reported. For
    // kind Awr, a cleared STATSPACK user is never reported, so STATSPACK fields are not checked
    // for that kind.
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
             f.statspackUser.clear();
         },
         "AWR user password is not specified."},
        {DatabaseKind::Awr, [](RegistrationForm& f) { f.connStr.clear(); }, "Connect string is not specified."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        fillNew(c.kind);
        c.clear(model_->form);
        EXPECT_FALSE(model_->apply());
        EXPECT_EQ(prompts_.lastText(), c.message);
    }
    // None of the refused applies wrote a row.
    EXPECT_EQ(rows(), 0);
}

TEST_F(RegistryTest, ApplyRefusesASchemaWithoutStatspack) {
    fillNew(DatabaseKind::Statspack);
    // scott has no STATSPACK tables of its own, so apply refuses this registration.
    model_->form.statspackUser = QStringLiteral("scott");
    model_->form.statspackPassword = QStringLiteral("tiger");
    EXPECT_FALSE(model_->apply());
    EXPECT_EQ(prompts_.lastText(),
              "STATSPACK utility is not installed in the schema scott\rSee Oracle Documentation "
              "for details on how to install STATSPACK utility.");
    EXPECT_EQ(rows(), 0);
}

TEST_F(RegistryTest, GrantFromPerfstatCountsAsStatspack) {
    // A grant on stats$database_instance from perfstat is enough for scott to pass the STATSPACK
    // check.
    runAs(QStringLiteral("perfstat/perfpw@PROD"), {"grant select on stats$database_instance to scott"});
    fillNew(DatabaseKind::Statspack);
    model_->form.statspackUser = QStringLiteral("scott");
    model_->form.statspackPassword = QStringLiteral("tiger");
    EXPECT_TRUE(model_->apply());
}

TEST_F(RegistryTest, NewDatabaseIsStoredWithEncipheredPasswordsAndShortVersion) {
    fillNew(DatabaseKind::Both);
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
    // "B" marks a database registered for both kinds; an AWR-only row gets "Y" (see the test
    // below).
    EXPECT_EQ(row.field(QStringLiteral("awr")).asText(), "B");
    EXPECT_EQ(row.field(QStringLiteral("user_name")).asText(), "perfstat");
    EXPECT_EQ(row.field(QStringLiteral("awr_user")).asText(), "sys");
    // The stored passwords differ from the typed ones and decipher back to them with the same
    // cipher.
    EXPECT_NE(row.field(QStringLiteral("password")).asText(), "perfpw");
    EXPECT_EQ(cipher_.decipher(row.field(QStringLiteral("password")).asText()), "perfpw");
    EXPECT_EQ(cipher_.decipher(row.field(QStringLiteral("awr_pwd")).asText()), "syspw");

    ASSERT_EQ(added_.size(), 1u);
    // The second argument is true here; the caption joins name:instance, version and host, and the
    // (AWR) suffix follows for this release.
    EXPECT_EQ(statspackNodeCaption(added_[0], true), "PROD:1,Version:10.2.,Host:prodhost - STATSPACK Repository DB. (AWR)");
    EXPECT_EQ(registeredStatspackDatabases(*repository_, cipher_).size(), 1u);
    EXPECT_EQ(registeredAwrConnections(*repository_, cipher_).size(), 1u);
    EXPECT_EQ(model_->selectedDbid(), 4242);
}

TEST_F(RegistryTest, SecondRowForOneDbidIsRefusedWhateverTheType) {
    fillNew(DatabaseKind::Statspack);
    ASSERT_TRUE(model_->apply());
    fillNew(DatabaseKind::Awr);
    // The same dbid is refused even under another kind, and the existing row stays the only one.
    EXPECT_FALSE(model_->apply());
    EXPECT_TRUE(prompts_.lastText().startsWith("This database is already registered in the repository.\rIf you want"));
    EXPECT_EQ(rows(), 1);
}

TEST_F(RegistryTest, ApplyOnARegisteredAwrDatabaseKeepsStatspackCredentialsNull) {
    fillNew(DatabaseKind::Awr);
    ASSERT_TRUE(model_->apply());
    // Selecting a registered dbid loads the form with its identity fixed.
    ASSERT_TRUE(model_->select(4242));
    EXPECT_TRUE(model_->form.identityFixed);
    model_->form.awrPassword = QStringLiteral("syspw");
    ASSERT_TRUE(model_->apply());
    // Re-applying an AWR-only row keeps the STATSPACK user and password columns null.
    EXPECT_EQ(count(*repository_,
                    QStringLiteral(
                        "select count(*) from ORX_DB_LIST where user_name is null and password is null and awr = 'Y'")),
              1);
}

TEST_F(RegistryTest, RemoveDeletesTheRowAfterConfirmation) {
    fillNew(DatabaseKind::Statspack);
    ASSERT_TRUE(model_->apply());
    std::vector<qint64> removed;
    // Replaces the listener; the removed callback's second argument is ignored.
    model_->setListener({.added = {}, .changed = {}, .removed = [&](qint64 dbid, int) { removed.push_back(dbid); }});
    // Queues a yes for the removal confirmation.
    prompts_.answer(true);
    ASSERT_TRUE(model_->remove());
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(removed, std::vector<qint64>{4242});
    EXPECT_TRUE(model_->entries().empty());
    EXPECT_EQ(prompts_.lastText(), "Database has been successfully removed from the repository.");
}

TEST_F(RegistryTest, TestConnectionFillsTheIdentityAndFullVersion) {
    fillNew(DatabaseKind::Statspack);
    // testConnection fills dbid, the full version text and the host name from the target database.
    ASSERT_TRUE(model_->testConnection());
    EXPECT_EQ(model_->form.dbid, "4242");
    EXPECT_EQ(model_->form.version, "10.2.0.4.0");
    EXPECT_EQ(model_->form.hostName, "prodhost");
    // A 10.2 database keeps AWR as well, and the message says so after the usual sentence.
    EXPECT_EQ(prompts_.lastText(),
              "Connection test is successful. STATSPACK utility found.\rRelease 10.2.0.4.0 also keeps an Automatic "
              "Workload Repository (AWR): register the database as \"STATSPACK and AWR\" to read its AWR reports "
              "too.");

    model_->form.statspackUser = QStringLiteral("scott");
    model_->form.statspackPassword = QStringLiteral("tiger");
    // A STATSPACK check that fails during a connection test throws UserError rather than returning
    // false.
    EXPECT_THROW(model_->testConnection(), UserError);
}

TEST(RegisteredDatabaseCaption, ReleasesThatKeepAwrSaySoAfterTheCaption) {
    // Each pair gives a version text and whether its caption should carry the (AWR) suffix.
    const std::pair<const char*, bool> cases[] = {{"8.1.7", false}, {"9.2.0", false}, {"10.1.", true},
                                                  {"0.2.0", true},  {"11.1.", true},  {"8.1.6", false}};
    for (const auto& [version, awr] : cases) {
        RegisteredDatabase database;
        database.dbid = 1;
        database.instNum = 1;
        database.dbName = "DB";
        database.version = version;
        database.hostName = "h";
        // The expected caption without the suffix, built from the same fields set above.
        const QString caption = "DB:1, Version:" + QString(version) + ",Host:h - STATSPACK Repository DB.";
        EXPECT_EQ(statspackNodeCaption(database), awr ? caption + " (AWR)" : caption) << version;
    }
}

TEST_F(RegistryTest, DatabaseAlertsCountNewAlertsPerDatabase) {
    fillNew(DatabaseKind::Statspack);
    ASSERT_TRUE(model_->apply());
    // One alert definition for dbid 4242, instance 1, with id 1, which the history rows reference
    // through stat_id.
    execute(*repository_, QStringLiteral("insert into ORX_ALERT_DEF (id, dbid, inst_num) values (1, 4242, 1)"));
    for (const char* status : {"N", "N", "R"})
        execute(*repository_, QStringLiteral("insert into ORX_ALERT_HISTORY (id, stat_id, status) values "
                                             "((select nvl(max(id),0)+1 from ORX_ALERT_HISTORY), 1, '%1')")
                                  .arg(QLatin1String(status)));
    model_->refreshAlerts();
    ASSERT_EQ(model_->alerts().size(), 1u);
    EXPECT_EQ(model_->alerts()[0].database, "PROD:1");
    // Only the two "N" rows count as new; the "R" row does not.
    EXPECT_EQ(model_->alerts()[0].newAlerts, 2);
}

}  // namespace
}  // namespace orx::testing
