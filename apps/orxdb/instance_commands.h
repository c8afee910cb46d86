#pragma once

#include "command_arguments.h"

#include <QString>

namespace orx::orxdb {

// The arguments of a command that names exactly one instance.
struct NamedInstance {
    QString name;
    std::filesystem::path root;
};

NamedInstance namedInstance(const QStringList& words, const char* command);

}  // namespace orx::orxdb
