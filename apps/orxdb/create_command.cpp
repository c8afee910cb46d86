/*
 * Implements the create command. It checks the option combination, builds the instance's options
 * and creates the instance in the store, then prints the identity the store settled on. With
 * --statspack it then installs the PERFSTAT schema. The PERFSTAT password is checked before
 * anything is created, so a refused password never leaves a new instance behind.
 */
#include "command_arguments.h"
#include "commands.h"

#include "engine/catalog/instance_store.h"
#include "engine/workload/repository_install.h"

#include <iostream>

namespace orx::orxdb {
namespace {

// Parses with toLongLong, so "12x", an empty value or one beyond the 64-bit range fails and is
// reported with the option's name, e.g. "--dbid needs a whole number".
std::int64_t integerOption(const QString& name, const QString& text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok) throw UsageError(name.toStdString() + " needs a whole number");
    return value;
}

// Only --sys-password is required; every other field of InstanceOptions is overwritten only when
// its option is given, so absent options keep the store's defaults.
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

// PERFSTAT and the empty STATSPACK schema of the instance's release, so that a copy or an import
// has somewhere to go.
void installStatspack(const std::filesystem::path& root, const QString& name, const Arguments& arguments) {
    // Falls back to "perfstat", the same default that createCommand already checked for double
    // quotes.
    const QString password = arguments.option(QStringLiteral("--perfstat-password")).value_or(QStringLiteral("perfstat"));
    engine::ConnectRequest sys;
    sys.root = root;
    sys.connectId = name.toStdString();
    sys.user = "SYS";
    // Dereferenced without a check: this runs only after instanceOptions, which throws when
    // --sys-password is absent.
    sys.password = arguments.option(QStringLiteral("--sys-password"))->toStdString();
    // Connects to the instance just created as SYS in SYSDBA mode, using the instance name as the
    // connect id.
    sys.mode = engine::SessionMode::SysDba;
    engine::workload::installStatspack(sys, password.toStdString());
    std::cout << "STATSPACK schema of PERFSTAT installed.\n";
}

}  // namespace

int createCommand(const QStringList& words) {
    const std::set<QString> options = {"--root",    "--sys-password",    "--version", "--dbid",
                                       "--db-name", "--instance-number", "--host",    "--perfstat-password"};
    const Arguments arguments(words, options, {QStringLiteral("--statspack")});
    // A PERFSTAT password without --statspack would go unused, so the pair is refused.
    if (arguments.option(QStringLiteral("--perfstat-password")) && !arguments.flag(QStringLiteral("--statspack")))
        throw UsageError("--perfstat-password goes with --statspack");
    // The check covers the default password too and runs before the store is touched.
    if (arguments.option(QStringLiteral("--perfstat-password")).value_or(QStringLiteral("perfstat")).contains(u'"'))
        throw UsageError("--perfstat-password cannot hold a double quote");
    if (arguments.positional().size() != 1) throw UsageError("create needs one instance name");
    const QString name = arguments.positional().first();
    engine::InstanceStore store(instancesRoot(arguments));
    // The name goes to the store as typed; the message upper-cases it and prints the identity
    // returned, which includes values chosen for options that were not given.
    const engine::InstanceIdentity identity = store.create(name.toStdString(), instanceOptions(arguments));
    std::cout << "Instance " << name.toUpper().toStdString() << " created: database " << identity.dbName
              << ", dbid " << identity.dbid << ", instance " << identity.instanceNumber << ", version "
              << identity.version << ".\n";
    if (arguments.flag(QStringLiteral("--statspack"))) installStatspack(store.root(), name, arguments);
    return 0;
}

}  // namespace orx::orxdb
