/*
 * Attaches the workload to a session: its v$ tables on the session's connection and DBMS_JOB. For
 * a recognised release it also adds STATSPACK, plus DBMS_WORKLOAD_REPOSITORY where that release
 * has AWR.
 */
#include "engine/workload/supplied_packages.h"
#include "engine/workload/workload_views.h"

#include "engine/plsql/runtime.h"
#include "engine/session/engine_session_impl.h"

namespace orx::engine::workload {

void attachWorkload(EngineSession& session) {
    plsql::NativePackages& packages = session.plsql().natives();
    // A session that already has DBMS_JOB counts as attached, so a second call adds nothing.
    if (packages.hasPackage("DBMS_JOB")) return;
    // Both callbacks hold the session by reference, so the session must outlive the registered
    // tables.
    const WorkloadContext context{[&session] { return session.now(); }, [&session] { return session.catalog().identity(); }};
    registerWorkloadViews(session.connection().handle(), &context);
    addDbmsJob(packages);
    const auto release = releaseOf(session.serverVersion());
    if (!release) return;
    addStatspack(packages, *release);
    if (hasAwr(*release)) addDbmsWorkloadRepository(packages, *release);
}

}  // namespace orx::engine::workload
