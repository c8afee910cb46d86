#pragma once

#include "engine/catalog/connection.h"
#include "engine/catalog/instance_identity.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orx::engine {

// What a new instance is told about itself; unset parts take their defaults.
struct InstanceOptions {
    std::string sysPassword{};
    std::string version = "10.2.0.4.0";
    std::optional<std::int64_t> dbid{};         // default: a random positive 32-bit number
    std::optional<std::string> dbName{};        // default: the instance's name, upper case, at most 8 characters
    int instanceNumber = 1;
    std::optional<std::string> instanceName{};  // default: the db name in lower case
    std::optional<std::string> hostName{};      // default: this machine's name
};

// The folder of instances: one SQLite file per instance, named by its connect identifier in upper
// case. Connect identifiers are matched without regard to case.
class InstanceStore {
public:
    // $ORX_INSTANCES, else ~/.local/share/orrery/instances.
    static std::filesystem::path defaultRoot();

    explicit InstanceStore(std::filesystem::path root = defaultRoot());
    const std::filesystem::path& root() const { return root_; }

    // A new instance with its catalog, SYS and SYSTEM (both with the SYS password), the
    // predefined roles, tablespaces, parameters, DUAL and the dictionary views. An existing name
    // gives ORA-00955; a name that is no identifier gives std::invalid_argument. Its start is the
    // first entry of its alert log.
    InstanceIdentity create(const std::string& name, const InstanceOptions& options);
    void drop(const std::string& name);
    bool exists(const std::string& name) const;
    // Names of all instances, sorted.
    std::vector<std::string> list() const;
    // A new startup time, as after a restart of the instance; the alert log records the start.
    void restart(const std::string& name);
    // A restart at a given time (a day number), for history generated for the past. The alert log
    // is left alone: its lines stay in the order they were written.
    void restart(const std::string& name, double startupTime);
    InstanceIdentity identity(const std::string& name);

    // A connection to the instance; ORA-12154 for an unknown connect identifier. No user is
    // logged on yet: authenticate through the Catalog and set the session user.
    std::unique_ptr<Connection> open(const std::string& name, const ConnectionOptions& options = {}) const;

private:
    std::filesystem::path fileOf(const std::string& name) const;

    std::filesystem::path root_{};
};

}  // namespace orx::engine
