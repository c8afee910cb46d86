/*
 * Registers a session start-up hook that gives each new session the workload's v$ tables and
 * DBMS_JOB. For a recognised release it adds STATSPACK too. Where that release has AWR, it also
 * adds DBMS_WORKLOAD_REPOSITORY, DBMS_ADVISOR and DBMS_SQLTUNE.
 */
#include "engine/workload/workload_registration.h"

#include "engine/workload/supplied_packages.h"
#include "engine/workload/workload_views.h"

#include "engine/connect/session_start.h"

namespace orx::engine::workload {
namespace {

// The session start-up hook: the workload's v$ tables and the supplied packages of the release.
void attachWorkload(EngineSession& session, plsql::NativePackages& packages) {
    // The lambdas hold the session by reference, so the views read its current sysdate and
    // identity at each query.
    const WorkloadContext context{[&session] { return session.now(); }, [&session] { return session.catalog().identity(); }};
    registerWorkloadViews(session.connection().handle(), &context);
    addDbmsJob(packages);
    const auto release = releaseOf(session.serverVersion());
    if (!release) return;
    addStatspack(packages, *release);
    if (!hasAwr(*release)) return;
    addDbmsWorkloadRepository(packages, *release);
    addDbmsAdvisor(packages, *release);
    addDbmsSqltune(packages, *release);
}

}  // namespace

void registerWorkload() { addSessionStartHook(&attachWorkload); }

}  // namespace orx::engine::workload
