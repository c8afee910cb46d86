#pragma once

#include "prompt/scripted_prompts.h"
#include "reports/catalogue/report_set.h"
#include "../../support/workload_instance.h"

#include <QTemporaryDir>

#include <memory>

namespace orx::reports::testing {

// One generated database per release with hourly STATSPACK history (at level 10, so that latch
// children and parents are kept) and from 10g AWR history, made once for the whole test program,
// and sessions on it with the release's report package installed the way the viewer installs it
// when it connects.
class ReportDatabases {
public:
    using Interval = orx::testing::ReportInterval;

    static ReportDatabases& instance();

    // PERFSTAT's session for a STATSPACK set, SYS's for an AWR set; throws what the package step
    // said when it could not install the package.
    std::unique_ptr<db::DbSession> sessionFor(const ReportSet& set);
    // The first and last snapshot of the history, of the set's kind.
    Interval interval(db::DbSession& session, const ReportSet& set) const;

private:
    ReportDatabases();
    std::unique_ptr<db::DbSession> connect(const QString& logon, db::DbSession::AfterConnect step);

    QTemporaryDir root_;
    ScriptedPrompts prompts_;
};

using orx::testing::bindInterval;

}  // namespace orx::reports::testing
