#pragma once

#include "service/host/task_key.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

namespace orx::service {

class ServiceContext;

// One task of one database, run on its own thread: prepared at start (its connection test and
// parameters), then cycles until the host stops it. A cycle that throws is logged and the worker
// carries on at its next cycle; nothing a worker does takes another worker down.
class ServiceWorker {
public:
    ServiceWorker(ServiceContext& context, TaskKey key);
    // The host stops and joins a worker before destroying it: its thread runs the derived class.
    virtual ~ServiceWorker();
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    const TaskKey& key() const { return key_; }

    // The connection test and the parameters, on the host's thread. False drops the worker; the
    // reason is logged.
    virtual bool prepare() = 0;

    // Starts the thread.
    void start();
    // Asks the worker to end at its next check; returns at once.
    void requestStop();
    // Waits for the thread to end.
    void join();

protected:
    // Runs once on the worker's thread before the first cycle; false ends the worker.
    virtual bool begin() { return true; }
    virtual void runCycle() = 0;
    // On the worker's thread after the last cycle (the "stopped" line, disconnecting).
    virtual void end() {}
    // The wait between two cycles.
    virtual std::chrono::milliseconds interval() const = 0;
    // How an error that escaped a cycle is logged.
    virtual QString failureLine(const QString& error) const = 0;

    ServiceContext& context() const { return context_; }
    bool stopRequested() const { return stop_.stop_requested(); }

private:
    void run();
    // Waits up to `duration`; false when a stop was asked for meanwhile.
    bool waitFor(std::chrono::milliseconds duration);

    ServiceContext& context_;
    TaskKey key_;
    std::stop_source stop_;
    std::mutex waitMutex_;
    std::condition_variable_any wake_;
    std::thread thread_;
};

// Minutes of a task parameter in the host's clock.
std::chrono::milliseconds minutesOf(const ServiceContext& context, int minutes);

}  // namespace orx::service
