#include "command_arguments.h"
#include "commands.h"

#include "engine/catalog/instance_store.h"

#include <iostream>

namespace orx::orxdb {

int listCommand(const QStringList& words) {
    const Arguments arguments(words, {"--root"}, {});
    if (!arguments.positional().isEmpty()) throw UsageError("list takes no instance name");
    for (const std::string& name : engine::InstanceStore(instancesRoot(arguments)).list()) std::cout << name << '\n';
    return 0;
}

}  // namespace orx::orxdb
