#include "command_arguments.h"
#include "commands.h"

#include "demo_repository.h"
#include "engine/workload/demo_databases.h"
#include "repository/passphrase_warning.h"
#include "repository/program_folder.h"

#include <iostream>

namespace orx::orxdb {

int demoCommand(const QStringList& words) {
    const Arguments arguments(words, {QStringLiteral("--days"), QStringLiteral("--root")}, {QStringLiteral("--with-repository")});
    if (!arguments.positional().isEmpty()) throw UsageError("demo takes no names");
    bool ok = true;
    const int days = arguments.option(QStringLiteral("--days")).value_or(QStringLiteral("7")).toInt(&ok);
    if (!ok || days < 1 || days > 366) throw UsageError("--days takes a number of days from 1 to 366");
    const auto root = instancesRoot(arguments);

    engine::workload::buildDemoDatabases(root, days);
    QStringList names;
    std::cout << "Demo databases in " << root.string() << " (" << days << " days of hourly snapshots):\n";
    for (const auto& database : engine::workload::demoDatabases()) {
        names.append(QString::fromStdString(database.name));
        std::cout << "  " << database.name << "  Oracle " << database.version << "  PERFSTAT/perfstat, SYS/sys\n";
    }
    if (arguments.flag(QStringLiteral("--with-repository"))) {
        demo::buildDemoRepository({root, ProgramFolder::path(), names});
        std::cout << "Repository " << demo::kRepositoryInstance << ": owner " << demo::kRepositoryOwner << "/"
                  << demo::kRepositoryPassword << ", the databases above registered, a connection profile saved in "
                  << ProgramFolder::path().toStdString() << "\n";
    }
    std::cout << "These are demonstration credentials: do not use them for anything else.\n";
    if (const QString warning = builtInPassphraseWarningOnce(); !warning.isEmpty())
        std::cerr << "orxdb: " << warning.toStdString() << '\n';
    return 0;
}

}  // namespace orx::orxdb
