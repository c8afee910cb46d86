#pragma once

#include "engine/catalog/connection.h"
#include "engine/catalog/instance_identity.h"

#include <filesystem>
#include <string>

namespace orx::engine {

// Fills a new, empty instance file: catalog tables, identity, tablespaces (data files named under
// `dataFolder`), SYS and SYSTEM, the predefined roles, parameters, SYS.DUAL and the dictionary views.
void bootstrapInstance(Connection& connection, const InstanceIdentity& identity, const std::string& sysPassword,
                       const std::filesystem::path& dataFolder);

}  // namespace orx::engine
