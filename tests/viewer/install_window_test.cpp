/*
 * Drives InstallWindow directly in its load, remove and export modes against an installed
 * repository, pressing its Proceed button as a user would and then checking worx_reports or the
 * written XML file. Each window shares the fixture's scripted prompts, so answers and picked files
 * must be queued on prompts_ before proceed runs. Errors the window reports go to errors_ through
 * the callback instead of being shown, and the tests print them when they are not empty.
 */
#include "viewer/install_window.h"

#include "reports/catalogue/report_set_catalogue.h"
#include "reports/catalogue/report_set_loader.h"

#include "../support/repository_fixture.h"

#include <QFile>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace orx::testing {
namespace {

class InstallWindowTest : public RepositoryFixture {
protected:
    void SetUp() override {
        RepositoryFixture::SetUp();
        // Taken after the base SetUp so this session sees the installed schema; the tests count
        // worx_reports rows through it.
        repository_ = installedRepository();
    }

    std::unique_ptr<InstallWindow> window(InstallMode mode) {
        // Each call builds a new window; the lambda appends every reported error to errors_, which
        // the load and export tests require to stay empty.
        return std::make_unique<InstallWindow>(mode, repository_.get(), sqlFolder(), prompts_,
                                               [this](const QString& message) { errors_.append(message); });
    }

    static void proceed(InstallWindow& window) {
        // Clicks each child button captioned "Proceed"; with no such button nothing happens and
        // the dialog result stays as it was.
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Proceed")) button->click();
    }

    std::unique_ptr<db::DbSession> repository_;
    QStringList errors_;
};

TEST_F(InstallWindowTest, OffersTheReleasesOfEachKindAndLoadsTheChosenSets) {
    auto load = window(InstallMode::Load);
    QStringList captions;
    for (QGroupBox* group : load->findChildren<QGroupBox*>()) {
        // Only the release groups are read, each title followed by its check boxes in child order.
        if (!group->title().startsWith(QStringLiteral("Supported"))) continue;
        captions.append(group->title());
        for (QCheckBox* box : group->findChildren<QCheckBox*>()) captions.append(box->text());
    }
    // Fixes both which releases are offered and their order: six STATSPACK releases, then three
    // AWR ones.
    EXPECT_EQ(captions, QStringList({"Supported STATSPACK Versions", "8.1.7", "9.0.1", "9.2.0", "10.1.0", "10.2.0",
                                     "11.1.0", "Supported AWR Versions", "10.1.0", "10.2.0", "11.1.0"}));

    // The flag picks the kind, as the queries below show: false loads rows with awr = 'N', true
    // rows with awr = 'Y'.
    load->chooseReportSet(QStringLiteral("9.2.0"), false);
    load->chooseReportSet(QStringLiteral("10.2."), true);
    // Queued before proceed so the load's confirmation question is answered yes instead of
    // waiting.
    prompts_.answer(true);
    proceed(*load);
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
    EXPECT_EQ(load->result(), QDialog::Accepted);
    // 50 and 62 are the report counts of the two chosen prebuilt sets.
    EXPECT_EQ(count(*repository_, "select count(*) from worx_reports where version = '9.2.0' and awr = 'N'"), 50);
    EXPECT_EQ(count(*repository_, "select count(*) from worx_reports where version = '10.2.' and awr = 'Y'"), 62);
}

TEST_F(InstallWindowTest, StaysOpenWhenNothingIsChosenAndRemovesChosenSets) {
    auto remove = window(InstallMode::Remove);
    // Remove mode does not offer real time reports.
    EXPECT_FALSE(remove->loadRealTimeReports());
    // Nothing is chosen yet, so proceed only prompts and the dialog is not accepted.
    proceed(*remove);
    EXPECT_NE(remove->result(), QDialog::Accepted);
    EXPECT_TRUE(prompts_.lastText().startsWith("Please select Oracle STATSPACK or AWR versions you want to remove"));

    // Adds one report under the STATSPACK 11.1. set so that removing that set has a row to delete;
    // the table is empty afterwards.
    execute(*repository_, QStringLiteral("insert into worx_reports (id, version, awr, title) values (7, '11.1.', 'N', 'Mine')"));
    remove->chooseReportSet(QStringLiteral("11.1."), false);
    proceed(*remove);
    EXPECT_EQ(remove->result(), QDialog::Accepted);
    EXPECT_EQ(count(*repository_, "select count(*) from worx_reports"), 0);
}

TEST_F(InstallWindowTest, ExportModeAsksForAVersionThenWritesTheChosenSetsToTheFilePicked) {
    // Loads the 9.2.0 STATSPACK set so the export has 50 reports to write.
    reports::loadReportSet(*repository_, *reports::prebuiltReportSet(QStringLiteral("9.2.0"), false));
    auto exporter = window(InstallMode::Export);
    EXPECT_EQ(exporter->windowTitle(), QStringLiteral("Export Reports/Statistic Properties"));
    const auto properties = exporter->findChildren<QCheckBox*>();
    EXPECT_TRUE(std::any_of(properties.begin(), properties.end(), [](const QCheckBox* box) {
        return box->text() == QStringLiteral("Export Statistic Properties?") && !box->isHidden();
    }));
    // With no version chosen the export only prompts and leaves the dialog open.
    proceed(*exporter);
    EXPECT_NE(exporter->result(), QDialog::Accepted);
    EXPECT_EQ(prompts_.lastText(),
              QStringLiteral("Please, select Oracle STATSPACK or AWR versions you want to export reports for."));

    // The picked name has no extension; the success prompt and the file opened below both carry
    // ".xml".
    const QString file = dir_.filePath(QStringLiteral("sets"));  // the default extension is added
    prompts_.pickFile(file);
    exporter->chooseReportSet(QStringLiteral("9.2.0"), false);
    exporter->chooseExportProperties(true);
    proceed(*exporter);
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
    EXPECT_EQ(exporter->result(), QDialog::Accepted);
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Reports have been successfully exported to the ") + file +
                                       QStringLiteral(".xml file."));
    QFile written(file + QStringLiteral(".xml"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // One REPORT element for each of the 50 reports loaded above.
    EXPECT_EQ(written.readAll().count("<REPORT>"), 50);
}

}  // namespace
}  // namespace orx::testing
