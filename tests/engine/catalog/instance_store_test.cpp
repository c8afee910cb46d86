/*
 * Tests the instance store. It keeps each database instance as a file in a folder, together with
 * identity data for that instance. The shared catalog fixture supplies store_, db_, catalog_,
 * root_ and an existing ORCL instance. The tests create and drop further instances, restart ORCL,
 * and read the files the store writes, checking file modes, the alert log and raw bytes. Lookups
 * by name ignore case: listed names are upper-case, while the instance name in the identity is
 * lower-case.
 */
#include "catalog_fixture.h"

#include "engine/catalog/day_clock.h"
#include "engine/values/oracle_date.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace orx::engine::testing {
namespace {

using InstanceStoreTest = CatalogFixture;

// Create, exists and identity all reach the same instance from mixed-case input, and dbid and
// hostName come straight from the options.
TEST_F(InstanceStoreTest, CreatesListsAndDropsInstancesByCaseInsensitiveName) {
    store_->create("Test2", InstanceOptions{.sysPassword = "pw", .dbid = 4242, .hostName = "dbhost"});
    EXPECT_EQ(store_->list(), (std::vector<std::string>{"ORCL", "TEST2"}));
    EXPECT_TRUE(store_->exists("test2"));
    const InstanceIdentity identity = store_->identity("tEsT2");
    EXPECT_EQ(identity.dbid, 4242);
    EXPECT_EQ(identity.dbName, "TEST2");
    EXPECT_EQ(identity.instanceName, "test2");
    EXPECT_EQ(identity.hostName, "dbhost");
    EXPECT_EQ(identity.version, "10.2.0.4.0");
    // A second create under the same name in another case fails with 955 rather than replacing the
    // instance, even with empty options.
    EXPECT_EQ(errorCode([&] { store_->create("TEST2", {}); }), 955);
    store_->drop("test2");
    EXPECT_EQ(store_->list(), (std::vector<std::string>{"ORCL"}));
    // Once dropped, the name fails to open with the same 12154 as a name that never existed.
    EXPECT_EQ(errorCode([&] { store_->open("TEST2"); }), 12154);
    EXPECT_EQ(errorCode([&] { store_->open("NOSUCH"); }), 12154);
}

// Whatever the umask, the instances folder, an instance file and its WAL and shared-memory files
// are their owner's alone: they hold the password hashes and every row.
TEST_F(InstanceStoreTest, FilesAreTheOwnersAlone) {
    using std::filesystem::perms;
    // Under umask 022 a new folder would get 0755 and a file 0644, so the expected 0700 and 0600
    // can only come from modes the store sets itself; the old mask is restored before the checks.
    const mode_t previous = ::umask(022);
    const std::filesystem::path root = root_ / "instances";
    InstanceStore store(root);
    store.create("private", InstanceOptions{.sysPassword = "secret"});
    // The connection stays open through the checks, because in WAL mode SQLite removes the -wal
    // and -shm files when the last connection closes; the insert makes sure the WAL has been
    // written.
    const auto connection = store.open("PRIVATE");
    connection->exec("CREATE TABLE t(x); INSERT INTO t VALUES (1)");
    ::umask(previous);
    const auto modeOf = [](const std::filesystem::path& p) { return std::filesystem::status(p).permissions(); };
    EXPECT_EQ(modeOf(root), perms::owner_all);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        // The file is named after the upper-cased instance name, so "private" is stored in
        // PRIVATE.orxdb.
        const std::filesystem::path file = (root / "PRIVATE.orxdb").string() + suffix;
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_EQ(modeOf(file), perms::owner_read | perms::owner_write) << file;
    }
}

TEST_F(InstanceStoreTest, DefaultsDerivedFromTheName) {
    const InstanceIdentity identity = store_->create("longinstancename", InstanceOptions{.sysPassword = "pw"});
    // The database name is the instance name upper-cased and cut to eight characters, so
    // longinstancename becomes LONGINST; an unset dbid is made positive and fits a signed 32-bit
    // integer.
    EXPECT_EQ(identity.dbName, "LONGINST");
    EXPECT_GT(identity.dbid, 0);
    EXPECT_LE(identity.dbid, 0x7fffffff);
    EXPECT_FALSE(identity.hostName.empty());
}

TEST_F(InstanceStoreTest, RestartGivesANewStartupTimeSeenInVInstanceAndTheAlertLog) {
    const double before = store_->identity("ORCL").startupTime;
    const auto startupInView = [&] { return *db_->queryText("SELECT STARTUP_TIME FROM \"SYS.V_$INSTANCE\""); };
    const std::string viewBefore = startupInView();
    // Day numbers have sub-millisecond resolution; wait until the clock has visibly moved on.
    while (currentDayNumber() <= before) {
    }
    // The wait above ends only once the clock has passed the old startup time, so the new startup
    // time is strictly greater and not left to clock resolution.
    store_->restart("orcl");
    const double after = store_->identity("ORCL").startupTime;
    EXPECT_GT(after, before);
    EXPECT_NE(startupInView(), viewBefore);
    store_->restart("orcl", before - 1);

    const auto logFolder = db_->queryText("SELECT value FROM orx$params WHERE name = 'background_dump_dest'");
    ASSERT_TRUE(logFolder.has_value());
    std::ifstream log(std::filesystem::path(*logFolder) / "alert_orcl.log");
    const std::string text(std::istreambuf_iterator<char>(log), {});
    const std::string start = "Starting ORACLE instance (normal)\nCompleted: ALTER DATABASE OPEN\n";
    // The log holds exactly two blocks, one from the fixture's startup and one from the first
    // restart, each a formatted date line followed by the two fixed lines; the log folder comes
    // from the background_dump_dest parameter.
    EXPECT_EQ(text, formatDate(before, "Dy Mon DD HH24:MI:SS YYYY") + "\n" + start + formatDate(after, "Dy Mon DD HH24:MI:SS YYYY") + "\n" + start);
}

TEST_F(InstanceStoreTest, InstanceNamesMustBeIdentifiers) {
    // Names become file names, so an empty name, a leading digit, a slash, a parent-folder path
    // and a space are each refused with std::invalid_argument.
    for (const char* bad : {"", "1abc", "a/b", "../x", "a b"}) EXPECT_THROW(store_->create(bad, {}), std::invalid_argument) << bad;
}

TEST_F(InstanceStoreTest, IdentityAndVersionAppearInDynamicViews) {
    const auto identity = store_->identity("ORCL");
    EXPECT_EQ(rows(*db_, "SELECT DBID, NAME, LOG_MODE, OPEN_MODE FROM \"SYS.V_$DATABASE\""),
              (std::vector<std::string>{std::to_string(identity.dbid) + "|ORCL|NOARCHIVELOG|READ WRITE"}));
    EXPECT_EQ(rows(*db_, "SELECT INSTANCE_NUMBER, INSTANCE_NAME, VERSION, STATUS FROM \"SYS.V_$INSTANCE\""),
              (std::vector<std::string>{"1|orcl|10.2.0.4.0|OPEN"}));
    EXPECT_EQ(rows(*db_, "SELECT BANNER FROM \"SYS.V_$VERSION\" LIMIT 1"),
              (std::vector<std::string>{"Oracle Database 10g Enterprise Edition Release 10.2.0.4.0 - Prod"}));
    // Sorted by name, the rows are db_name, fixed_date and statistics_level, so the middle value
    // belongs to fixed_date.
    EXPECT_EQ(rows(*db_, "SELECT VALUE FROM \"SYS.V_$PARAMETER\" WHERE NAME IN ('db_name', 'statistics_level', 'fixed_date') ORDER BY NAME"),
              (std::vector<std::string>{"ORCL", "~", "TYPICAL"}));
    EXPECT_EQ(rows(*db_, "SELECT DUMMY FROM \"SYS.DUAL\""), (std::vector<std::string>{"X"}));
}

TEST_F(InstanceStoreTest, PasswordsNeverReachTheFileInClear) {
    catalog_->createUser("SYS", UserDefinition{"SCOTT", "Tiger_Plain_Text_77"});
    catalog_->alterUserPassword("SYS", "SCOTT", "Second_Plain_Text_88");
    // Catalog and connection are released first so that every write has left the session before
    // the raw files are read.
    catalog_.reset();
    db_.reset();
    std::string bytes;
    for (const char* suffix : {".orxdb", ".orxdb-wal"}) {
        std::ifstream file(root_ / (std::string("ORCL") + suffix), std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // Finding the user name shows the bytes were read; change_on_install is the built-in password
    // that the security tests use to log in as SYS and SYSTEM.
    ASSERT_NE(bytes.find("SCOTT"), std::string::npos);  // the file was read
    for (const char* secret : {"Tiger_Plain_Text_77", "Second_Plain_Text_88", "change_on_install"})
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
}

}  // namespace
}  // namespace orx::engine::testing
