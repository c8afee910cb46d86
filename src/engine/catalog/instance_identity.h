#pragma once

#include <cstdint>
#include <string>

namespace orx::engine {

// Who an instance says it is: the figures v$database and v$instance show.
struct InstanceIdentity {
    std::int64_t dbid = 0;
    std::string dbName{};
    int instanceNumber = 1;
    std::string instanceName{};
    std::string hostName{};
    std::string version{};   // e.g. "10.2.0.4.0"
    double created = 0;    // day numbers
    double startupTime = 0;
};

}  // namespace orx::engine
