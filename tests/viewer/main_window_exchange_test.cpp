/*
 * Exercises the main window's XML exchange commands for report sets: export by version through the
 * modal InstallWindow, export of picked reports through ExportSelectionDialog, and import with the
 * "Remove Existing Reports?" toggle on and off. SetUp registers PROD, loads the prebuilt 9.2.0
 * STATSPACK set, connects the repository and selects its node. A second session kept in
 * repository_ counts worx_reports rows. Modal windows are driven by whenShown, which must be armed
 * before the command that opens them.
 */
#include "main_window_fixture.h"

#include "viewer/export_selection_dialog.h"
#include "viewer/install_window.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace orx::testing {
namespace {

class MainWindowExchangeTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        registerProd();
        loadReports("9.2.0", false);
        settings_.setValue("showInstallWin", false);
        ASSERT_TRUE(window().connectRepository({"orx", "orxpw", "REPO"}));
        repositoryNode_ = window().tree()->topLevelItem(1);
        window().tree()->setCurrentItem(repositoryNode_);
        repository_ = installedRepository();
    }

    // Runs `act` on the modal window of type T as soon as it shows.
    template <typename T>
    static void whenShown(std::function<void(T&)> act) {
        // A zero timer fires only once the modal window's event loop is running, so the window
        // already exists; act runs on every top-level widget of type T present at that moment.
        QTimer::singleShot(0, [act] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* shown = qobject_cast<T*>(top)) act(*shown);
        });
    }

    qint64 reports() const { return count(*repository_, QStringLiteral("select count(*) from worx_reports")); }

    QTreeWidgetItem* repositoryNode_ = nullptr;
    std::unique_ptr<db::DbSession> repository_;
};

TEST_F(MainWindowExchangeTest, ExportByVersionThenImportWithAndWithoutRemoval) {
    const QString file = dir_.filePath(QStringLiteral("sets.xml"));
    // Chooses the 9.2.0 STATSPACK set, queues the file pick and proceeds, all inside the modal
    // window.
    whenShown<InstallWindow>([this, file](InstallWindow& install) {
        EXPECT_EQ(install.findChild<QGroupBox*>()->title(), QStringLiteral("Export Reports/Statistic Properties"));
        install.chooseReportSet(QStringLiteral("9.2.0"), false);
        prompts_.pickFile(file);
        for (QPushButton* button : install.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Proceed")) button->click();
    });
    trigger(QStringLiteral("Export Orrery Reports By Version To XML File"));
    EXPECT_EQ(prompts_.lastText(),
              QStringLiteral("Reports have been successfully exported to the ") + file + QStringLiteral(" file."));

    // The option is a toggle: this first trigger turns removal on.
    trigger(QStringLiteral("Remove Existing Reports?"));
    // Yes to the removal confirmation; the picked file is the one just exported.
    prompts_.answer(true);
    prompts_.pickFile(file);
    trigger(QStringLiteral("Import Orrery Reports From XML File"));
    const QStringList texts = prompts_.texts();
    ASSERT_GE(texts.size(), 2);
    ASSERT_GE(texts.size(), 3);
    // The removal confirmation is the third prompt from the end, followed by further prompts
    // ending in the success message.
    EXPECT_EQ(texts.at(texts.size() - 3),
              QStringLiteral("Are you sure to load Orrery reports from XML file? Note that all existing reports with "
                             "the matching STATSPACK version will be removed.(Corresponding statistic properties, "
                             "baselines, and schedules will be also removed.)"));
    EXPECT_EQ(texts.last(), QStringLiteral("Orrery reports have been successfully imported to the repository."));
    // The 50 existing 9.2.0 reports were removed and the 50 from the file loaded, so the count
    // stays 50.
    EXPECT_EQ(reports(), 50);
    EXPECT_EQ(window().tree()->currentItem(), repositoryNode_);
    // The STATSPACK configuration node lists just the one version after the rebuild.
    EXPECT_EQ(childTexts(repositoryNode_->child(1)), QStringList{"STATSPACK Version 9.2.0"});

    // No answer is queued here: with removal off the import asks nothing.
    trigger(QStringLiteral("Remove Existing Reports?"));  // off again: nothing is removed, nothing asked
    prompts_.pickFile(file);
    trigger(QStringLiteral("Import Orrery Reports From XML File"));
    // Without removal the import adds a second copy of the 50 reports.
    EXPECT_EQ(reports(), 100);

    // The AWR page's own command refuses a STATSPACK file.
    const auto awrPage = window().tree()->findItems(QStringLiteral("AWR Connections List"),
                                                    Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(awrPage.size(), 1);
    window().tree()->setCurrentItem(awrPage.first());
    // Clicking the AWR page puts its own import command in reach of trigger.
    emit window().tree()->itemClicked(awrPage.first(), 0);
    prompts_.pickFile(file);
    trigger(QStringLiteral("Import AWR Reports From XML File"));
    // The file holds a STATSPACK set, so the AWR import refuses it and the count stays 100.
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("AWR attribute does not match to the import type requested."));
    EXPECT_EQ(reports(), 100);
    // Every queued answer was taken, so the prompts asked matched the answers given.
    EXPECT_TRUE(prompts_.allAnswersUsed());
}

TEST_F(MainWindowExchangeTest, ChosenReportsAreWrittenByTheExportDialog) {
    const QString file = dir_.filePath(QStringLiteral("chosen.xml"));
    whenShown<ExportSelectionDialog>([file](ExportSelectionDialog& dialog) {
        // Checking the first report of the first category under the first top-level item picks
        // exactly one report.
        QTreeWidgetItem* category = dialog.tree()->topLevelItem(0)->child(0);
        category->child(0)->setCheckState(0, Qt::Checked);
        dialog.fileField()->setText(file);
        // Accepts only when proceed reports success, so a failed check leaves the dialog open.
        if (dialog.proceed()) dialog.accept();
    });
    trigger(QStringLiteral("Export Particular Orrery Reports To XML File"));
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Reports have been successfully exported."));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray content = written.readAll();
    EXPECT_EQ(content.count("<REPORT>"), 1);
    // The set header names the 9.2.0 STATSPACK version and ends with CRLF.
    EXPECT_TRUE(content.contains("<SPREPORTS Version=\"9.2.0\" Awr=\"0\">\r\n"));
}

}  // namespace
}  // namespace orx::testing
