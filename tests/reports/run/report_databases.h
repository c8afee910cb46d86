#pragma once

#include "reports/catalogue/report_set.h"
#include "repository/db/db_session.h"
#include "repository/prompt/scripted_prompts.h"

#include <QTemporaryDir>

#include <memory>

namespace orx::reports::testing {

// One generated database per release with hourly STATSPACK (at level 10, so that latch children and
// parents are kept) and from 10g AWR history, made once
// for the whole test program, and sessions on it with the release's report package installed the
// way the viewer installs it when it connects.
class ReportDatabases {
public:
    struct Interval {
        qint64 dbid = 0;
        int instanceNumber = 1;
        qint64 begin = 0;
        qint64 end = 0;
    };

    static ReportDatabases& instance();

    // PERFSTAT's session for a STATSPACK set, SYS's for an AWR set.
    std::unique_ptr<db::DbSession> sessionFor(const ReportSet& set);
    // The first and last snapshot of the history, of the set's kind.
    Interval interval(db::DbSession& session, const ReportSet& set) const;
    const ScriptedPrompts& prompts() const { return prompts_; }

private:
    ReportDatabases();

    QTemporaryDir root_;
    ScriptedPrompts prompts_;
};

// Binds the four report binds of `interval` on a query or statement.
template <typename Command>
void bindInterval(Command& command, const ReportDatabases::Interval& interval) {
    command.setInteger(QStringLiteral("pDbId"), interval.dbid);
    command.setInteger(QStringLiteral("pInstNum"), interval.instanceNumber);
    command.setInteger(QStringLiteral("pBgnSnap"), interval.begin);
    command.setInteger(QStringLiteral("pEndSnap"), interval.end);
}

}  // namespace orx::reports::testing
