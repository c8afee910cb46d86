/*
 * Drives a transfer run from the command line. It starts the run, then polls every 100 ms, copying
 * messages to standard output and a percentage to standard error when that is a terminal. Once the
 * run reports done, it waits for the run and returns the run's outcome.
 */
#include "transfer_run_output.h"

#include <unistd.h>

#include <chrono>
#include <iostream>
#include <thread>

namespace orx::orxcli {
namespace {

bool isProgressMark(const QString& message) {
    // Empty text, "." and " " are progress marks and are never printed.
    return message.isEmpty() || message == QLatin1String(".") || message == QLatin1String(" ");
}

void showProgress(const transfer::TransferRun& run) {
    const int maximum = run.progressMaximum();
    if (maximum <= 0) return;
    // Position 37 of maximum 200 shows 18%, and the value is capped at 100. A maximum of zero or
    // less returns early, so there is no division by zero.
    std::cerr << '\r' << std::min(100, run.progressPosition() * 100 / maximum) << '%' << std::flush;
}

}  // namespace

transfer::TransferRun::Outcome runWithOutput(transfer::TransferRun& run) {
    // Whether standard error is a terminal is checked once, before the run starts.
    const bool terminal = isatty(STDERR_FILENO) != 0;
    run.start();
    for (;;) {
        // done is set after the last message: taken after it, no message is left behind
        const bool done = run.isDone();
        for (const QString& message : run.takeMessages())
            if (!isProgressMark(message)) std::cout << message.toStdString() << '\n';
        std::cout << std::flush;
        if (terminal) showProgress(run);
        if (done) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The run is waited for before its outcome is read.
    run.wait();
    // Ends the line that the '\r' progress updates kept rewriting.
    if (terminal) std::cerr << '\n';
    return run.outcome();
}

}  // namespace orx::orxcli
