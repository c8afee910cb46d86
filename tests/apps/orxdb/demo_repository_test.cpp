/*
 * Builds the demo repository over two engine instances made in a temporary root, then reads it
 * back through a database session. The test checks that both monitored databases are registered
 * and that the report set is loaded for src_id 1. It also checks that stored passwords decipher
 * with the installation cipher and that the viewer's profile file holds one repository account.
 * The ORXUser.sql and ORXTabs.sql scripts are first copied from the ORX_SHARE folder into the SQL
 * folder of a temporary program folder, because that program folder is the one passed to
 * buildDemoRepository.
 */
#include "demo_repository.h"

#include "engine/catalog/instance_store.h"
#include "repository/credential_cipher.h"
#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository/db/engine_driver.h"
#include "repository/profile_file.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orx::demo {
namespace {

TEST(DemoRepository, RegistersTheMonitoredDatabasesAndLoadsEveryReportSet) {
    QTemporaryDir root;
    QTemporaryDir programFolder;
    ASSERT_TRUE(root.isValid() && programFolder.isValid());
    QDir().mkpath(programFolder.filePath("SQL"));
    // If ORX_SHARE is unset, this is just "/SQL/", the copies below fail and the assertion stops
    // the test.
    const QString shipped = qEnvironmentVariable("ORX_SHARE") + "/SQL/";
    for (const char* script : {"ORXUser.sql", "ORXTabs.sql"})
        ASSERT_TRUE(QFile::copy(shipped + script, programFolder.filePath(QString("SQL/") + script)));
    engine::InstanceStore store(root.path().toStdString());
    engine::InstanceOptions old;
    old.sysPassword = "sys";
    old.version = "9.2.0.8.0";
    store.create("DB920", old);
    // DB102 copies DB920's options, including the SYS password "sys", and changes only the
    // version; the rows below expect awr "B" for it and "N" for DB920.
    engine::InstanceOptions awr = old;
    awr.version = "10.2.0.4.0";
    store.create("DB102", awr);

    const DemoRepositoryOptions options{root.path().toStdString(), programFolder.path(), {"DB920", "DB102"},
                                        programFolder.filePath("spprofile.cfg")};
    buildDemoRepository(options);
    buildDemoRepository(options);  // a second run rebuilds, it does not pile up

    db::DbSession session(std::make_shared<db::EngineDriver>(root.path().toStdString()));
    session.setConnectString("orx/orx@ORXREPO");
    session.connect();
    db::DbQuery list(session);
    list.setSql("select db_name, version, user_name, password, awr, awr_user, awr_pwd, conn_str from ORX_DB_LIST order by db_name");
    list.open();
    // Exactly two rows even after two builds; ordered by db_name, DB102 comes first and DB920
    // second.
    ASSERT_EQ(list.recordCount(), 2);
    db::DbQuery reports(session);
    reports.setSql("select count(*), count(distinct version || awr), min(id) from worx_reports where src_id = 1");
    reports.open();
    EXPECT_EQ(reports.field(0).asInteger(), 530);
    EXPECT_EQ(reports.field(1).asInteger(), 9);
    EXPECT_EQ(reports.field(2).asInteger(), 2);
    const CredentialCipher cipher = CredentialCipher::installation();
    EXPECT_EQ(list.field("db_name").asText(), "DB102");
    // Only the first five characters of "10.2.0.4.0" are stored.
    EXPECT_EQ(list.field("version").asText(), "10.2.");
    EXPECT_EQ(list.field("awr").asText(), "B");
    EXPECT_EQ(list.field("awr_user").asText(), "SYS");
    EXPECT_EQ(cipher.decipher(list.field("awr_pwd").asText()), "sys");
    // Neither instance was given "perfstat", yet the registered password deciphers to it.
    EXPECT_EQ(cipher.decipher(list.field("password").asText()), "perfstat");
    list.next();
    EXPECT_EQ(list.field("db_name").asText(), "DB920");
    EXPECT_EQ(list.field("awr").asText(), "N");
    // A database registered without AWR has no AWR user at all, not an empty one.
    EXPECT_TRUE(list.field("awr_user").isNull());
    EXPECT_EQ(list.field("conn_str").asText(), "DB920");

    const auto profiles = ProfileFile::load(programFolder.filePath("spprofile.cfg"), cipher).profiles;
    ASSERT_EQ(profiles.size(), 1);
    // One profile after two builds: the rebuild replaces it rather than adding a second.
    EXPECT_TRUE(profiles[0].sameAccount("orx", "orxrepo"));
    EXPECT_EQ(profiles[0].password, "orx");
}

}  // namespace
}  // namespace orx::demo
