#include "engine/workload/supplied_packages.h"

namespace orx::engine::workload {

void addDbmsWorkloadRepository(plsql::NativePackages&, Release) {}

}  // namespace orx::engine::workload
