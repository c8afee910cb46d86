/*
 * Entry point of orxdb. The first word picks a command from a fixed table, the remaining words go
 * to it, and its return value becomes the exit status. Exceptions escaping a command are turned
 * into statuses here: a usage error prints the usage text and gives 2, any other error gives 1.
 */
#include "command_arguments.h"
#include "commands.h"

#include "engine/values/ora_error.h"

#include <QString>

#include <iostream>
#include <map>

namespace {

using Command = int (*)(const QStringList&);

const std::map<QString, Command>& commands() {
    static const std::map<QString, Command> table = {
        {QStringLiteral("create"), orx::orxdb::createCommand},
        {QStringLiteral("demo"), orx::orxdb::demoCommand},
        {QStringLiteral("drop"), orx::orxdb::dropCommand},
        {QStringLiteral("jobs"), orx::orxdb::jobsCommand},
        {QStringLiteral("list"), orx::orxdb::listCommand},
        {QStringLiteral("restart"), orx::orxdb::restartCommand},
        {QStringLiteral("sql"), orx::orxdb::sqlCommand},
    };
    return table;
}

int usage() {
    std::cerr << "usage: orxdb create NAME --sys-password P [--version TEXT] [--dbid N] [--db-name D]\n"
                 "                         [--instance-number I] [--host H] [--root DIR]\n"
                 "                         [--statspack [--perfstat-password P2]]\n"
                 "       orxdb demo [--days N] [--with-repository] [--root DIR]\n"
                 "       orxdb drop NAME [--root DIR]\n"
                 "       orxdb jobs NAME [--loop] [--root DIR]\n"
                 "       orxdb list [--root DIR]\n"
                 "       orxdb restart NAME [--root DIR]\n"
                 "       orxdb sql [--csv] [--continue] [--root DIR] user/password@NAME [as sysdba|sysoper]\n";
    // Status 2 marks a usage problem, apart from the 1 of a failed run.
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) return usage();
    // Command names are matched exactly, so "Create" is unknown and shows the usage.
    const auto command = commands().find(QString::fromLocal8Bit(argv[1]));
    if (command == commands().end()) return usage();
    QStringList words;
    for (int i = 2; i < argc; ++i) words.append(QString::fromLocal8Bit(argv[i]));
    try {
        // The specific handlers come before std::exception, so usage errors reach the usage text
        // and database errors keep their own format.
        return command->second(words);
    } catch (const orx::cli::UsageError& error) {
        std::cerr << "orxdb: " << error.what() << '\n';
        return usage();
    } catch (const orx::engine::OraError& error) {
        // Database errors are printed without the "orxdb: " prefix the other errors get.
        std::cerr << error.what() << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "orxdb: " << error.what() << '\n';
        return 1;
    }
}
