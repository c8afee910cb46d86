/*
 * Implements the restart command: it takes one instance name and an optional --root, restarts that
 * instance through the store and confirms with the name upper-cased.
 */
#include "commands.h"
#include "instance_commands.h"

#include "engine/catalog/instance_store.h"

#include <iostream>

namespace orx::orxdb {

int restartCommand(const QStringList& words) {
    const NamedInstance instance = namedInstance(words, "restart");
    engine::InstanceStore(instance.root).restart(instance.name.toStdString());
    std::cout << "Instance " << instance.name.toUpper().toStdString() << " restarted.\n";
    return 0;
}

}  // namespace orx::orxdb
