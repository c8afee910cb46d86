#pragma once

#include "engine/catalog/catalog.h"
#include "engine/catalog/instance_identity.h"

#include <sqlite3.h>

#include <functional>

namespace orx::engine::workload {

// What the v$ views of the workload need from the session that reads them.
struct WorkloadContext {
    std::function<double()> now;                    // the session's sysdate (fixed_date honoured)
    std::function<InstanceIdentity()> identity;     // the instance, with its current startup time
};

// Registers the eponymous virtual tables orx_v_<name> on a connection. The context is copied; the
// tables compute their rows from the workload model at the context's "now".
void registerWorkloadViews(sqlite3* db, const WorkloadContext* context);

// Declares SYS.V_$<NAME> over those tables for every v$ view the instance's release has, with the
// public synonym V$<NAME> and SELECT for SELECT_CATALOG_ROLE. Existing declarations are replaced.
void installWorkloadViews(Catalog& catalog);

}  // namespace orx::engine::workload
