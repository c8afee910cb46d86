/*
 * Resolves the instances folder a command works on: the --root option when given, otherwise the
 * instance store's default root.
 */
#include "command_arguments.h"

#include "engine/catalog/instance_store.h"

namespace orx::orxdb {

std::filesystem::path instancesRoot(const Arguments& arguments) {
    if (const auto root = arguments.option(QStringLiteral("--root"))) return root->toStdString();
    return engine::InstanceStore::defaultRoot();
}

}  // namespace orx::orxdb
