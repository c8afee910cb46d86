/*
 * Checks SavedReportModel. showUnsaved reads an HTML file into a new model, and save inserts the
 * text into orx_saved_reps; later saves replace that row. open reloads a row and shows it through
 * the working file saved_rep.html, while loadFile, revert, exportTo and remove act on the text the
 * model holds. storedClob reads the column directly so tests see what the table holds, and
 * readHtmlFile's decoding is checked on its own.
 */
#include "viewer/saved/saved_report_model.h"

#include "saved_items_fixture.h"

namespace orx::testing {
namespace {

// The report has a head with a title and a style sheet plus non-ASCII characters, so any step that
// drops the head or mis-encodes text changes it.
const QString kStyledReport = QStringLiteral(
    "<html><head><title>AWR Report</title>\n"
    "<style type=\"text/css\">body.awr {font:bold 10pt Arial; white-space: nowrap;}</style></head>\n"
    "<body class=\"awr\"><h1>WORKLOAD REPOSITORY report for PROD</h1>"
    "<p>Top event: db file sequential read \u2014 Zeitüberschreitung</p></body></html>\n");

class SavedReportModelTest : public SavedItemsFixture {
protected:
    // Reads the report column straight from the table, bypassing the model.
    QString storedClob(qint64 id) const {
        db::DbQuery query(*repository_);
        query.setSql(QStringLiteral("select report from orx_saved_reps where id = :id"));
        query.setInteger(QStringLiteral("id"), id);
        query.open();
        return query.field(0).asText();
    }
    // Writes the text as UTF-8 into files_ and returns the file's path.
    QString reportFile(const QString& name, const QString& text) const { return writeFile(name, text.toUtf8()); }
    // An unsaved report shown as the AWR report page hands it over.
    std::unique_ptr<SavedReportModel> unsaved(const QString& text,
                                              const QString& name = QStringLiteral("AWR PROD 101-102")) {
        // EXPECT is used rather than ASSERT because ASSERT can only be used in functions returning
        // void.
        auto model = std::make_unique<SavedReportModel>(*repository_, prompts_);
        EXPECT_TRUE(model->showUnsaved(reportFile(QStringLiteral("awr.html"), text),
                                      QString::fromLatin1(SavedReportModel::kPageTitle), name));
        return model;
    }
};

TEST_F(SavedReportModelTest, AnUnsavedReportIsNewAndNamedAsSuggested) {
    SavedReportModel model(*repository_, prompts_);
    const QString file = reportFile(QStringLiteral("findings.html"), kStyledReport);
    // kStatspackPageTitle sets the title; with no id yet the title quotes no name and the
    // description is empty.
    ASSERT_TRUE(model.showUnsaved(file, QString::fromLatin1(SavedReportModel::kStatspackPageTitle),
                                  QStringLiteral("PROD 2024-03-15")));
    EXPECT_EQ(model.id(), -1);
    EXPECT_EQ(model.addedToRepository(), "Not added yet.");
    EXPECT_TRUE(model.description().isEmpty());
    EXPECT_EQ(model.name(), "PROD 2024-03-15");
    EXPECT_EQ(model.title(), "View Saved STATSPACK Report");
    EXPECT_EQ(model.file(), file);
    EXPECT_EQ(model.html(), kStyledReport);

    const QString gone = files_.filePath(QStringLiteral("gone.html"));
    // A missing file returns false with a message naming the path, and the model keeps the file it
    // showed before.
    EXPECT_FALSE(model.showUnsaved(gone, QString::fromLatin1(SavedReportModel::kPageTitle), QStringLiteral("x")));
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Cannot find target report file to display - ") + gone);
    EXPECT_EQ(model.file(), file);
}

TEST_F(SavedReportModelTest, ReportTextsRoundTripThroughTheClob) {
    QString large = QStringLiteral("<html><head><style>td {color: #123456;}</style></head><body><table>");
    // Rows are added until the text reaches 120 KiB, mixing accented and CJK characters, so the
    // round trip covers a long text with multi-byte UTF-8.
    for (int row = 0; large.size() < 120 * 1024; ++row)
        large += QStringLiteral("<tr><td>SQL %1</td><td>Größe \u00e9t\u00e9 \u65e5\u672c</td></tr>\n").arg(row);
    large += QStringLiteral("</table></body></html>");
    for (const QString& text : {kStyledReport, large}) {
        SCOPED_TRACE(text.size());
        // Each text gets its own new model and therefore its own row, which is why two rows remain
        // after the loop.
        auto model = unsaved(text);
        model->setDescription(QStringLiteral("Nightly batch"));
        ASSERT_TRUE(model->save());
        EXPECT_EQ(prompts_.lastText(), "Report has been successfully saved to the repository.");
        EXPECT_EQ(storedClob(model->id()), text);

        SavedReportModel reopened(*repository_, prompts_);
        ASSERT_TRUE(reopened.open(model->id()));
        EXPECT_EQ(reopened.html(), text);
        EXPECT_EQ(reopened.name(), "AWR PROD 101-102");
        EXPECT_EQ(reopened.description(), "Nightly batch");
        EXPECT_EQ(reopened.saved(), model->saved());
        EXPECT_EQ(reopened.title(), "View Saved Report \"AWR PROD 101-102\"");
        // The stored report is shown from the working file, written anew for each report.
        EXPECT_EQ(reopened.file(), workingFilePath(QStringLiteral("saved_rep.html")));
        EXPECT_EQ(QString::fromUtf8(fileBytes(reopened.file())), text);
    }
    EXPECT_EQ(rowCount("orx_saved_reps"), 2);
}

TEST_F(SavedReportModelTest, SavingAgainReplacesTheStoredRowAndRemovalAsks) {
    auto model = unsaved(kStyledReport);
    ASSERT_TRUE(model->save());
    // loadFile replaces the model's text; the second save then replaces the stored row instead of
    // adding one.
    ASSERT_TRUE(model->loadFile(reportFile(QStringLiteral("second.html"), QStringLiteral("<html><body>v2</body></html>"))));
    model->setName(QStringLiteral("renamed"));
    ASSERT_TRUE(model->save());
    EXPECT_EQ(rowCount("orx_saved_reps"), 1);
    EXPECT_EQ(storedClob(model->id()), "<html><body>v2</body></html>");

    prompts_.answer(true);
    ASSERT_TRUE(model->remove());
    EXPECT_EQ(prompts_.lastText(), "Report has been successfully removed from the repository.");
    EXPECT_EQ(rowCount("orx_saved_reps"), 0);
    // Row 1 was the removed report, so open fails with the report's message.
    SavedReportModel missing(*repository_, prompts_);
    EXPECT_FALSE(missing.open(1));
    EXPECT_EQ(prompts_.lastText(), "Unable to find report information.");
}

TEST_F(SavedReportModelTest, LoadingAFileMakesItWhatSavingStoresAndRevertBringsBackTheStoredOne) {
    auto model = unsaved(kStyledReport);
    ASSERT_TRUE(model->save());
    const QString loaded = QStringLiteral("<html><head><style>p{}</style></head><body><p>loaded</p></body></html>");
    ASSERT_TRUE(model->loadFile(reportFile(QStringLiteral("loaded.html"), loaded)));
    EXPECT_EQ(model->html(), loaded);
    // revert rereads the stored row and drops the loaded text.
    ASSERT_TRUE(model->revert());
    EXPECT_EQ(model->html(), kStyledReport);

    // The loaded file is still on disk; loading it again and saving stores its text.
    ASSERT_TRUE(model->loadFile(files_.filePath(QStringLiteral("loaded.html"))));
    ASSERT_TRUE(model->save());
    EXPECT_EQ(storedClob(model->id()), loaded);
}

TEST_F(SavedReportModelTest, ExportWritesTheWholeDocumentWithItsHeadAndStyles) {
    auto model = unsaved(kStyledReport);
    const QString target = files_.filePath(QStringLiteral("export.html"));
    // The target first holds longer text, so the equality below shows that exportTo replaces the
    // file whole.
    reportFile(QStringLiteral("export.html"), QStringLiteral("an older and much longer export that must not survive"));
    model->exportTo(target);
    const QString written = QString::fromUtf8(fileBytes(target));
    EXPECT_EQ(written, kStyledReport);
    EXPECT_TRUE(written.contains(QStringLiteral("<style type=\"text/css\">body.awr")));
    EXPECT_TRUE(written.contains(QStringLiteral("<title>AWR Report</title>")));
}

TEST_F(SavedReportModelTest, WithoutAReportNothingIsSavedOrExported) {
    // A default-constructed model holds no report: save refuses, and exportTo reports an internal
    // error and creates no file.
    SavedReportModel empty(*repository_, prompts_);
    EXPECT_FALSE(empty.hasReport());
    EXPECT_FALSE(empty.save());
    EXPECT_EQ(prompts_.lastText(), "There is no report to save.");
    empty.exportTo(files_.filePath(QStringLiteral("none.html")));
    EXPECT_EQ(prompts_.lastText(), "Internal error. Unable to save.");
    EXPECT_FALSE(QFile::exists(files_.filePath(QStringLiteral("none.html"))));

    // An empty name passes showUnsaved, but save refuses it.
    auto unnamed = unsaved(kStyledReport, QString());
    EXPECT_FALSE(unnamed->save());
    EXPECT_EQ(prompts_.lastText(), "Name field is not specified.");
    EXPECT_EQ(rowCount("orx_saved_reps"), 0);
}

TEST_F(SavedReportModelTest, FilesAreDecodedAsTheirHeadDeclares) {
    // These bytes are Latin-1, as the meta tag declares; readHtmlFile must decode by that
    // declaration to produce the text checked below.
    const QByteArray latin1 = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">"
                              "</head><body>Gr\xf6\xdf" "e</body></html>";
    EXPECT_TRUE(readHtmlFile(latin1).contains(QStringLiteral("Größe")));
    // Without a declaration, the bytes are read as UTF-8.
    EXPECT_EQ(readHtmlFile(QStringLiteral("<p>\u65e5</p>").toUtf8()), QStringLiteral("<p>\u65e5</p>"));
    // Empty input still yields an empty string that is not null.
    EXPECT_FALSE(readHtmlFile(QByteArray()).isNull());
}

}  // namespace
}  // namespace orx::testing
