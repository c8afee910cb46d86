/*
 * Parses the words of a command that takes one instance name and only --root, returning the name
 * as typed with the resolved instances folder.
 */
#include "instance_commands.h"

namespace orx::orxdb {

NamedInstance namedInstance(const QStringList& words, const char* command) {
    const Arguments arguments(words, {"--root"}, {});
    if (arguments.positional().size() != 1) throw UsageError(std::string(command) + " needs one instance name");
    return {arguments.positional().first(), instancesRoot(arguments)};
}

}  // namespace orx::orxdb
