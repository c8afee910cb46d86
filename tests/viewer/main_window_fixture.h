/*
 * Gives each main-window test a new program folder, with ORX_HOME pointing at a temporary
 * directory that holds copies of two help pages, a private INI settings file, and a MainWindow
 * built on first use with the fixture's driver, scripted prompts and settings. Helpers run menu
 * commands by caption, read the error log, list tree children and prepare the repository and PROD
 * databases. TearDown destroys the window and every other top-level widget before clearing
 * ORX_HOME.
 */
#pragma once

#include "viewer/main_window.h"

#include "reports/catalogue/report_set_catalogue.h"
#include "reports/catalogue/report_set_loader.h"

#include "../support/repository_fixture.h"
#include "prod_registration.h"

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QTreeWidget>

namespace orx::testing {

// The main window on a private program folder, options file and instances root.
class MainWindowFixture : public RepositoryFixture {
protected:
    void SetUp() override {
        RepositoryFixture::SetUp();
        ASSERT_TRUE(home_.isValid());
        qputenv("ORX_HOME", home_.path().toUtf8());
        // The help pages are copied from the source tree into the temporary program folder the
        // window is pointed at.
        QDir(home_.path()).mkpath(QStringLiteral("Help"));
        QFile::copy(QStringLiteral(ORX_SOURCE_SHARE "/Help/install.html"),
                    home_.filePath(QStringLiteral("Help/install.html")));
        QFile::copy(QStringLiteral(ORX_SOURCE_SHARE "/Help/repconfig.html"),
                    home_.filePath(QStringLiteral("Help/repconfig.html")));
    }
    void TearDown() override {
        // The window is destroyed through window_ first; deleting it in the loop below as well
        // would free it twice.
        window_.reset();
        // Deletes whatever top-level windows remain, such as dialogs, so the next test starts with
        // none.
        for (QWidget* widget : QApplication::topLevelWidgets()) delete widget;
        qunsetenv("ORX_HOME");
    }

    MainWindow& window() {
        // Built on first call, so tests can write settings_ before the window is created.
        if (!window_) {
            window_ = std::make_unique<MainWindow>(MainWindow::Services{
                .driver = driver_,
                .prompts = &prompts_,
                .settings = &settings_,
                .statspackPackageStep = [this](db::DbSession& session) { packageSteps_.append(session.userName()); },
                .awrPackageStep = {}});
        }
        return *window_;
    }
    QString logText() const {
        QFile log(home_.filePath(QStringLiteral("orxerr.log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
    // Runs the window's menu command of that caption.
    void trigger(const QString& caption) {
        for (QAction* action : window().findChildren<QAction*>())
            if (action->text() == caption) return action->trigger();
        FAIL() << "no command " << caption.toStdString();
    }
    static QStringList childTexts(const QTreeWidgetItem* item) {
        QStringList texts;
        for (int i = 0; i < item->childCount(); ++i) texts.append(item->child(i)->text(0));
        return texts;
    }
    // ORX's repository with PROD registered for STATSPACK and AWR, through the registry page logic.
    void registerProd() {
        ASSERT_TRUE(registerProdDatabase(*installedRepository(), driver_, prompts_));
        // Drops the prompts registration raised, so later checks see only the test's own.
        prompts_.clear();
    }

    // PROD's stats$database_instance with the instance and host columns the report page lists.
    void giveProdInstanceNames() const {
        // Run as perfstat on PROD, adding the two columns to its instance table.
        runAs("perfstat/perfpw@PROD", {"alter table stats$database_instance add (instance_name varchar2(16), "
                                       "host_name varchar2(64))"});
    }

    // A pre-built report set in ORX's repository.
    void loadReports(const char* key, bool awr) const {
        const auto repository = installedRepository();
        reports::loadReportSet(*repository, *reports::prebuiltReportSet(QString::fromLatin1(key), awr));
        // Committed so the window's own repository session sees the loaded reports.
        repository->commit();
    }

    QTemporaryDir home_;
    QTemporaryDir settingsDir_;
    QSettings settings_{settingsDir_.filePath(QStringLiteral("Enterprise.ini")), QSettings::IniFormat};
    std::unique_ptr<MainWindow> window_;
    QStringList packageSteps_;
};

}  // namespace orx::testing
