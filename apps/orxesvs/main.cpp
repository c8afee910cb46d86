/*
 * Dispatches the first argument to the run, install or uninstall command, passing it the remaining
 * words. A missing or unknown command prints usage and exits with 2. A std::invalid_argument from
 * a command, raised for bad options, prints its message and then usage. Any other std::exception
 * prints its message and exits with 1.
 */
#include "service_commands.h"

#include <QCoreApplication>

#include <iostream>
#include <map>

namespace {

using Command = int (*)(const QStringList&);

int usage() {
    std::cerr << "usage: orxesvs run [--ini FILE] [--once]\n"
                 "       orxesvs install [--user]\n"
                 "       orxesvs uninstall [--user]\n";
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The commands read QCoreApplication::arguments() and applicationFilePath(), which need this
    // instance to exist.
    const QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Orrery Enterprise Service"));
    const std::map<QString, Command> commands{{QStringLiteral("run"), orx::orxesvs::runCommand},
                                              {QStringLiteral("install"), orx::orxesvs::installCommand},
                                              {QStringLiteral("uninstall"), orx::orxesvs::uninstallCommand}};
    const QStringList words = QCoreApplication::arguments().mid(1);
    if (words.isEmpty()) return usage();
    const auto command = commands.find(words.first());
    if (command == commands.end()) return usage();
    try {
        return command->second(words.mid(1));
    } catch (const std::invalid_argument& error) {
        std::cerr << "orxesvs: " << error.what() << '\n';
        return usage();
    } catch (const std::exception& error) {
        std::cerr << "orxesvs: " << error.what() << '\n';
        return 1;
    }
}
