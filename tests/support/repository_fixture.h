/*
 * Sets up, for each test, a throwaway instances root holding two engine instances and the users
 * that the repository tests log on as. It also offers helpers to open sessions, run statements,
 * count rows, install the repository tables and register databases. SetUp creates both instances
 * first, then builds one shared EngineDriver over that root, and only after that issues SQL,
 * because every session made by connect draws on driver_. Derived fixtures call
 * RepositoryFixture::SetUp before using any helper.
 */
#pragma once

#include "prompt/scripted_prompts.h"
#include "repository/connection/repository_schema_checks.h"
#include "repository/creation/repository_objects.h"
#include "repository/credential_cipher.h"
#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"
#include "repository/db/engine_driver.h"

#include "engine/catalog/instance_store.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Lets gtest print QString values in failure messages as quoted text; it sits in Qt's namespace,
// where QString lives, so argument-dependent lookup finds it.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace orx::testing {

// A private instances root with two instances: REPO, where the repository owner ORX (password
// "orxpw") may create tables, and PROD (dbid 4242, 10.2.0.4.0) with the STATSPACK owner PERFSTAT
// ("perfpw") owning STATS$DATABASE_INSTANCE, and SCOTT ("tiger") without STATSPACK; both read the
// dictionary. SYS has the password "syspw" everywhere.
class RepositoryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Stops the setup at once if the temporary directory could not be made, since every later
        // step writes under root().
        ASSERT_TRUE(dir_.isValid());
        engine::InstanceStore store(root());
        store.create("REPO", engine::InstanceOptions{.sysPassword = "syspw", .dbid = 1111});
        store.create("PROD", engine::InstanceOptions{.sysPassword = "syspw", .dbid = 4242, .hostName = "prodhost"});
        // The driver is made only after both instances exist, and every session that connect opens
        // shares it.
        driver_ = std::make_shared<const db::EngineDriver>(root());
        // Each runAs opens its own session and commits, so these users exist before any later
        // logon as them.
        runAs("sys/syspw@REPO", {"create user orx identified by orxpw", "grant connect, resource to orx"});
        runAs("sys/syspw@PROD", {"create user perfstat identified by perfpw", "grant connect, resource to perfstat",
                                 "create user scott identified by tiger", "grant connect, resource to scott",
                                 "grant select_catalog_role to perfstat", "grant select_catalog_role to scott"});
        // Logs on as PERFSTAT so that the table is created in PERFSTAT's own schema; the logon
        // decides the owner.
        runAs("perfstat/perfpw@PROD",
              {"create table stats$database_instance (dbid number, instance_number number, db_name varchar2(9), "
               "version varchar2(17), startup_time date)"});
    }

    // Converts the temporary directory's path on each call; the path stays the same for the
    // fixture's whole life.
    std::filesystem::path root() const { return dir_.path().toStdString(); }
    // Takes the folder from the ORX_SOURCE_SHARE macro fixed at build time, not from an
    // environment variable.
    QString sqlFolder() const { return QDir(QStringLiteral(ORX_SOURCE_SHARE)).filePath(QStringLiteral("SQL")); }
    QString tablesScript() const { return QDir(sqlFolder()).filePath(QStringLiteral("ORXTabs.sql")); }

    // The connect mode is derived from the user name parsed out of the connect string, so
    // setConnectString must come first; the session is already connected when it is returned.
    std::unique_ptr<db::DbSession> connect(const QString& connectString) const {
        auto session = std::make_unique<db::DbSession>(driver_);
        session->setConnectString(connectString);
        session->setConnectMode(db::DbSession::connectModeForUser(session->userName()));
        session->connect();
        return session;
    }

    // Runs the statements in the given order on one fresh session, commits once at the end, and
    // drops the session when it goes out of scope.
    void runAs(const QString& connectString, std::initializer_list<const char*> statements) const {
        const auto session = connect(connectString);
        for (const char* sql : statements) execute(*session, QString::fromUtf8(sql));
        session->commit();
    }

    // Executes one statement without committing; the caller decides when to commit.
    static void execute(db::DbSession& session, const QString& sql) {
        db::DbStatement statement(session);
        statement.setSql(sql);
        statement.execute();
    }

    // Reads the first column of the first row as an integer, so the query must return a row, as an
    // ungrouped count(*) does.
    static qint64 count(db::DbSession& session, const QString& sql) {
        db::DbQuery query(session);
        query.setSql(sql);
        query.open();
        return query.field(0).asInteger();
    }

    // The repository tables in ORX's schema, made by the shipped script.
    std::unique_ptr<db::DbSession> installedRepository() const {
        // Logs on as the repository owner so that the tables land in ORX's schema, and returns
        // that still-open session for the test to query.
        auto session = connect(QStringLiteral("orx/orxpw@REPO"));
        createRepositoryTablesIfMissing(*session, tablesScript(), {});
        return session;
    }

    // Registers databases by their key and name only, as the pages that list them need.
    struct DatabaseName {
        qint64 dbid;
        int instanceNumber;
        const char* name;
    };
    // Inserts one row per database with bound values, then commits all of them together after the
    // loop.
    static void registerDatabases(db::DbSession& repository, std::initializer_list<DatabaseName> databases) {
        for (const DatabaseName& database : databases) {
            db::DbStatement insert(repository);
            insert.setSql(QStringLiteral("insert into orx_db_list (dbid, inst_num, db_name) values (:dbid, :inst_num, :db_name)"));
            insert.setInteger(QStringLiteral("dbid"), database.dbid);
            insert.setInteger(QStringLiteral("inst_num"), database.instanceNumber);
            insert.setText(QStringLiteral("db_name"), QString::fromLatin1(database.name));
            insert.execute();
        }
        repository.commit();
    }

    // Declared first, so it is destroyed last and the directory outlives the driver and the
    // prompts.
    QTemporaryDir dir_;
    std::shared_ptr<const db::EngineDriver> driver_;
    // Records the texts the tested logic shows and gives back the answers that tests queue.
    ScriptedPrompts prompts_;
    CredentialCipher cipher_{QStringLiteral("test passphrase")};
};

}  // namespace orx::testing
