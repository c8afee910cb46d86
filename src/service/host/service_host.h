#pragma once

#include "repository/db/driver.h"
#include "service/host/service_log.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace orx::db {
class DbSession;
}

namespace orx::service {

class ServiceContext;
class ServiceWorker;
class SharedRepository;
struct ServiceIni;
struct SmtpSettings;
struct TaskKey;

// Makes the worker of a task; empty for a task type this service does not run.
using WorkerFactory = std::function<std::unique_ptr<ServiceWorker>(ServiceContext&, const TaskKey&)>;

// The service program's host: reads orxesvs.ini, connects to the repository, opens the logs,
// tests the mail server and runs one worker per configured task until it is stopped.
class ServiceHost {
public:
    struct Options {
        QString iniPath;  // empty: looked up (service_ini.h)
        bool once = false;
        std::chrono::milliseconds minute{60000};
        std::shared_ptr<const db::Driver> driver;  // the engine at the default root when empty
        WorkerFactory makeWorker;
    };

    explicit ServiceHost(Options options);
    ~ServiceHost();
    ServiceHost(const ServiceHost&) = delete;
    ServiceHost& operator=(const ServiceHost&) = delete;

    // Steps of a start; false when the service did not start (the reason is in svserr.log).
    bool start();
    bool isRunning() const { return context_ != nullptr; }
    // Waits until every worker has ended by itself (each ends after one cycle with `once`).
    void waitForWorkers();
    // Asks every worker to end, waits for each, then closes the repository session and the logs.
    void stop();

    // Where svserr.log is written.
    static QString errorLogPath();

private:
    bool fail(const QString& reason);
    bool connectRepository(const ServiceIni& ini);
    bool findConfiguration(const QString& name);
    QString serviceSetting(const QString& name) const;
    SmtpSettings readMailSettings();
    void testMailServer(const SmtpSettings& settings);
    void startWorkers();
    std::vector<TaskKey> configuredTasks(int taskType) const;
    void logBoth(const QString& line);

    Options options_;
    ServiceLog errors_;
    ServiceLog log_;
    qint64 serviceId_ = 0;
    std::unique_ptr<db::DbSession> repository_;
    std::unique_ptr<SharedRepository> shared_;
    std::unique_ptr<ServiceContext> context_;
    std::vector<std::unique_ptr<ServiceWorker>> workers_;  // in the order they were started
};

}  // namespace orx::service
