#pragma once

#include "prompt/scripted_prompts.h"
#include "repository/db/db_query.h"
#include "repository/db/db_statement.h"
#include "../../support/workload_instance.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace orx::testing {

// A demo instance ADM (dbid 4711) of one release with four hours of level 7 STATSPACK history
// (and AWR history from 10g), open as PERFSTAT or as `logon`, and the prompts the administration
// logic talks through.
class AdminFixture : public ::testing::Test {
protected:
    void open(const std::string& version, const QString& logon = QStringLiteral("perfstat/perfstat@ADM")) {
        ASSERT_TRUE(dir_.isValid());
        createWorkloadInstance(root(), {.name = "ADM", .version = version, .dbid = 4711});
        session_ = openSession(root(), logon);
    }
    std::filesystem::path root() const { return dir_.path().toStdString(); }
    db::DbSession& session() { return *session_; }

    // The first column of the first row, as text ("" without rows).
    QString value(const QString& sql) {
        db::DbQuery query(*session_);
        query.setSql(sql);
        query.open();
        return query.eof() ? QString() : query.field(0).asText();
    }
    void run(const QString& sql) {
        db::DbStatement statement(*session_);
        statement.setSql(sql);
        statement.execute();
        session_->commit();
    }
    int snapshotCount() { return value(QStringLiteral("select count(*) from stats$snapshot")).toInt(); }

    QTemporaryDir dir_;
    ScriptedPrompts prompts_;
    std::unique_ptr<db::DbSession> session_;
};

}  // namespace orx::testing
