/*
 * Runs a worker's thread: begin once, then runCycle and a wait of interval() until a stop, then
 * end once, each step guarded so an exception is logged through failureLine instead of leaving the
 * thread. requestStop sets the stop source and wakes the wait; the destructor requests a stop and
 * joins.
 */
#include "service/host/service_worker.h"

#include "repository/db/db_error.h"
#include "service/host/service_context.h"

#include <exception>

namespace orx::service {

ServiceWorker::ServiceWorker(ServiceContext& context, TaskKey key) : context_(context), key_(key) {}

ServiceWorker::~ServiceWorker() {
    requestStop();
    join();
}

void ServiceWorker::start() { thread_ = std::thread([this] { run(); }); }

void ServiceWorker::requestStop() {
    stop_.request_stop();
    // Notifying under the wait mutex keeps a waiter between its check and its sleep from missing
    // the wake.
    const std::lock_guard lock(waitMutex_);
    wake_.notify_all();
}

void ServiceWorker::join() {
    if (thread_.joinable()) thread_.join();
}

bool ServiceWorker::waitFor(std::chrono::milliseconds duration) {
    std::unique_lock lock(waitMutex_);
    // The predicate is always false, so the wait ends only by timeout or a stop request; the
    // result tells which.
    wake_.wait_for(lock, stop_.get_token(), duration, [] { return false; });
    return !stop_.stop_requested();
}

void ServiceWorker::run() {
    // The error of a cycle is the cycle's: it is logged and the next cycle comes at its time.
    const auto guarded = [this](auto&& step) {
        try {
            step();
            return true;
        } catch (const db::DbError& error) {
            context_.log(failureLine(error.message()));
        } catch (const std::exception& error) {
            context_.log(failureLine(QString::fromUtf8(error.what())));
        }
        return false;
    };
    bool begun = false;
    guarded([&] { begun = begin(); });
    while (begun && !stopRequested()) {
        guarded([this] { runCycle(); });
        if (context_.once() || !waitFor(interval())) break;
    }
    // end runs even when begin returned false or threw.
    guarded([this] { end(); });
}

std::chrono::milliseconds minutesOf(const ServiceContext& context, int minutes) {
    // Values below 1 count as 1: 0 gives one minute, and with a 100 ms test minute, 5 gives 500
    // ms.
    return context.minute() * std::max(minutes, 1);
}

}  // namespace orx::service
