/*
 * Gives each transfer test a source and a target STATSPACK instance under its own temporary
 * directory. SetUpTestSuite builds SRC once into a static temporary directory and records that
 * path in pristine(). Each SetUp copies that tree into the test's directory, creates TGT beside it
 * and opens perfstat sessions on both, so no test sees another test's changes. The remaining
 * helpers run a statement or read a single column.
 */
#pragma once

#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"

#include "../support/workload_instance.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

// PrintTo sits in Qt's namespace so gtest finds it by argument-dependent lookup and prints a
// QString in failure messages as quoted text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace orx::testing {

// Dbid of SRC, which tests use to select the source rows.
inline constexpr qint64 kSourceDbid = 4711;

// Every test gets its own copy of one demo instance SRC (10.2.0.4.0, 24 hourly snapshots, made
// once per program) and a fresh instance TGT with an empty STATSPACK schema of the same release.
class TransferFixture : public ::testing::Test {
protected:
    // The isEmpty check keeps one build across every suite using this fixture, and the static
    // directory lives until the program exits.
    static void SetUpTestSuite() {
        if (!pristine().isEmpty()) return;
        static QTemporaryDir dir;
        createWorkloadInstance(dir.path().toStdString(),
                               {.name = "SRC", .version = "10.2.0.4.0", .dbid = kSourceDbid, .hours = 24, .level = 7});
        pristine() = dir.path();
    }

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The test's directory already exists, so the pristine instance's contents are copied into
        // it.
        std::filesystem::copy(pristine().toStdString(), root(), std::filesystem::copy_options::recursive);
        createEmptyTarget("TGT");
        source_ = openSession(root(), QStringLiteral("perfstat/perfstat@SRC"));
        target_ = openSession(root(), QStringLiteral("perfstat/perfstat@TGT"));
    }

    std::filesystem::path root() const { return dir_.path().toStdString(); }

    void createEmptyTarget(const std::string& name, const std::string& version = "10.2.0.4.0") const {
        createEmptyStatspack(root(), name, version);
    }

    static void execute(db::DbSession& session, const QString& sql) {
        db::DbStatement statement(session);
        statement.setSql(sql);
        statement.execute();
    }

    // Returns the first column of every row as text, in the query's order.
    static QStringList column(db::DbSession& session, const QString& sql) {
        db::DbQuery query(session);
        query.setSql(sql);
        query.open();
        QStringList values;
        for (; !query.eof(); query.next()) values.append(query.field(0).asText());
        return values;
    }

    // The source's snapshot ids, oldest first.
    QStringList sourceSnapshots() const {
        return column(*source_, QStringLiteral("select snap_id from stats$snapshot order by snap_id"));
    }

    // A function-local static shared by every fixture instance; it stays empty until the first
    // suite has built SRC.
    static QString& pristine() {
        static QString path;
        return path;
    }

    // Declared before the sessions, so it is destroyed after them and the sessions close before
    // their files are deleted.
    QTemporaryDir dir_;
    std::unique_ptr<db::DbSession> source_;
    std::unique_ptr<db::DbSession> target_;
};

}  // namespace orx::testing
