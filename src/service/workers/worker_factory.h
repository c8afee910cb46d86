#pragma once

#include "service/host/service_worker.h"

#include <memory>

namespace orx::service {

class ServiceContext;

// The worker this service runs for a task, or none for a type it does not run.
std::unique_ptr<ServiceWorker> makeServiceWorker(ServiceContext& context, const TaskKey& key);

}  // namespace orx::service
