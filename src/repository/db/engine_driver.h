#pragma once

#include "repository/db/driver.h"

#include <filesystem>

namespace orx::db {

// The embedded engine as a driver: the server of a logon names an instance under the instances
// root. The connection type (direct or client) means nothing to it.
class EngineDriver : public Driver {
public:
    // An empty root means $ORX_INSTANCES, else the default folder.
    explicit EngineDriver(std::filesystem::path instancesRoot = {});

    std::unique_ptr<DriverConnection> connect(const LoginRequest& request) const override;

private:
    std::filesystem::path root_;
};

}  // namespace orx::db
