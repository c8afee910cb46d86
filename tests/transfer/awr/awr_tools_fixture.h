#pragma once

#include "prompt/scripted_prompts.h"
#include "reports/snapshots/snapshot_catalogue.h"
#include "repository/db/db_query.h"

#include "../../support/workload_instance.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orx::testing {

// An instance AWR (dbid 4711) of one release with a day of AWR history, open as SYS, its database
// and snapshots as the report page lists them (newest first), and the prompts the tools talk
// through.
class AwrToolsFixture : public ::testing::Test {
protected:
    void open(const std::string& version, double hours = 24) {
        ASSERT_TRUE(dir_.isValid());
        createWorkloadInstance(dir_.path().toStdString(), {.name = "AWR", .version = version, .dbid = 4711, .hours = hours});
        session_ = openSession(dir_.path().toStdString(), QStringLiteral("sys/sys@AWR"));
        reports::SnapshotCatalogue catalogue(*session_, true);
        const auto databases = catalogue.databases();
        ASSERT_EQ(databases.size(), 1u);
        database_ = databases.front();
        snapshots_ = catalogue.snapshots(database_);
        ASSERT_GE(snapshots_.size(), 3u);
    }
    QString value(const QString& sql) {
        db::DbQuery query(*session_);
        query.setSql(sql);
        query.open();
        return query.eof() ? QString() : query.field(0).asText();
    }

    QTemporaryDir dir_;
    ScriptedPrompts prompts_;
    std::unique_ptr<db::DbSession> session_;
    reports::DatabaseEntry database_;
    std::vector<reports::Snapshot> snapshots_;
};

}  // namespace orx::testing
