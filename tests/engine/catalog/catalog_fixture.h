/*
 * Gives catalog tests a throwaway instances root, a SYS connection with a Catalog over it, and
 * helpers that open sessions as other users, create users and tables, flatten query results and
 * catch error codes. SetUp builds the store, then the connection, then the catalog. TearDown frees
 * them in reverse order before removing the folder, because the catalog is built over the
 * connection.
 */
#pragma once

#include "engine/catalog/catalog.h"
#include "engine/catalog/instance_store.h"
#include "engine/values/ora_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace orx::engine::testing {

// A fresh instances root with one instance ORCL whose SYS password is "change_on_install".
class CatalogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A random number in the folder name keeps concurrent or leftover runs from sharing a
        // root.
        root_ = std::filesystem::temp_directory_path() / ("orx_catalog_" + std::to_string(std::random_device{}()));
        store_ = std::make_unique<InstanceStore>(root_);
        store_->create("orcl", InstanceOptions{.sysPassword = "change_on_install"});
        db_ = sessionAs("SYS");
        catalog_ = std::make_unique<Catalog>(*db_);
    }

    void TearDown() override {
        catalog_.reset();
        db_.reset();
        std::filesystem::remove_all(root_);
    }

    std::unique_ptr<Connection> sessionAs(const std::string& user, const ConnectionOptions& options = {}) {
        auto connection = store_->open("ORCL", options);
        // Every session opens the same instance; only the session user set here differs.
        connection->setSessionUser(user);
        return connection;
    }

    // Creates a user who may log on and create tables, views, sequences and synonyms.
    void createDeveloper(const std::string& name) {
        catalog_->createUser("SYS", UserDefinition{name, "secret"});
        catalog_->grantRole("SYS", "CONNECT", name);
        catalog_->grantRole("SYS", "RESOURCE", name);
        for (const char* privilege : {"CREATE VIEW", "CREATE SYNONYM"}) catalog_->grantSystemPrivilege("SYS", privilege, name);
    }

    void createTable(const std::string& owner, const std::string& name, const std::vector<std::string>& columns) {
        TableDefinition table{.owner = owner, .name = name};
        // Every column gets NUMBER(10), which is enough for tests that need a table but not its
        // types.
        for (const std::string& column : columns) table.columns.push_back(Column{column, parseOracleType("NUMBER(10)")});
        catalog_->createTable(owner, table);
    }

    // Every row of a query, columns joined by '|', NULL as "~".
    static std::vector<std::string> rows(Connection& connection, const std::string& sql) {
        auto statement = connection.prepare(sql);
        const int count = statement.columnCount();
        std::vector<std::string> result;
        while (statement.step()) {
            std::string row;
            // Worked row: the values 1, NULL and x become "1|~|x".
            for (int i = 0; i < count; ++i) row += (i ? "|" : "") + (statement.isNull(i) ? std::string("~") : statement.text(i));
            result.push_back(row);
        }
        return result;
    }

    // Returns 0 when the action succeeds; only OraError is caught, so any other exception still
    // fails the test.
    static int errorCode(const std::function<void()>& action) {
        try {
            action();
        } catch (const OraError& error) {
            return error.code();
        }
        return 0;
    }

    std::filesystem::path root_;
    std::unique_ptr<InstanceStore> store_;
    std::unique_ptr<Connection> db_;
    std::unique_ptr<Catalog> catalog_;

};

}  // namespace orx::engine::testing
