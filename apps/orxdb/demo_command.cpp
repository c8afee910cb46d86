/*
 * Implements the demo command. It builds each demonstration database the workload module lists
 * into the instances folder, each with the requested days of hourly snapshots, and then prints
 * their credentials. With --with-repository it also rebuilds the repository instance, registers
 * the databases just built and saves a viewer connection profile. Progress goes to standard error
 * and the summary to standard output.
 */
#include "command_arguments.h"
#include "commands.h"

#include "demo_repository.h"
#include "engine/workload/demo_databases.h"
#include "repository/passphrase_warning.h"
#include "repository/profile_file.h"
#include "repository/program_folder.h"

#include <iostream>

namespace orx::orxdb {

namespace {

// Making a database takes a while: standard error names each one as it starts and ends, so that
// the wait is not silent and the summary on standard output stays clean for scripts.
template <typename Make>
void withProgress(const std::string& what, Make&& make) {
    // The flush makes "Making ..." appear before the long build starts, since no newline ends it
    // yet.
    std::cerr << "Making " << what << "..." << std::flush;
    make();
    std::cerr << " done\n" << std::flush;
}

}  // namespace

int demoCommand(const QStringList& words) {
    const Arguments arguments(words, {QStringLiteral("--days"), QStringLiteral("--root")}, {QStringLiteral("--with-repository")});
    if (!arguments.positional().isEmpty()) throw UsageError("demo takes no names");
    bool ok = true;
    // Seven days unless --days is given; a non-number fails toInt and gets the same refusal as an
    // out-of-range count.
    const int days = arguments.option(QStringLiteral("--days")).value_or(QStringLiteral("7")).toInt(&ok);
    if (!ok || days < 1 || days > 366) throw UsageError("--days takes a number of days from 1 to 366");
    const auto root = instancesRoot(arguments);

    QStringList names;
    // For example --days 1 gives "1 day of hourly snapshots", any other count the plural form.
    const std::string history = std::to_string(days) + (days == 1 ? " day" : " days") + " of hourly snapshots";
    for (const auto& database : engine::workload::demoDatabases()) {
        withProgress(database.name + " (" + database.version + ", " + history + ")",
                     [&] { engine::workload::buildDemoDatabase(root, database, days); });
        // These names are the ones the repository registers, so it only ever holds databases built
        // in this run.
        names.append(QString::fromStdString(database.name));
    }
    std::cout << "Demo databases in " << root.string() << " (" << history << "):\n";
    for (const auto& database : engine::workload::demoDatabases())
        std::cout << "  " << database.name << "  Oracle " << database.version << "  PERFSTAT/perfstat, SYS/sys\n";
    if (arguments.flag(QStringLiteral("--with-repository"))) {
        const QString profile = ProfileFile::defaultPath();
        withProgress(std::string("the repository ") + demo::kRepositoryInstance, [&] {
            // The databases are built first because the repository reads each one's identity from
            // the store when registering it.
            demo::buildDemoRepository({root, ProgramFolder::path(), names, profile});
        });
        std::cerr << "The viewer's connection profile is saved in " << profile.toStdString() << "\n";
        std::cout << "Repository " << demo::kRepositoryInstance << ": owner " << demo::kRepositoryOwner << "/"
                  << demo::kRepositoryPassword << ", the databases above registered, a connection profile saved in "
                  << profile.toStdString() << "\n";
    }
    std::cout << "These are demonstration credentials: do not use them for anything else.\n";
    // An empty warning means there is nothing to print.
    if (const QString warning = builtInPassphraseWarningOnce(); !warning.isEmpty())
        std::cerr << "orxdb: " << warning.toStdString() << '\n';
    return 0;
}

}  // namespace orx::orxdb
