/*
 * Tests building the owner script and creating and removing the repository tables.
 * buildOwnerScript checks the owner values in a fixed order and throws UserError on the first
 * failure, then replaces markers case-insensitively in a single pass.
 * createRepositoryTablesIfMissing runs the tables script with progress callbacks, returns false
 * when the tables already exist, and turns a missing file or a failing statement into a UserError.
 * removeRepositoryTables drops whichever tables exist and reports each step.
 */
#include "repository/creation/owner_script.h"
#include "repository/creation/repository_objects.h"

#include "../../support/repository_fixture.h"

namespace orx::testing {
namespace {

// The fields are schema name, password, confirmation, default tablespace and temporary tablespace,
// with the confirmation equal to the password.
RepositoryOwnerValues owner(const QString& name, const QString& password) {
    return {name, password, password, QStringLiteral("USERS"), QStringLiteral("TEMP")};
}

TEST(OwnerScript, RefusesInTheWindowsOrder) {
    const QString script = QStringLiteral("create user &orx_user identified by \"&orx_pwd\";");
    struct Case {
        RepositoryOwnerValues values;
        const char* message;
    };
    // Each case passes every check before its own, so the messages prove the order: name,
    // password, confirmation, default tablespace, temporary tablespace, then name syntax and
    // forbidden password characters.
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
            // Only the start of the message is compared, so the text may carry detail after it.
            EXPECT_TRUE(error.text().startsWith(QString::fromUtf8(c.message))) << error.text().toStdString();
        }
    }
}

TEST(OwnerScript, ReplacesMarkersInOnePassWithoutRegardToCase) {
    const QString built =
        buildOwnerScript(QStringLiteral("USER &ORX_USER PW \"&orx_pwd\" T &Orx_Dflt_Tbsp &orx_temp_tbsp"),
                         owner(QStringLiteral("REPO1"), QStringLiteral("x&orx_user")));
    // The password itself contains a marker yet comes out unchanged, which shows substituted text
    // is not searched again; markers in mixed case are still matched.
    EXPECT_EQ(built, "USER REPO1 PW \"x&orx_user\" T USERS TEMP");
}

class RepositoryObjectsTest : public RepositoryFixture {};

TEST_F(RepositoryObjectsTest, TablesAreCreatedOnceWithProgress) {
    const auto session = connect(QStringLiteral("orx/orxpw@REPO"));
    QStringList shown;
    EXPECT_TRUE(
        createRepositoryTablesIfMissing(*session, tablesScript(), [&](const QString& s, int) { shown.append(s); }));
    // The script yields 13 tables.
    EXPECT_EQ(count(*session, QStringLiteral("select count(*) from user_tables")), 13);
    EXPECT_TRUE(shown.first().contains(QStringLiteral("ORX_DB_LIST")));
    // Step reports never exceed kTableScriptSteps, so that constant bounds the progress.
    EXPECT_LE(shown.size(), kTableScriptSteps);
    // A second run finds the tables and returns false without running anything.
    EXPECT_FALSE(createRepositoryTablesIfMissing(*session, tablesScript(), {}));
}

TEST_F(RepositoryObjectsTest, DbListColumnsComeInTheRepositoryFormatOrder) {
    const auto session = installedRepository();
    db::DbQuery query(*session);
    query.setSql(QStringLiteral("select * from ORX_DB_LIST"));
    query.open();
    EXPECT_EQ(query.fieldNames().join(u','),
              "DBID,INST_NUM,DB_NAME,VERSION,HOST_NAME,USER_NAME,PASSWORD,CONN_STR,AWR,AWR_USER,AWR_PWD");
}

TEST_F(RepositoryObjectsTest, MissingScriptOrFailingStatementIsReported) {
    const auto session = connect(QStringLiteral("orx/orxpw@REPO"));
    try {
        createRepositoryTablesIfMissing(*session, QStringLiteral("/nonexistent/ORXTabs.sql"), {});
        FAIL();
    } catch (const UserError& error) {
        // The message quotes the missing path.
        EXPECT_EQ(error.text(), "File \"/nonexistent/ORXTabs.sql\" not found");
    }
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("ORXTabs.sql"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first two statements are valid and the third is misspelled. The error starts with the
    // server's ORA- text and ends with " for SQL:" plus the failing statement without its
    // semicolon.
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

TEST_F(RepositoryObjectsTest, RemovalDropsWhatIsThereEvenWithTablesMissing) {
    const auto session = installedRepository();
    execute(*session, QStringLiteral("drop table ORX_SCHED"));
    int steps = 0;
    removeRepositoryTables(*session, [&](const QString&, int step) { steps = step; });
    // One table is dropped beforehand, yet removal still reports step 13 and leaves no tables, so
    // a missing table does not stop it.
    EXPECT_EQ(steps, 13);
    EXPECT_EQ(count(*session, QStringLiteral("select count(*) from user_tables")), 0);
    EXPECT_FALSE(isRepositoryInstalled(*session));
}

}  // namespace
}  // namespace orx::testing
