/*
 * Tests the catalog's logon checks and name resolution. In the fixture, PERFSTAT and SCOTT are
 * developer users and PERFSTAT owns STATS$SNAPSHOT. Resolution maps a user, an optional schema and
 * a name to an owner, a storage name and columns, following synonyms. It then checks the requested
 * access against object grants, roles, ANY privileges and PUBLIC. Failures are read as ORA codes
 * through errorCode, where 0 means success, and each grant or revoke shows on the next resolve.
 */
#include "catalog_fixture.h"

namespace orx::engine::testing {
namespace {

class SecurityTest : public CatalogFixture {
protected:
    void SetUp() override {
        CatalogFixture::SetUp();
        createDeveloper("PERFSTAT");
        createDeveloper("SCOTT");
        createTable("PERFSTAT", "STATS$SNAPSHOT", {"SNAP_ID"});
    }

    // Wraps resolve so that a denial compares as a number: 0 when resolve returns, otherwise the
    // code it threw.
    int resolveError(const std::string& user, const std::optional<std::string>& schema, const std::string& name, Access access) {
        return errorCode([&] { catalog_->resolve(user, schema, name, access); });
    }
};

TEST_F(SecurityTest, AuthenticationOutcomes) {
    catalog_->createUser("SYS", UserDefinition{"NOLOGON", "pw"});
    catalog_->grantSystemPrivilege("SYS", "SYSDBA", "SCOTT");
    // Successful SysDba logons act as SYS, so SCOTT holding SYSDBA becomes SYS; an unknown user
    // gets the same 1017 as a wrong password, and NOLOGON gets 1045 despite the right password.
    const struct {
        const char* user;
        const char* password;
        ConnectMode mode;
        int error;
        const char* actsAs;
    } cases[] = {
        {"SCOTT", "secret", ConnectMode::Normal, 0, "SCOTT"},
        {"SCOTT", "wrong", ConnectMode::Normal, 1017, ""},
        {"NOBODY", "secret", ConnectMode::Normal, 1017, ""},
        {"NOLOGON", "pw", ConnectMode::Normal, 1045, ""},
        {"SYS", "change_on_install", ConnectMode::SysDba, 0, "SYS"},
        {"SYS", "wrong", ConnectMode::SysDba, 1017, ""},
        {"SYSTEM", "change_on_install", ConnectMode::Normal, 0, "SYSTEM"},
        {"SYSTEM", "change_on_install", ConnectMode::SysDba, 1031, ""},
        {"PERFSTAT", "secret", ConnectMode::SysDba, 1031, ""},
        {"SCOTT", "secret", ConnectMode::SysDba, 0, "SYS"},
        {"PERFSTAT", "secret", ConnectMode::SysOper, 1031, ""},
    };
    for (const auto& c : cases) {
        std::string actsAs;
        // actsAs stays empty when logon fails, because the throw comes before the assignment.
        const int error = errorCode([&] { actsAs = catalog_->authenticate(c.user, c.password, c.mode).user; });
        EXPECT_EQ(error, c.error) << c.user << "/" << c.password;
        EXPECT_EQ(actsAs, c.actsAs) << c.user << "/" << c.password;
    }
}

TEST_F(SecurityTest, ErrorTextsAreOracles) {
    try {
        catalog_->authenticate("SCOTT", "bad", ConnectMode::Normal);
        FAIL();
    } catch (const OraError& error) {
        EXPECT_STREQ(error.what(), "ORA-01017: invalid username/password; logon denied");
    }
    // An existing user name gives 1920, a creator without the right gives 1031, and a missing user
    // to drop gives 1918.
    EXPECT_EQ(errorCode([&] { catalog_->createUser("SYS", UserDefinition{"SCOTT", "x"}); }), 1920);
    EXPECT_EQ(errorCode([&] { catalog_->createUser("SCOTT", UserDefinition{"NEWUSER", "x"}); }), 1031);
    EXPECT_EQ(errorCode([&] { catalog_->dropUser("SYS", "NOSUCH", false); }), 1918);
}

TEST_F(SecurityTest, ResolutionThroughOwnObjectsAndSynonyms) {
    // Own object, with and without schema.
    EXPECT_EQ(catalog_->resolve("PERFSTAT", std::nullopt, "STATS$SNAPSHOT", Access::Insert).storageName, "PERFSTAT.STATS$SNAPSHOT");
    // Another user's table: invisible until granted.
    EXPECT_EQ(resolveError("SCOTT", "PERFSTAT", "STATS$SNAPSHOT", Access::Select), 942);
    catalog_->grantObjectPrivilege("PERFSTAT", "SELECT", "PERFSTAT", "STATS$SNAPSHOT", "SCOTT");
    EXPECT_EQ(resolveError("SCOTT", "PERFSTAT", "STATS$SNAPSHOT", Access::Select), 0);
    // Visible now, but not for writing.
    EXPECT_EQ(resolveError("SCOTT", "PERFSTAT", "STATS$SNAPSHOT", Access::Insert), 1031);
    // Unqualified: not found until a synonym says where.
    EXPECT_EQ(resolveError("SCOTT", std::nullopt, "STATS$SNAPSHOT", Access::Select), 942);
    // The public synonym SNAPS points at the table and SCOTT's MYSNAPS points at SNAPS, so the
    // lookup follows two hops and reports the final table and its NUMBER(10) column.
    catalog_->createSynonym("SYS", SynonymDefinition{"PUBLIC", "SNAPS", "PERFSTAT", "STATS$SNAPSHOT"}, false);
    catalog_->createSynonym("SCOTT", SynonymDefinition{"SCOTT", "MYSNAPS", "PUBLIC", "SNAPS"}, false);
    const auto viaChain = catalog_->resolve("SCOTT", std::nullopt, "MYSNAPS", Access::Select);
    EXPECT_EQ(viaChain.owner, "PERFSTAT");
    EXPECT_EQ(viaChain.name, "STATS$SNAPSHOT");
    ASSERT_EQ(viaChain.columns.size(), 1u);
    EXPECT_EQ(declaredType(viaChain.columns[0].type), "NUMBER(10)");
    // A private object hides a public synonym of the same name.
    createTable("SCOTT", "SNAPS", {"MINE"});
    // SCOTT's own table SNAPS is found before the public synonym of that name.
    EXPECT_EQ(catalog_->resolve("SCOTT", std::nullopt, "SNAPS", Access::Select).owner, "SCOTT");
    // Revoking takes the right away again, even through the synonyms.
    catalog_->revokeObjectPrivilege("PERFSTAT", "SELECT", "PERFSTAT", "STATS$SNAPSHOT", "SCOTT");
    EXPECT_EQ(resolveError("SCOTT", std::nullopt, "MYSNAPS", Access::Select), 942);
    // A second revoke fails with 1927, since the grant no longer exists.
    EXPECT_EQ(errorCode([&] { catalog_->revokeObjectPrivilege("PERFSTAT", "SELECT", "PERFSTAT", "STATS$SNAPSHOT", "SCOTT"); }), 1927);
}

TEST_F(SecurityTest, RightsThroughNestedRolesPublicAndAnyPrivileges) {
    catalog_->createRole("SYS", "READERS");
    catalog_->createRole("SYS", "ANALYSTS");
    // READERS holds ALL on the table and is itself granted to ANALYSTS, so SCOTT gets delete only
    // once he holds ANALYSTS, two role levels away.
    catalog_->grantObjectPrivilege("PERFSTAT", "ALL", "PERFSTAT", "STATS$SNAPSHOT", "READERS");
    catalog_->grantRole("SYS", "READERS", "ANALYSTS");
    EXPECT_EQ(resolveError("SCOTT", "PERFSTAT", "STATS$SNAPSHOT", Access::Delete), 942);
    catalog_->grantRole("SYS", "ANALYSTS", "SCOTT");
    EXPECT_EQ(resolveError("SCOTT", "PERFSTAT", "STATS$SNAPSHOT", Access::Delete), 0);
    // READERS already sits inside ANALYSTS, so granting ANALYSTS to READERS would close a loop; it
    // is refused with 1934.
    EXPECT_EQ(errorCode([&] { catalog_->grantRole("SYS", "ANALYSTS", "READERS"); }), 1934);
    catalog_->revokeRole("SYS", "ANALYSTS", "SCOTT");
    EXPECT_EQ(resolveError("SCOTT", "PERFSTAT", "STATS$SNAPSHOT", Access::Select), 942);

    // The ANY privilege gives select on another user's table but not update, and it does not reach
    // dictionary views such as DBA_USERS.
    catalog_->grantSystemPrivilege("SYS", "SELECT ANY TABLE", "SCOTT");
    EXPECT_EQ(resolveError("SCOTT", "PERFSTAT", "STATS$SNAPSHOT", Access::Select), 0);
    EXPECT_EQ(resolveError("SCOTT", "PERFSTAT", "STATS$SNAPSHOT", Access::Update), 1031);
    // SELECT ANY TABLE does not reach into the dictionary.
    EXPECT_EQ(resolveError("SCOTT", std::nullopt, "DBA_USERS", Access::Select), 942);

    catalog_->grantObjectPrivilege("PERFSTAT", "SELECT", "PERFSTAT", "STATS$SNAPSHOT", "PUBLIC");
    EXPECT_EQ(resolveError("PERFSTAT", std::nullopt, "DUAL", Access::Select), 0);
    EXPECT_TRUE(catalog_->hasSystemPrivilege("SCOTT", "CREATE SESSION"));
    EXPECT_FALSE(catalog_->hasSystemPrivilege("SCOTT", "CREATE USER"));
}

TEST_F(SecurityTest, DictionaryViewsByAudience) {
    const struct {
        const char* view;
        int scottError;
    } cases[] = {{"USER_TABLES", 0}, {"ALL_USERS", 0}, {"DUAL", 0}, {"SESSION_PRIVS", 0}, {"DBA_USERS", 942},
                 {"DBA_DATA_FILES", 942}, {"V$INSTANCE", 942}, {"V$DATABASE", 942}};
    // SCOTT reaches the USER_, ALL_ and session views and DUAL, but not DBA_ or V$ views until
    // SELECT_CATALOG_ROLE opens all eight.
    for (const auto& c : cases) EXPECT_EQ(resolveError("SCOTT", std::nullopt, c.view, Access::Select), c.scottError) << c.view;
    catalog_->grantRole("SYS", "SELECT_CATALOG_ROLE", "SCOTT");
    for (const auto& c : cases) EXPECT_EQ(resolveError("SCOTT", std::nullopt, c.view, Access::Select), 0) << c.view;
    EXPECT_EQ(resolveError("SYSTEM", std::nullopt, "V$PARAMETER", Access::Select), 0);
    // Dictionary views are read-only, so insert access gives 1031.
    EXPECT_EQ(resolveError("SCOTT", std::nullopt, "USER_TABLES", Access::Insert), 1031);
    const auto vInstance = catalog_->resolve("SCOTT", std::nullopt, "V$INSTANCE", Access::Select);
    // V$INSTANCE resolves to the view stored as SYS.V_$INSTANCE, whose fifth column is
    // STARTUP_TIME of type DATE.
    EXPECT_EQ(vInstance.storageName, "SYS.V_$INSTANCE");
    EXPECT_EQ(declaredType(vInstance.columns.at(4).type), "DATE");
    EXPECT_EQ(vInstance.columns.at(4).name, "STARTUP_TIME");
}

TEST_F(SecurityTest, SessionUserDrivesUserViews) {
    // Queries through SCOTT's session make the USER_, ALL_ and SESSION_ views answer for him: one
    // grant, one visible non-SYS table, no tables of his own, the CONNECT and RESOURCE roles and
    // one session.
    auto scott = sessionAs("SCOTT");
    catalog_->grantObjectPrivilege("PERFSTAT", "SELECT", "PERFSTAT", "STATS$SNAPSHOT", "SCOTT");
    EXPECT_EQ(rows(*scott, "SELECT OWNER, TABLE_NAME, PRIVILEGE FROM \"SYS.USER_TAB_PRIVS\" WHERE GRANTEE = 'SCOTT'"),
              (std::vector<std::string>{"PERFSTAT|STATS$SNAPSHOT|SELECT"}));
    EXPECT_EQ(rows(*scott, "SELECT OWNER, TABLE_NAME FROM \"SYS.ALL_TABLES\" WHERE OWNER <> 'SYS'"),
              (std::vector<std::string>{"PERFSTAT|STATS$SNAPSHOT"}));
    EXPECT_TRUE(rows(*scott, "SELECT TABLE_NAME FROM \"SYS.USER_TABLES\"").empty());
    EXPECT_EQ(rows(*scott, "SELECT ROLE FROM \"SYS.SESSION_ROLES\" ORDER BY ROLE"), (std::vector<std::string>{"CONNECT", "RESOURCE"}));
    EXPECT_EQ(rows(*scott, "SELECT USERNAME FROM \"SYS.V_$SESSION\""), (std::vector<std::string>{"SCOTT"}));
    EXPECT_EQ(rows(*scott, "SELECT COUNT(*) FROM \"SYS.SESSION_PRIVS\" WHERE PRIVILEGE = 'CREATE TABLE'"), (std::vector<std::string>{"1"}));
}

TEST_F(SecurityTest, DropUserCascadeRemovesEverythingTheUserOwned) {
    catalog_->createSequence("PERFSTAT", SequenceDefinition{.owner = "PERFSTAT", .name = "STATS$SNAPSHOT_ID"});
    catalog_->createSynonym("PERFSTAT", SynonymDefinition{"PERFSTAT", "SNAP", "PERFSTAT", "STATS$SNAPSHOT"}, false);
    catalog_->storeProgramUnit("PERFSTAT", ProgramUnit{"PERFSTAT", "STATSPACK", ObjectType::Package, "PACKAGE statspack AS\nEND;\n"}, false);
    catalog_->grantObjectPrivilege("PERFSTAT", "SELECT", "PERFSTAT", "STATS$SNAPSHOT", "SCOTT");
    // A user who owns objects cannot be dropped without cascade (1922). With cascade, his catalog
    // rows, his grants in either direction and the SQLite tables named PERFSTAT.% all go.
    EXPECT_EQ(errorCode([&] { catalog_->dropUser("SYS", "PERFSTAT", false); }), 1922);
    catalog_->dropUser("SYS", "PERFSTAT", true);
    EXPECT_EQ(db_->queryInteger("SELECT COUNT(*) FROM orx$objects WHERE owner = 'PERFSTAT'"), 0);
    EXPECT_EQ(db_->queryInteger("SELECT COUNT(*) FROM orx$privs WHERE owner = 'PERFSTAT' OR grantee = 'PERFSTAT'"), 0);
    EXPECT_EQ(db_->queryInteger("SELECT COUNT(*) FROM sqlite_schema WHERE name LIKE 'PERFSTAT.%'"), 0);
    // The user is gone, so the old password now gets 1017.
    EXPECT_EQ(errorCode([&] { catalog_->authenticate("PERFSTAT", "secret", ConnectMode::Normal); }), 1017);
    // The name is free again.
    createDeveloper("PERFSTAT");
}

}  // namespace
}  // namespace orx::engine::testing
