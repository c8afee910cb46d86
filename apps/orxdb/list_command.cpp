#include "command_arguments.h"
#include "commands.h"

#include "engine/catalog/instance_store.h"
#include "engine/values/ora_error.h"

#include <iostream>

namespace orx::orxdb {

int listCommand(const QStringList& words) {
    const Arguments arguments(words, {"--root"}, {});
    if (!arguments.positional().isEmpty()) throw UsageError("list takes no instance name");
    const engine::InstanceStore store(instancesRoot(arguments));
    int status = 0;
    // One damaged file must not hide the instances beside it: it is named on stderr instead.
    for (const std::string& name : store.list()) {
        try {
            store.open(name);
            std::cout << name << '\n';
        } catch (const engine::OraError& error) {
            std::cerr << "orxdb: " << error.what() << '\n';
            status = 1;
        }
    }
    return status;
}

}  // namespace orx::orxdb
