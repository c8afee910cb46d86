#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orx::engine::workload {

struct JobRun {
    long long job = 0;
    std::string owner;
    std::string error;  // empty when the job ran
};

// The job queue's work for one instance: every job whose next date has come and that is not broken
// runs once, as its owner, through dbms_job.run (which also sets its next date from its interval).
// A failing job counts a failure; after 16 in a row it is marked broken, as Oracle's queue does.
std::vector<JobRun> runDueJobs(const std::filesystem::path& root, const std::string& instance);

}  // namespace orx::engine::workload
