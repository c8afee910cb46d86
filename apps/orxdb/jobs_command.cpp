#include "command_arguments.h"
#include "commands.h"

#include "engine/workload/job_queue.h"

#include <chrono>
#include <iostream>
#include <thread>

namespace orx::orxdb {
namespace {

int runOnce(const std::filesystem::path& root, const std::string& instance) {
    int failed = 0;
    for (const auto& run : engine::workload::runDueJobs(root, instance)) {
        if (run.error.empty()) {
            std::cout << "Job " << run.job << " of " << run.owner << " ran.\n";
        } else {
            ++failed;
            std::cerr << "Job " << run.job << " of " << run.owner << " failed: " << run.error << '\n';
        }
    }
    std::cout.flush();
    return failed;
}

}  // namespace

// Runs the jobs that are due, once or (with --loop) every few seconds until stopped, as the job
// queue processes of the instance would.
int jobsCommand(const QStringList& words) {
    const Arguments arguments(words, {QStringLiteral("--root")}, {QStringLiteral("--loop")});
    if (arguments.positional().size() != 1) throw UsageError("jobs takes the instance's name");
    const std::string instance = arguments.positional().first().toUpper().toStdString();
    const auto root = instancesRoot(arguments);
    if (!arguments.flag(QStringLiteral("--loop"))) return runOnce(root, instance) == 0 ? 0 : 1;
    for (;;) {
        runOnce(root, instance);
        std::this_thread::sleep_for(std::chrono::seconds(5));
    }
}

}  // namespace orx::orxdb
