#pragma once

#include "report_repository.h"
#include "repository/db/db_query.h"
#include "repository/db/db_statement.h"
#include "repository/packages/package_step.h"
#include "prompt/scripted_prompts.h"

#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

namespace orx::testing {

// What the report page tests work on, made once per test program: DB102, a 10.2 database with
// three days of hourly STATSPACK and AWR history from 2026-03-02 00:00 and a restart halfway, its
// clock stopped at 2026-03-04 18:00; FRESH, a 10.2 database with STATSPACK and AWR but no
// snapshot yet; and REPO, a repository owned by ORX (password "orx") holding the 10.2 report sets.
class ReportHistory {
public:
    static constexpr qint64 kDbid = 1020;

    static ReportHistory& instance() {
        static ReportHistory history;
        return history;
    }

    std::filesystem::path root() const { return root_.path().toStdString(); }

    // PERFSTAT's session (AWR: SYS's) on DB102 with the report package the viewer installs.
    std::unique_ptr<db::DbSession> database(bool awr, const QString& name = QStringLiteral("DB102")) {
        prompts_.clear();
        const QString folder = QString::fromLocal8Bit(qgetenv("ORX_SHARE"));
        auto session = awr ? openSession(root(), "sys/sys@" + name, PackageStep::awrHandler(folder, prompts_))
                           : openSession(root(), "perfstat/perfstat@" + name, PackageStep::statspackHandler(folder, prompts_));
        if (!prompts_.texts().isEmpty()) throw std::runtime_error(prompts_.lastText().toStdString());
        return session;
    }
    std::unique_ptr<db::DbSession> repository() const { return openSession(root(), QStringLiteral("orx/orx@REPO")); }

    static qint64 number(db::DbSession& session, const QString& sql) {
        db::DbQuery query(session);
        query.setSql(sql);
        query.open();
        return query.field(0).asInteger();
    }

    static void execute(db::DbSession& session, const QString& sql) {
        db::DbStatement statement(session);
        statement.setSql(sql);
        statement.execute();
        session.commit();
    }

    // A 10.2 STATSPACK report of the test's own in the category "Tests", stored as the editor stores
    // it: a text beyond 4000 characters goes on in query1.
    static qint64 addReport(db::DbSession& repository, const QString& title, const QString& sql) {
        const qint64 id = number(repository, QStringLiteral("select nvl(max(id), 0) + 1 from worx_reports"));
        db::DbStatement insert(repository);
        insert.setSql(QStringLiteral("insert into worx_reports (id, rep_id, src_id, category, version, title, query, query1, "
                                     "seq, descr, awr) values (:id, 0, 0, 'Tests', '10.2.', :title, :query, :query1, 0, "
                                     "'A test report.', 'N')"));
        insert.setInteger(QStringLiteral("id"), id);
        insert.setText(QStringLiteral("title"), title);
        insert.setText(QStringLiteral("query"), sql.left(4000));
        insert.setText(QStringLiteral("query1"), sql.mid(4000));
        insert.execute();
        repository.commit();
        return id;
    }

private:
    ReportHistory() {
        createWorkloadInstance(root(), {"DB102", "10.2.0.4.0", kDbid, 72, 7, true});
        createWorkloadInstance(root(), {"FRESH", "10.2.0.4.0", 1021, -1, 7});
        for (const char* name : {"DB102", "FRESH"}) {
            auto sys = openSession(root(), QStringLiteral("sys/sys@") + name);
            execute(*sys, QStringLiteral("alter system set fixed_date = '2026-03-04-18:00:00'"));
        }
        createReportRepository(root());
    }

    QTemporaryDir root_;
    ScriptedPrompts prompts_;
};

}  // namespace orx::testing
