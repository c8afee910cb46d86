// The Tools commands that copy STATSPACK data, on the main window with two registered 10.2
// STATSPACK databases of the embedded engine.
#include "viewer/copy_page.h"
#include "viewer/export_page.h"
#include "viewer/import_page.h"
#include "viewer/sp_progress_window.h"
#include "viewer/transfer_snapshot_picker.h"

#include "main_window_fixture.h"
#include "../support/workload_instance.h"

#include "repository/db/db_query.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace orx::testing {
namespace {

// SPA's dbid; copied or imported snapshots keep it, which is how the target database's count finds
// them.
constexpr qint64 kSourceDbid = 5001;

class MainWindowTransferTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // SPA has three hours of workload and SPB one; both run 10.2.0.4.0 and are registered as
        // STATSPACK databases below.
        createWorkloadInstance(root(), {.name = "SPA", .version = "10.2.0.4.0", .dbid = kSourceDbid, .hours = 3});
        createWorkloadInstance(root(), {.name = "SPB", .version = "10.2.0.4.0", .dbid = 5002, .hours = 1});
        const auto repository = installedRepository();
        for (const char* name : {"SPA", "SPB"}) {
            DbRegistryModel registry(*repository, driver_, CredentialCipher::installation(), prompts_);
            registry.newDatabase();
            registry.form.kind = DatabaseKind::Statspack;
            registry.form.statspackPassword = QStringLiteral("perfstat");
            registry.form.connStr = QString::fromLatin1(name);
            ASSERT_TRUE(registry.apply());
        }
        prompts_.clear();
        settings_.setValue("showInstallWin", false);
        // Set before the window is built, so opening a database goes straight to its report page.
        settings_.setValue("SkipOverview", true);
        ASSERT_TRUE(window().connectRepository({"orx", "orxpw", "REPO"}));
        window().show();
    }

    QTreeWidgetItem* databaseItem(const char* name) const {
        QTreeWidgetItem* repository = window_->tree()->topLevelItem(1);
        for (int i = 0; i < repository->childCount(); ++i)
            if (repository->child(i)->text(0).startsWith(QLatin1String(name) + u':')) return repository->child(i);
        return nullptr;
    }
    // Opens the database and selects its STATSPACK report page node, where the Tools menu is.
    void openStatspack(const char* name) {
        QTreeWidgetItem* database = databaseItem(name);
        ASSERT_NE(database, nullptr);
        window().openNode(database);
        ASSERT_GT(database->childCount(), 0);
        // The first child is the STATSPACK node; selecting and opening it puts the window on the
        // report page.
        window().tree()->setCurrentItem(database->child(0));
        window().openNode(database->child(0));
        ASSERT_EQ(window().currentPage(), PageKind::ReportPage);
    }
    // Runs `proceed`, which shows the progress window modally, and presses Close once the run has
    // ended; the log as it was then.
    static QStringList runToEnd(const std::function<void()>& proceed) {
        QStringList log;
        QTimer closer;
        // Polls every 50 ms while proceed's modal loop runs and acts only once the progress window
        // shows its Close button, meaning the run has ended.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* progress = qobject_cast<SpProgressWindow*>(QApplication::activeModalWidget());
            if (!progress || !progress->closeButton()->isVisibleTo(progress)) return;
            // The log is copied before Close is clicked, because clicking ends the modal window.
            log = progress->logLines();
            progress->closeButton()->click();
        });
        closer.start(50);
        // Returns only after the modal window has closed; the timer stops when it goes out of
        // scope.
        proceed();
        return log;
    }
    static void selectNewest(QListWidget* snapshots, int count) {
        ASSERT_GE(snapshots->count(), count);
        // Selects the first `count` rows of the list; fewer rows fail the test.
        for (int row = 0; row < count; ++row) snapshots->item(row)->setSelected(true);
    }
    qint64 snapshotsOf(const char* logon, qint64 dbid) const {
        // A separate session, so the count sees what the transfer committed.
        const auto session = connect(QString::fromLatin1(logon));
        db::DbQuery count(*session);
        count.setSql(QStringLiteral("select count(*) from stats$snapshot where dbid = ") + QString::number(dbid));
        count.open();
        return count.field(0).asInteger();
    }
};

TEST_F(MainWindowTransferTest, CopyNeedsTwoOpenRepositories) {
    openStatspack("SPA");
    trigger(QStringLiteral("Copy STATSPACK Data Between Databases"));
    // With only SPA open there is no second repository, so no copy page is made and the report
    // page stays.
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("There is only one active connection to STATSPACK repository."));
    EXPECT_EQ(window().findChild<CopyPage*>(), nullptr);
    EXPECT_EQ(window().currentPage(), PageKind::ReportPage);
}

TEST_F(MainWindowTransferTest, CopiesTheChosenSnapshotsInTheProgressWindow) {
    openStatspack("SPB");
    openStatspack("SPA");
    trigger(QStringLiteral("Copy STATSPACK Data Between Databases"));
    auto* page = window().findChild<CopyPage*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(window().pageTitle(), QStringLiteral("Copy STATSPACK Data"));
    // The database opened last is offered as the source.
    EXPECT_EQ(page->sourcePicker()->currentText(), QStringLiteral("perfstat@SPA"));
    page->targetPicker()->setCurrentIndex(page->targetPicker()->findText(QStringLiteral("perfstat@SPB")));
    selectNewest(page->snapshotPicker()->snapshotList(), 2);

    prompts_.answer(true);
    // One yes answers the copy confirmation inside proceed.
    const QStringList log = runToEnd([page] { page->proceed(); });
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("Copy operation finished at "))) << log.join(u'\n').toStdString();
    // The two chosen snapshots arrive in SPB under SPA's dbid.
    EXPECT_EQ(snapshotsOf("perfstat/perfstat@SPB", kSourceDbid), 2);
    EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("Are you sure to proceed to copy operation?")});
}

TEST_F(MainWindowTransferTest, ExportsToAFileThatImportsIntoAnotherRepository) {
    openStatspack("SPB");
    openStatspack("SPA");
    trigger(QStringLiteral("Export STATSPACK Data To File"));
    auto* exportPage = window().findChild<ExportPage*>();
    ASSERT_NE(exportPage, nullptr);
    EXPECT_EQ(window().pageTitle(), QStringLiteral("Export STATSPACK Data To File"));
    selectNewest(exportPage->snapshotPicker()->snapshotList(), 2);
    const QString file = home_.filePath(QStringLiteral("spa.xml"));
    exportPage->fileEdit()->setText(file);
    prompts_.answer(true);
    const QStringList exported = runToEnd([exportPage] { exportPage->proceed(); });
    ASSERT_FALSE(exported.isEmpty());
    EXPECT_TRUE(exported.last().startsWith(QStringLiteral("Export operation finished at ")))
        << exported.join(u'\n').toStdString();
    ASSERT_TRUE(QFileInfo(file).isFile());

    window().tree()->setCurrentItem(databaseItem("SPB")->child(0));
    window().openNode(databaseItem("SPB")->child(0));
    trigger(QStringLiteral("Import STATSPACK Data From File"));
    // The export page is deleted later; flushing the deferred deletes lets findChild see that it
    // is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window().findChild<ExportPage*>(), nullptr);  // one transfer page at a time
    auto* importPage = window().findChild<ImportPage*>();
    ASSERT_NE(importPage, nullptr);
    // SPB's report page was opened last, so it is the import target.
    EXPECT_EQ(importPage->targetPicker()->currentText(), QStringLiteral("perfstat@SPB"));
    importPage->fileEdit()->setText(file);
    prompts_.answer(true);
    const QStringList imported = runToEnd([importPage] { importPage->proceed(); });
    ASSERT_FALSE(imported.isEmpty());
    EXPECT_TRUE(imported.last().startsWith(QStringLiteral("Import operation finished at ")))
        << imported.join(u'\n').toStdString();
    // Importing the file made from SPA's two snapshots gives SPB two snapshots under SPA's dbid.
    EXPECT_EQ(snapshotsOf("perfstat/perfstat@SPB", kSourceDbid), 2);
    EXPECT_EQ(prompts_.texts(), (QStringList{QStringLiteral("Are you sure to proceed to export operation?"),
                                             QStringLiteral("Are you sure to proceed to import operation?")}));
}

TEST_F(MainWindowTransferTest, ThePageGoesWithARepositoryItOffers) {
    openStatspack("SPB");
    openStatspack("SPA");
    trigger(QStringLiteral("Copy STATSPACK Data Between Databases"));
    ASSERT_NE(window().findChild<CopyPage*>(), nullptr);

    window().tree()->setCurrentItem(databaseItem("SPB"));
    prompts_.answer(true);
    trigger(QStringLiteral("Disconnect"));
    // Disconnecting SPB removes the copy page that offered it, once the deferred deletion has run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window().findChild<CopyPage*>(), nullptr);
}

}  // namespace
}  // namespace orx::testing
