/*
 * Implements the service's three commands. run blocks the service signals and starts a
 * ServiceHost. With --once it waits for the workers and stops; otherwise it polls for signals,
 * stopping on SIGTERM or SIGINT and stopping and restarting on SIGHUP. install and uninstall build
 * a SystemdUnit from the --user flag, this executable's path and an account name, and report what
 * installUnit or uninstallUnit returns. install also writes a configuration template into the last
 * configuration folder.
 */
#include "service_commands.h"

#include "service/host/service_host.h"
#include "service/host/service_ini.h"
#include "service/host/systemd_unit.h"
#include "service/workers/worker_factory.h"

#include <QCoreApplication>
#include <QDir>

#include <csignal>
#include <ctime>
#include <iostream>
#include <stdexcept>
#include <thread>

#include <pwd.h>
#include <unistd.h>

namespace orx::orxesvs {
namespace {

// Only these words may follow the command.
void checkOptions(const QStringList& arguments, const QStringList& flags, const QStringList& valued) {
    // A valued option takes the next word as its value, but not when it is the last word.
    // ["--ini", "a.ini", "--once"] passes, while a trailing "--ini" throws.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (valued.contains(arguments[i]) && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        if (!flags.contains(arguments[i]))
            throw std::invalid_argument("unknown or incomplete option " + arguments[i].toStdString());
    }
}

QString optionValue(const QStringList& arguments, const QString& name) {
    const qsizetype at = arguments.indexOf(name);
    // Only the first occurrence counts; the result is empty when the option is absent or has no
    // following word.
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
}

// Tests shorten the service's minute; a real service never sets it.
std::chrono::milliseconds serviceMinute() {
    bool ok = false;
    const int milliseconds = qEnvironmentVariableIntValue("ORXESVS_MINUTE_MS", &ok);
    // Falls back to 60000 ms when the variable is unset, not an integer, zero or negative.
    return std::chrono::milliseconds(ok && milliseconds > 0 ? milliseconds : 60000);
}

// The stop, reload and interrupt signals are taken from a queue by the main thread alone: blocked
// before any worker thread exists, so every thread inherits the block.
sigset_t serviceSignals() {
    sigset_t serviceSet;
    sigemptyset(&serviceSet);
    sigaddset(&serviceSet, SIGTERM);
    sigaddset(&serviceSet, SIGINT);
    sigaddset(&serviceSet, SIGHUP);
    return serviceSet;
}

// Splits the wait into seconds and nanoseconds: 1500 ms becomes 1 s and 500000000 ns. On timeout
// or interruption sigtimedwait returns -1, which matches no signal below.
int nextSignal(const sigset_t& serviceSet, std::chrono::milliseconds wait) {
    timespec timeout{};
    timeout.tv_sec = static_cast<time_t>(wait.count() / 1000);
    timeout.tv_nsec = static_cast<long>((wait.count() % 1000) * 1000000);
    return sigtimedwait(&serviceSet, nullptr, &timeout);
}

// The workers finish their pass before the host is stopped, and the result is always 0.
int runOnce(service::ServiceHost& host) {
    host.waitForWorkers();
    host.stop();
    return 0;
}

int runUntilStopped(service::ServiceHost& host, const sigset_t& serviceSet) {
    for (;;) {
        // Polls in one-second waits; a timeout simply goes round the loop again.
        const int signal = nextSignal(serviceSet, std::chrono::seconds(1));
        if (signal == SIGTERM || signal == SIGINT) {
            host.stop();
            return 0;
        }
        if (signal == SIGHUP) {
            // The host is stopped before it is started again; if the restart fails, the command
            // ends with 1 and leaves the host stopped.
            host.stop();
            if (!host.start()) {
                std::cerr << "orxesvs: the service did not start again; see " << service::ServiceHost::errorLogPath().toStdString()
                          << '\n';
                return 1;
            }
        }
    }
}

// Under sudo the invoking user is named; as root without sudo the name is empty. Otherwise it is
// the effective user's passwd name, or empty when no entry exists.
QString accountName() {
    const QString sudoUser = qEnvironmentVariable("SUDO_USER");
    if (!sudoUser.isEmpty()) return sudoUser;
    if (geteuid() == 0) return {};
    const passwd* entry = getpwuid(geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

service::SystemdUnit unitOf(const QStringList& arguments) {
    checkOptions(arguments, {QStringLiteral("--user")}, {});
    // Only --user is accepted, so any other word throws std::invalid_argument before the unit is
    // built.
    return {arguments.contains(QStringLiteral("--user")), QCoreApplication::applicationFilePath(), accountName()};
}

}  // namespace

int runCommand(const QStringList& arguments) {
    checkOptions(arguments, {QStringLiteral("--once")}, {QStringLiteral("--ini")});
    const sigset_t serviceSet = serviceSignals();
    // Without the block, SIGTERM and SIGINT would take their default action and end the process
    // instead of waiting for sigtimedwait.
    pthread_sigmask(SIG_BLOCK, &serviceSet, nullptr);
    // An empty ini path is passed when --ini is not given.
    service::ServiceHost host({optionValue(arguments, QStringLiteral("--ini")), arguments.contains(QStringLiteral("--once")),
                               serviceMinute(), nullptr, service::makeServiceWorker});
    if (!host.start()) {
        std::cerr << "orxesvs: the service did not start; see " << service::ServiceHost::errorLogPath().toStdString() << '\n';
        return 1;
    }
    return arguments.contains(QStringLiteral("--once")) ? runOnce(host) : runUntilStopped(host, serviceSet);
}

int installCommand(const QStringList& arguments) {
    const service::SystemdUnit unit = unitOf(arguments);
    if (const QString error = service::installUnit(unit); !error.isEmpty()) {
        std::cerr << "orxesvs: cannot install " << unit.path().toStdString() << ": " << error.toStdString() << '\n';
        return 1;
    }
    std::cout << "Installed " << unit.path().toStdString() << '\n';
    // The template goes into the last of the configuration folders, and the hint is printed only
    // when writeServiceIniTemplate returns true.
    const QString ini = QDir(service::serviceIniFolders().constLast()).filePath(service::kServiceIniName);
    if (service::writeServiceIniTemplate(ini))
        std::cout << "Fill in " << ini.toStdString() << " (readable by its owner only): the configuration Name and "
                  << "the Repository logon.\n";
    std::cout << unit.afterInstallHint().toStdString() << '\n';
    return 0;
}

int uninstallCommand(const QStringList& arguments) {
    const service::SystemdUnit unit = unitOf(arguments);
    // The hint is printed before removal, so it appears even when uninstalling then fails.
    std::cout << unit.beforeRemoveHint().toStdString() << '\n';
    if (const QString error = service::uninstallUnit(unit); !error.isEmpty()) {
        std::cerr << "orxesvs: " << error.toStdString() << '\n';
        return 1;
    }
    std::cout << "Removed " << unit.path().toStdString() << '\n';
    return 0;
}

}  // namespace orx::orxesvs
