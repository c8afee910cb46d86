#pragma once

#include "repository/db/db_error.h"
#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"
#include "repository/db/engine_driver.h"

#include "engine/catalog/instance_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orx::db::testing {

// A fresh instances root holding instance TESTDB (SYS password "syspw", version 10.2.0.4.0)
// with the user APP (password "secret") who may log on and create tables and procedures.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        engine::InstanceStore(root()).create("TESTDB", engine::InstanceOptions{.sysPassword = "syspw"});
        driver_ = std::make_shared<const EngineDriver>(root());
        const auto sys = connect("sys/syspw@TESTDB", ConnectMode::SysDba);
        execute(*sys, "create user app identified by secret");
        execute(*sys, "grant connect, resource to app");
        app_ = connect("app/secret@TESTDB");
    }

    std::filesystem::path root() const { return dir_.path().toStdString(); }

    std::unique_ptr<DbSession> session(const QString& connectString, ConnectMode mode = ConnectMode::Normal) const {
        auto session = std::make_unique<DbSession>(driver_);
        session->setConnectString(connectString);
        session->setConnectMode(mode);
        return session;
    }

    std::unique_ptr<DbSession> connect(const QString& connectString, ConnectMode mode = ConnectMode::Normal) const {
        auto connected = session(connectString, mode);
        connected->connect();
        return connected;
    }

    static void execute(DbSession& session, const QString& sql) {
        DbStatement statement(session);
        statement.setSql(sql);
        statement.execute();
    }

    // The first column of every row, as text.
    static QStringList column(DbSession& session, const QString& sql) {
        DbQuery query(session);
        query.setSql(sql);
        query.open();
        QStringList values;
        for (; !query.eof(); query.next()) values.append(query.field(0).asText());
        return values;
    }

    // The code of the DbError `action` throws, 0 when it throws none.
    static int errorCode(const std::function<void()>& action) {
        try {
            action();
        } catch (const DbError& error) {
            return error.code();
        }
        return 0;
    }

    QTemporaryDir dir_;
    std::shared_ptr<const EngineDriver> driver_;
    std::unique_ptr<DbSession> app_;
};

}  // namespace orx::db::testing
