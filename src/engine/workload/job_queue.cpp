/*
 * Runs the job queue once for one instance. A SYS session lists the unbroken jobs whose next date
 * has come, ordered by next date then job number, and is closed before any job runs. Each job then
 * runs in a fresh session of its owner, committed on success, or rolled back with a failure
 * counted. Returns every due job, with the error text of those that failed.
 */
#include "engine/workload/job_queue.h"

#include "engine/catalog/instance_store.h"
#include "engine/connect/session_start.h"
#include "engine/values/ora_error.h"
#include "engine/workload/workload_registration.h"

namespace orx::engine::workload {
namespace {

constexpr int kFailuresBeforeBroken = 16;

}  // namespace

std::vector<JobRun> runDueJobs(const std::filesystem::path& root, const std::string& instance) {
    registerWorkload();  // the jobs call the supplied packages
    // An empty root falls back to the store's default root.
    const InstanceStore store(root.empty() ? InstanceStore::defaultRoot() : root);
    std::vector<JobRun> due;
    {
        // the queue reads its table as the server does, not as any user
        auto connection = store.open(instance);
        connection->setSessionUser("SYS");
        const auto sys = openEngineSession(std::move(connection), "SYS", instance);
        auto cursor = sys->prepare("select job, priv_user from dba_jobs where broken = 'N' and next_date <= sysdate order by next_date, job");
        cursor->execute();
        while (cursor->next()) due.push_back({cursor->value(0).asInteger(), cursor->value(1).asText(), {}});
    }
    for (JobRun& run : due) {
        auto connection = store.open(instance);
        connection->setSessionUser(run.owner);
        const auto session = openEngineSession(std::move(connection), run.owner, instance);
        EngineSession& owner = *session;
        // Only OraError is caught; any other exception leaves the loop and propagates, and the
        // remaining jobs do not run.
        try {
            auto call = owner.prepare("begin dbms_job.run(:job); end;");
            call->setBind("job", Value::integer(run.job), ValueType::Number);
            call->execute();
            owner.commit();
        } catch (const OraError& e) {
            run.error = e.what();
            owner.rollback();
            // Runs after the rollback, so the rollback does not undo it; once failures reach 16,
            // flag - flag % 2 + 1 sets the lowest bit and leaves the others, turning 4 into 5 and
            // keeping 5 as 5.
            owner.connection().run("UPDATE \"SYS.JOB$\" SET failures = COALESCE(failures, 0) + 1, "
                                   "flag = CASE WHEN COALESCE(failures, 0) + 1 >= ? THEN flag - flag % 2 + 1 ELSE flag END "
                                   "WHERE job = ?",
                                   kFailuresBeforeBroken, static_cast<std::int64_t>(run.job));
        }
    }
    return due;
}

}  // namespace orx::engine::workload
