/*
 * Tests creation of a repository owner schema and of the repository tables. buildOwnerScript is
 * checked alone, for the order in which it refuses owner values and for how it replaces markers.
 * CreateSchemaModel runs against the fixture database: connect as a DBA first, then submit the
 * owner values. The table helpers create, report and remove the repository tables through a
 * session.
 */
#include "repository/creation/create_schema_model.h"
#include "repository/creation/owner_script.h"

#include "../support/repository_fixture.h"

namespace orx::testing {
namespace {

// Fields are schema name, password, its confirmation, default tablespace and temporary tablespace,
// so the password goes in twice.
RepositoryOwnerValues owner(const QString& name, const QString& password) {
    return {name, password, password, QStringLiteral("USERS"), QStringLiteral("TEMP")};
}

// Each case breaks one check while the checks ahead of it pass, so the list fixes the order. An
// empty name is reported before an empty password even with a confirmation given. Names and
// tablespaces must be valid names, and passwords may hold no double quote or line break. Messages
// are matched by prefix only.
TEST(OwnerScript, RefusesInTheWindowsOrder) {
    const QString script = QStringLiteral("create user &orx_user identified by \"&orx_pwd\";");
    struct Case {
        RepositoryOwnerValues values;
        const char* message;
    };
    const Case cases[] = {
        {{"", "", "x", "", ""}, "Schema name is not specified."},
        {{"ORX", "", "", "", ""}, "Password is not specified."},
        {{"ORX", "a", "b", "", ""}, "Passwords entered do not match."},
        {{"ORX", "a", "a", "", "TEMP"}, "Default tablespace is not specified."},
        {{"ORX", "a", "a", "USERS", ""}, "Temporary tablespace is not specified."},
        {{"orx x", "a", "a", "USERS", "TEMP"}, "Schema name \"orx x\" is not a valid Oracle name"},
        {{"ORX", "a\"b", "a\"b", "USERS", "TEMP"}, "The password cannot contain a double quote"},
        {{"ORX", "a\n/", "a\n/", "USERS", "TEMP"}, "The password cannot contain line breaks"},
        {{"ORX", "a", "a", "USERS;drop", "TEMP"}, "Default tablespace \"USERS;drop\" is not a valid Oracle name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            buildOwnerScript(script, c.values);
            ADD_FAILURE() << "accepted";
        } catch (const UserError& error) {
            EXPECT_TRUE(error.text().startsWith(QString::fromUtf8(c.message))) << error.text().toStdString();
        }
    }
}

// Markers match in any letter case, and replaced text is not scanned again: the password's
// "&orx_user" stays literal instead of becoming REPO1.
TEST(OwnerScript, ReplacesMarkersInOnePassWithoutRegardToCase) {
    const QString built =
        buildOwnerScript(QStringLiteral("USER &ORX_USER PW \"&orx_pwd\" T &Orx_Dflt_Tbsp &orx_temp_tbsp"),
                         owner(QStringLiteral("REPO1"), QStringLiteral("x&orx_user")));
    EXPECT_EQ(built, "USER REPO1 PW \"x&orx_user\" T USERS TEMP");
}

class CreateSchemaTest : public RepositoryFixture {
protected:
    // The model is given ORXUser.sql from the fixture's SQL folder as its owner script.
    void SetUp() override {
        RepositoryFixture::SetUp();
        model_ = std::make_unique<CreateSchemaModel>(driver_, prompts_,
                                                     QDir(sqlFolder()).filePath(QStringLiteral("ORXUser.sql")));
    }
    std::unique_ptr<CreateSchemaModel> model_;
};

TEST_F(CreateSchemaTest, RequiresADbaUserName) {
    // An empty DBA user name fails connect and shows the message checked below.
    EXPECT_FALSE(model_->connect({}, QStringLiteral("syspw"), QStringLiteral("REPO"), {}));
    EXPECT_EQ(prompts_.lastText(), "DBA user name is not specified.");
}

TEST_F(CreateSchemaTest, ConnectModeFollowsTheModeText) {
    // Empty text maps to Normal, as "Normal" does.
    EXPECT_EQ(CreateSchemaModel::connectModeFromText(""), db::ConnectMode::Normal);
    EXPECT_EQ(CreateSchemaModel::connectModeFromText("Normal"), db::ConnectMode::Normal);
    EXPECT_EQ(CreateSchemaModel::connectModeFromText("SysOper"), db::ConnectMode::SysOper);
    EXPECT_EQ(CreateSchemaModel::connectModeFromText("SysDBA"), db::ConnectMode::SysDba);
}

// The password holds a semicolon, quotes and a comment marker. After the yes answer, submit
// returns the connect string name/password@REPO, and the question joins its two sentences with
// "\r". The new owner then logs on with that exact password and installs tables, and the orx
// account still connects.
TEST_F(CreateSchemaTest, CreatesAnOwnerWhosePasswordHoldsScriptCharactersAndOffersToInstall) {
    ASSERT_TRUE(model_->connect(QStringLiteral("sys"), QStringLiteral("syspw"), QStringLiteral("REPO"),
                                QStringLiteral("SysDBA")));
    EXPECT_TRUE(model_->tablespaces().contains(QStringLiteral("USERS")));
    EXPECT_EQ(prompts_.lastText(), "Successfully connected to the target database REPO");

    const QString password = QStringLiteral("p;w' -- drop user orx cascade;");
    prompts_.answer(true);
    const std::optional<QString> pending = model_->submit(owner(QStringLiteral("newrepo"), password));
    ASSERT_TRUE(pending.has_value());
    EXPECT_EQ(*pending, "newrepo/" + password + "@REPO");
    EXPECT_EQ(prompts_.lastText(),
              "Schema \"newrepo\" has been successfully created.\rWould you like to install Orrery repository now?");

    // The new owner logs on with the password exactly as typed, creates tables, and ORX survived.
    const auto created = connect("newrepo/" + password + "@REPO");
    createRepositoryTablesIfMissing(*created, tablesScript(), {});
    EXPECT_TRUE(isRepositoryInstalled(*created));
    EXPECT_NO_THROW(connect(QStringLiteral("orx/orxpw@REPO")));
}

// The name typed as "orx" is reported uppercased as an existing schema while every other field is
// still empty, and nothing is marked as created.
TEST_F(CreateSchemaTest, ExistingSchemaIsRefusedBeforeAnyOtherField) {
    ASSERT_TRUE(model_->connect(QStringLiteral("sys"), QStringLiteral("syspw"), QStringLiteral("REPO"),
                                QStringLiteral("SysDBA")));
    EXPECT_FALSE(model_->submit({"orx", "", "", "", ""}).has_value());
    EXPECT_EQ(prompts_.lastText(),
              "Database schema with the name ORX already exists. Please, specify a new schema name for the Orrery "
              "repository.");
    EXPECT_FALSE(model_->created());
}

// Before a successful connect, submit returns no value and shows no prompt at all.
TEST_F(CreateSchemaTest, SubmitDoesNothingUntilConnected) {
    EXPECT_FALSE(model_->submit(owner(QStringLiteral("newrepo"), QStringLiteral("pw"))).has_value());
    EXPECT_TRUE(prompts_.entries().isEmpty());
}

class RepositoryObjectsTest : public RepositoryFixture {};

// The first call creates 13 tables and returns true. Progress texts start with one naming
// ORX_DB_LIST and number at most kTableScriptSteps. A second call finds the tables and returns
// false.
TEST_F(RepositoryObjectsTest, TablesAreCreatedOnceWithProgress) {
    const auto session = connect(QStringLiteral("orx/orxpw@REPO"));
    QStringList shown;
    EXPECT_TRUE(
        createRepositoryTablesIfMissing(*session, tablesScript(), [&](const QString& s, int) { shown.append(s); }));
    EXPECT_EQ(count(*session, QStringLiteral("select count(*) from user_tables")), 13);
    EXPECT_TRUE(shown.first().contains(QStringLiteral("ORX_DB_LIST")));
    EXPECT_LE(shown.size(), kTableScriptSteps);
    EXPECT_FALSE(createRepositoryTablesIfMissing(*session, tablesScript(), {}));
}

// Column order of ORX_DB_LIST in an installed repository, checked by field name.
TEST_F(RepositoryObjectsTest, DbListColumnsComeInTheRepositoryFormatOrder) {
    const auto session = installedRepository();
    db::DbQuery query(*session);
    query.setSql(QStringLiteral("select * from ORX_DB_LIST"));
    query.open();
    EXPECT_EQ(query.fieldNames().join(u','),
              "DBID,INST_NUM,DB_NAME,VERSION,HOST_NAME,USER_NAME,PASSWORD,CONN_STR,AWR,AWR_USER,AWR_PWD");
}

// A missing script raises a UserError naming its path. A statement that fails, here the misspelled
// create, raises a UserError starting with the ORA- text and ending with that statement without
// its semicolon.
TEST_F(RepositoryObjectsTest, MissingScriptOrFailingStatementIsReported) {
    const auto session = connect(QStringLiteral("orx/orxpw@REPO"));
    try {
        createRepositoryTablesIfMissing(*session, QStringLiteral("/nonexistent/ORXTabs.sql"), {});
        FAIL();
    } catch (const UserError& error) {
        EXPECT_EQ(error.text(), "File \"/nonexistent/ORXTabs.sql\" not found");
    }
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("ORXTabs.sql"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "drop table WORX_REPORTS cascade constraints;\ncreate table WORX_REPORTS (id number);\ncreate tabel x (y "
        "number);\n");
    file.close();
    try {
        createRepositoryTablesIfMissing(*session, broken, {});
        FAIL();
    } catch (const UserError& error) {
        EXPECT_TRUE(error.text().startsWith("ORA-")) << error.text().toStdString();
        EXPECT_TRUE(error.text().endsWith(" for SQL:create tabel x (y number)")) << error.text().toStdString();
    }
}

// With ORX_SCHED dropped beforehand, removal still reaches step 13 and leaves no tables, and the
// repository no longer counts as installed.
TEST_F(RepositoryObjectsTest, RemovalDropsWhatIsThereEvenWithTablesMissing) {
    const auto session = installedRepository();
    execute(*session, QStringLiteral("drop table ORX_SCHED"));
    int steps = 0;
    removeRepositoryTables(*session, [&](const QString&, int step) { steps = step; });
    EXPECT_EQ(steps, 13);
    EXPECT_EQ(count(*session, QStringLiteral("select count(*) from user_tables")), 0);
    EXPECT_FALSE(isRepositoryInstalled(*session));
}

}  // namespace
}  // namespace orx::testing
