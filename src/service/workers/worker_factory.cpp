/*
 * Creates the worker for a task's type: AlertWorker for statistic alerts, AlertLogWorker for
 * alert-log tasks, and null for any other type.
 */
#include "service/workers/worker_factory.h"

#include "service/workers/alert_log_worker.h"
#include "service/workers/alert_worker.h"

namespace orx::service {

std::unique_ptr<ServiceWorker> makeServiceWorker(ServiceContext& context, const TaskKey& key) {
    switch (key.type) {
    case TaskType::StatisticAlert: return std::make_unique<AlertWorker>(context, key);
    case TaskType::AlertLog: return std::make_unique<AlertLogWorker>(context, key);
    default: return nullptr;
    }
}

}  // namespace orx::service
