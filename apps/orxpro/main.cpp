/*
 * Starts the desktop viewer. It sets the application's identity and hands off to a copy that is
 * already running, if one answers. Otherwise it shows a splash while building the main window's
 * services: the prompts and the Statspack and AWR package steps rooted at the program folder. A
 * later launch then brings this window to the front.
 */
#include "repository/packages/package_step.h"
#include "repository/program_folder.h"
#include "viewer/main_window.h"
#include "viewer/qt_prompts.h"
#include "viewer/single_instance.h"
#include "viewer/splash_window.h"

#include <QApplication>
#include <QThread>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orrery"));
    QApplication::setApplicationName(QStringLiteral("Enterprise"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orrery Enterprise"));

    orx::SingleInstance instance(QStringLiteral("Orrery Enterprise"));
    // When a running instance answers, this process exits with 0 without showing any window.
    if (instance.activateRunning()) return 0;

    orx::SplashWindow splash(QApplication::applicationFilePath());
    splash.show();
    splash.setStatus(QStringLiteral("Loading..."));
    // Holds the splash for one second on the GUI thread before the main window is built.
    QThread::sleep(1);
    splash.setStatus(QStringLiteral("Initializing..."));

    // prompts is declared before window and passed by reference to the package steps, so it
    // outlives the window that uses it.
    orx::QtPrompts prompts;
    orx::MainWindow::Services services;
    services.prompts = &prompts;
    services.statspackPackageStep = orx::PackageStep::statspackHandler(orx::ProgramFolder::path(), prompts);
    services.awrPackageStep = orx::PackageStep::awrHandler(orx::ProgramFolder::path(), prompts);
    orx::MainWindow window(services);
    // Restores a minimized window before raising and activating it, so a second launch makes it
    // visible.
    instance.listen([&window] {
        if (window.isMinimized()) window.showNormal();
        window.raise();
        window.activateWindow();
    });
    window.show();
    // The splash closes only after the main window is shown.
    splash.close();
    return QApplication::exec();
}
