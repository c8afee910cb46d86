/*
 * Tests CreateSchemaModel, which connects as a DBA to a target database, lists its tablespaces and
 * creates a repository owner schema with the ORXUser.sql script from the fixture's sql folder. A
 * connect must succeed before submit does anything. submit returns a pending connect string only
 * after the schema is created and the install question is answered yes. Messages are checked
 * through prompts_.
 */
#include "viewer/models/create_schema_model.h"

#include "../../support/repository_fixture.h"

namespace orx::testing {
namespace {

// Builds owner values with the password in both the second and third fields and fixed USERS and
// TEMP tablespaces.
RepositoryOwnerValues owner(const QString& name, const QString& password) {
    return {name, password, password, QStringLiteral("USERS"), QStringLiteral("TEMP")};
}

class CreateSchemaTest : public RepositoryFixture {
protected:
    void SetUp() override {
        // The model is created only after the fixture's own setup, because it needs driver_ and
        // the sql folder.
        RepositoryFixture::SetUp();
        model_ = std::make_unique<CreateSchemaModel>(driver_, prompts_,
                                                     QDir(sqlFolder()).filePath(QStringLiteral("ORXUser.sql")));
    }
    std::unique_ptr<CreateSchemaModel> model_;
};

TEST_F(CreateSchemaTest, RequiresADbaUserName) {
    // An empty DBA user is refused with a message, before any connection is attempted.
    EXPECT_FALSE(model_->connect({}, QStringLiteral("syspw"), QStringLiteral("REPO"), {}));
    EXPECT_EQ(prompts_.lastText(), "DBA user name is not specified.");
}

TEST_F(CreateSchemaTest, ConnectModeFollowsTheModeText) {
    // Empty text falls back to Normal, like "Normal" itself.
    EXPECT_EQ(CreateSchemaModel::connectModeFromText(""), db::ConnectMode::Normal);
    EXPECT_EQ(CreateSchemaModel::connectModeFromText("Normal"), db::ConnectMode::Normal);
    EXPECT_EQ(CreateSchemaModel::connectModeFromText("SysOper"), db::ConnectMode::SysOper);
    EXPECT_EQ(CreateSchemaModel::connectModeFromText("SysDBA"), db::ConnectMode::SysDba);
}

TEST_F(CreateSchemaTest, CreatesAnOwnerWhosePasswordHoldsScriptCharactersAndOffersToInstall) {
    ASSERT_TRUE(model_->connect(QStringLiteral("sys"), QStringLiteral("syspw"), QStringLiteral("REPO"),
                                QStringLiteral("SysDBA")));
    EXPECT_TRUE(model_->tablespaces().contains(QStringLiteral("USERS")));
    EXPECT_EQ(prompts_.lastText(), "Successfully connected to the target database REPO");

    // The password holds a semicolon, a quote and a comment marker. Later steps prove that it
    // reached the database as one value and that no part of it ran as a statement.
    const QString password = QStringLiteral("p;w' -- drop user orx cascade;");
    // Answering yes to the install question is what makes submit return a pending string.
    prompts_.answer(true);
    const std::optional<QString> pending = model_->submit(owner(QStringLiteral("newrepo"), password));
    ASSERT_TRUE(pending.has_value());
    // The pending string keeps the user name as typed (lower case) and joins the parts as
    // user/password@server.
    EXPECT_EQ(*pending, "newrepo/" + password + "@REPO");
    EXPECT_EQ(prompts_.lastText(),
              "Schema \"newrepo\" has been successfully created.\rWould you like to install Orrery repository now?");

    // The new owner logs on with the password exactly as typed, creates tables, and ORX survived.
    const auto created = connect("newrepo/" + password + "@REPO");
    createRepositoryTablesIfMissing(*created, tablesScript(), {});
    EXPECT_TRUE(isRepositoryInstalled(*created));
    // ORX can still log on, so the "drop user orx cascade" text inside the password never
    // executed.
    EXPECT_NO_THROW(connect(QStringLiteral("orx/orxpw@REPO")));
}

TEST_F(CreateSchemaTest, ExistingSchemaIsRefusedBeforeAnyOtherField) {
    ASSERT_TRUE(model_->connect(QStringLiteral("sys"), QStringLiteral("syspw"), QStringLiteral("REPO"),
                                QStringLiteral("SysDBA")));
    // Every field except the name is empty, yet the message concerns the name, so the
    // existing-schema check runs first. It also matches "orx" against ORX regardless of case.
    EXPECT_FALSE(model_->submit({"orx", "", "", "", ""}).has_value());
    EXPECT_EQ(prompts_.lastText(),
              "Database schema with the name ORX already exists. Please, specify a new schema name for the Orrery "
              "repository.");
    EXPECT_FALSE(model_->created());
}

TEST_F(CreateSchemaTest, SubmitDoesNothingUntilConnected) {
    // Before a connect, submit returns nothing and shows no message at all.
    EXPECT_FALSE(model_->submit(owner(QStringLiteral("newrepo"), QStringLiteral("pw"))).has_value());
    EXPECT_TRUE(prompts_.entries().isEmpty());
}

}  // namespace
}  // namespace orx::testing
