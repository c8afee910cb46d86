#include "command_arguments.h"
#include "commands.h"

#include "engine/catalog/instance_store.h"

#include <iostream>

namespace orx::orxdb {
namespace {

std::int64_t integerOption(const QString& name, const QString& text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok) throw UsageError(name.toStdString() + " needs a whole number");
    return value;
}

engine::InstanceOptions instanceOptions(const Arguments& arguments) {
    const auto sysPassword = arguments.option(QStringLiteral("--sys-password"));
    if (!sysPassword) throw UsageError("create needs --sys-password");
    engine::InstanceOptions options;
    options.sysPassword = sysPassword->toStdString();
    if (const auto version = arguments.option(QStringLiteral("--version"))) options.version = version->toStdString();
    if (const auto dbid = arguments.option(QStringLiteral("--dbid"))) options.dbid = integerOption("--dbid", *dbid);
    if (const auto dbName = arguments.option(QStringLiteral("--db-name"))) options.dbName = dbName->toStdString();
    if (const auto number = arguments.option(QStringLiteral("--instance-number")))
        options.instanceNumber = static_cast<int>(integerOption("--instance-number", *number));
    if (const auto host = arguments.option(QStringLiteral("--host"))) options.hostName = host->toStdString();
    return options;
}

}  // namespace

int createCommand(const QStringList& words) {
    const std::set<QString> options = {"--root",    "--sys-password",    "--version", "--dbid",
                                       "--db-name", "--instance-number", "--host"};
    const Arguments arguments(words, options, {});
    if (arguments.positional().size() != 1) throw UsageError("create needs one instance name");
    const QString name = arguments.positional().first();
    engine::InstanceStore store(instancesRoot(arguments));
    const engine::InstanceIdentity identity = store.create(name.toStdString(), instanceOptions(arguments));
    std::cout << "Instance " << name.toUpper().toStdString() << " created: database " << identity.dbName
              << ", dbid " << identity.dbid << ", instance " << identity.instanceNumber << ", version "
              << identity.version << ".\n";
    return 0;
}

}  // namespace orx::orxdb
