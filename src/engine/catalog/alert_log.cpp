/*
 * Appends three start-up lines to the instance's alert log. It does nothing at all when
 * background_dump_dest has no value.
 */
#include "engine/catalog/alert_log.h"

#include "engine/catalog/catalog.h"
#include "engine/values/oracle_date.h"

#include <filesystem>
#include <fstream>

namespace orx::engine {

void logInstanceStart(Connection& connection) {
    Catalog catalog(connection);
    const auto folder = catalog.parameter("background_dump_dest");
    if (!folder) return;
    const InstanceIdentity identity = catalog.identity();
    std::error_code unwritable;
    // The error_code overload keeps a failure from throwing; the stream below then fails to open,
    // and its writes do nothing.
    std::filesystem::create_directories(*folder, unwritable);
    // Appends rather than truncating; binary mode keeps "\n" untranslated.
    std::ofstream log(std::filesystem::path(*folder) / ("alert_" + identity.instanceName + ".log"), std::ios::app | std::ios::binary);
    log << formatDate(identity.startupTime, "Dy Mon DD HH24:MI:SS YYYY") << "\n"
        << "Starting ORACLE instance (normal)\n"
        << "Completed: ALTER DATABASE OPEN\n";
}

}  // namespace orx::engine
