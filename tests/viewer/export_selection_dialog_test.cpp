/*
 * Tests the export selection dialog in STATSPACK mode over 10.2 report sets loaded for both
 * STATSPACK and AWR. The exporter callback only records each SelectionExport in exports_. proceed
 * checks the file name first and then the selection, refusing with a message for either. Otherwise
 * it hands the chosen report ids and file name to the exporter and reports success. Checking a
 * category in the tree and checking its reports keep each other in step.
 */
#include "viewer/export_selection_dialog.h"

#include "../support/report_repository_fixture.h"

#include <QFile>
#include <QLineEdit>
#include <QTreeWidget>

namespace orx {
namespace {

// The "Export" dialog over the 10.2 STATSPACK and AWR sets, the exporter recording what it is given.
class ExportSelectionDialogTest : public testing::ReportRepositoryFixture {
protected:
    void SetUp() override {
        ReportRepositoryFixture::SetUp();
        load("10.2.", false);
        load("10.2.", true);
        dialog_ = std::make_unique<ExportSelectionDialog>(
            *repository_, reports::ExportSelectionMode::Statspack, prompts_,
            [this](const reports::SelectionExport& exported) { exports_.push_back(exported); });
    }

    QTreeWidgetItem* category(const char* caption) const {
        const auto found = dialog_->tree()->findItems(QLatin1String(caption), Qt::MatchExactly | Qt::MatchRecursive);
        // An exact, recursive match; the first hit is returned, or null when the caption is
        // absent.
        return found.isEmpty() ? nullptr : found.first();
    }

    std::unique_ptr<ExportSelectionDialog> dialog_;
    std::vector<reports::SelectionExport> exports_;
    QTemporaryDir out_;
};

TEST_F(ExportSelectionDialogTest, RefusesWithoutAFileOrAReport) {
    // With no file and no selection, the missing file is reported first.
    EXPECT_FALSE(dialog_->proceed());
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Export file name is not specified."));
    dialog_->fileField()->setText(out_.filePath(QStringLiteral("reports.xml")));
    EXPECT_FALSE(dialog_->proceed());
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("There are no reports selected to export."));
    EXPECT_TRUE(exports_.empty());
    // A refusal creates no output file.
    EXPECT_FALSE(QFile::exists(out_.filePath(QStringLiteral("reports.xml"))));
}

TEST_F(ExportSelectionDialogTest, ACheckedCategoryExportsItsReportsOnly) {
    ASSERT_EQ(dialog_->tree()->topLevelItemCount(), 1) << "STATSPACK reports of one version";
    QTreeWidgetItem* waits = category("2. System Wait Events");
    ASSERT_TRUE(waits);
    waits->setCheckState(0, Qt::Checked);
    EXPECT_EQ(waits->child(0)->checkState(0), Qt::Checked) << "checking a category checks its reports";
    waits->child(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(waits->checkState(0), Qt::Unchecked) << "unchecking a report unchecks its category";
    waits->child(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(waits->checkState(0), Qt::Checked) << "its last unchecked report checks the category again";

    const QString file = out_.filePath(QStringLiteral("reports.xml"));
    dialog_->fileField()->setText(file);
    ASSERT_TRUE(dialog_->proceed());
    ASSERT_EQ(exports_.size(), 1u);
    EXPECT_EQ(exports_.front().fileName, file);
    // Only the checked category's reports are exported, one id for each child.
    EXPECT_EQ(static_cast<int>(exports_.front().ids.size()), waits->childCount());
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Reports have been successfully exported."));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The recording exporter writes nothing, so the file holds only what the dialog writes itself:
    // an XML declaration ending in CRLF.
    EXPECT_EQ(written.readAll(), QByteArray("<?xml version=\"1.0\"?>\r\n"));
}

}  // namespace
}  // namespace orx
