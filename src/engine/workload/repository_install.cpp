/*
 * Installs the performance repositories into an engine instance: the workload's views and job
 * tables, the STATSPACK schema under a new PERFSTAT user, and the AWR and advisor schemas under
 * SYS. Both schema installers check the session's release before creating anything, so an unknown
 * release fails early, then run that release's scripts from the engine's share folder.
 */
#include "engine/workload/repository_install.h"

#include "engine/catalog/plan_table.h"
#include "engine/session/engine_session_impl.h"
#include "engine/values/ora_error.h"
#include "engine/workload/release.h"
#include "engine/workload/share_scripts.h"
#include "engine/workload/supplied_packages.h"
#include "engine/workload/table_rows.h"
#include "engine/workload/workload_registration.h"
#include "engine/workload/workload_views.h"

namespace orx::engine::workload {
namespace {

EngineSession& engineSession(Session& session) {
    // A session of any other kind makes this throw logic_error instead of returning.
    auto* engine = dynamic_cast<EngineSession*>(&session);
    if (!engine) throw std::logic_error("the workload needs a session of the embedded engine");
    return *engine;
}

Release releaseOfSession(Session& session) {
    const auto release = releaseOf(session.serverVersion());
    if (!release) throw OraError(20000, "no STATSPACK or AWR schema is known for release " + session.serverVersion());
    return *release;
}

}  // namespace

std::unique_ptr<Session> connectWithWorkload(const ConnectRequest& request) {
    registerWorkload();
    return Session::connect(request);
}

void installWorkloadDictionary(Session& sys) {
    EngineSession& engine = engineSession(sys);
    installWorkloadViews(engine.catalog());
    // The views are declared on every call, but jobs.sql runs only while SYS.JOB$ has no columns,
    // so a second call does not recreate the job table; definitionsChanged follows both steps.
    if (tableColumns(sys, "SYS.JOB$").empty()) runScript(sys, engineShareFolder() / "jobs.sql");
    engine.definitionsChanged();
}

void installStatspack(const ConnectRequest& sys, const std::string& perfstatPassword) {
    // the password goes into the statement as a quoted identifier, which has no escape for a quote
    if (perfstatPassword.empty() || perfstatPassword.find('"') != std::string::npos)
        throw OraError(988, "missing or invalid password(s)");
    auto admin = connectWithWorkload(sys);
    // The release is checked before the user is created, so an unknown release leaves no PERFSTAT
    // user behind.
    const Release release = releaseOfSession(*admin);
    installWorkloadDictionary(*admin);
    for (const std::string& statement :
         {"CREATE USER perfstat IDENTIFIED BY \"" + perfstatPassword + "\" DEFAULT TABLESPACE users TEMPORARY TABLESPACE temp",
          std::string("GRANT CREATE SESSION, CREATE TABLE, CREATE VIEW, CREATE SEQUENCE, CREATE SYNONYM, CREATE PROCEDURE TO perfstat"),
          std::string("GRANT SELECT_CATALOG_ROLE TO perfstat"), std::string("GRANT UNLIMITED TABLESPACE TO perfstat")})
        admin->prepare(statement)->execute();
    // A copy of the SYSDBA request with PERFSTAT's credentials in normal mode, so the schema
    // script creates its objects as PERFSTAT.
    ConnectRequest perfstat = sys;
    perfstat.user = "PERFSTAT";
    perfstat.password = perfstatPassword;
    perfstat.mode = SessionMode::Normal;
    auto owner = connectWithWorkload(perfstat);
    runScript(*owner, engineShareFolder() / "statspack" / (releaseName(release) + ".sql"));
    // before 10g a user explains into a PLAN_TABLE of his own, made by running utlxplan.sql
    if (!hasSharedPlanTable(owner->serverVersion())) owner->prepare(planTableDdl(owner->serverVersion()))->execute();
    owner->commit();
}

void installAwr(Session& sys) {
    const Release release = releaseOfSession(sys);
    if (!hasAwr(release)) throw OraError(13516, "AWR Operation failed: AWR not available for release " + sys.serverVersion());
    installWorkloadDictionary(sys);
    runScript(sys, engineShareFolder() / "awr" / (releaseName(release) + ".sql"));
    runScript(sys, engineShareFolder() / "advisor" / (releaseName(release) + ".sql"));
    // One control row per dbid in v$database: snapint_num 3600 seconds matches the one-hour
    // interval text, and retention_num 604800 is 7 × 86400, the seven days of the retention text.
    sys.prepare("INSERT INTO sys.wrm$_wr_control (dbid, snap_interval, snapint_num, retention, retention_num, status_flag, "
                "swrf_version, registration_status, topnsql) SELECT dbid, '+00000 01:00:00.0', 3600, '+00007 00:00:00.0', 604800, 0, "
                "2, 0, 30 FROM v$database")
        ->execute();
    sys.commit();
}

}  // namespace orx::engine::workload
