/*
 * Implements the drop command: it takes one instance name and an optional --root, removes that
 * instance from the store and confirms with the name upper-cased.
 */
#include "commands.h"
#include "instance_commands.h"

#include "engine/catalog/instance_store.h"

#include <iostream>

namespace orx::orxdb {

int dropCommand(const QStringList& words) {
    const NamedInstance instance = namedInstance(words, "drop");
    engine::InstanceStore(instance.root).drop(instance.name.toStdString());
    std::cout << "Instance " << instance.name.toUpper().toStdString() << " dropped.\n";
    return 0;
}

}  // namespace orx::orxdb
