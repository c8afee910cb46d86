/*
 * Drives the saved-item pages through the main window. Items stored through the models are listed
 * by name under the repository's Saved Charts and Saved Reports nodes, and opening a node shows
 * the matching page. The page commands save, revert, load, export, print and remove, and keep the
 * tree in step. Each fixture test points XDG_CACHE_HOME at a temporary folder for working files,
 * and scripted prompts answer confirmations and file choices. The last test checks that the chart
 * panels hand over a picture to save only when a point has a value.
 */
#include "viewer/charts/chart_panels.h"
#include "viewer/saved_chart_page.h"
#include "viewer/saved_report_page.h"

#include "main_window_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextBrowser>

namespace orx::testing {
namespace {

// The print dialog answered with a PDF file, so that what is printed can be read back.
class PdfPrinterPrompts : public ScriptedPrompts {
public:
    // Keeps the PDF path that every print is sent to.
    explicit PdfPrinterPrompts(QString pdf) : pdf_(std::move(pdf)) {}
    // Sends output to the PDF file and reports the dialog as accepted, so printing runs without a
    // real dialog.
    bool choosePrinter(QPrinter& printer) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf_);
        return true;
    }

private:
    QString pdf_;
};

// The filled colour tells the stored pictures apart.
QImage picture(const QColor& colour) {
    QImage image(240, 160, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).fillRect(20, 20, 100, 60, colour);
    return image;
}

// An unopenable file gives an empty array.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SavedPagesTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(cache_.isValid());
        // Working files are pointed at cache_ before anything else runs in the test.
        qputenv("XDG_CACHE_HOME", cache_.path().toUtf8());
        settings_.setValue("showInstallWin", false);
        // Not empty, so that connecting does not offer to register a database.
        registerDatabases(*installedRepository(), {{77, 1, "TEST"}});
    }
    void TearDown() override {
        // The window's own teardown still sees XDG_CACHE_HOME pointing at cache_; the variable is
        // unset only afterwards.
        MainWindowFixture::TearDown();
        qunsetenv("XDG_CACHE_HOME");
    }
    // The repository node is the tree's second top-level item.
    QTreeWidgetItem* repositoryNode() const { return window_->tree()->topLevelItem(1); }
    // Searches only the repository node's direct children by first-column text, and returns
    // nullptr when none matches.
    QTreeWidgetItem* child(const QString& text) const {
        QTreeWidgetItem* repository = repositoryNode();
        for (int i = 0; i < repository->childCount(); ++i)
            if (repository->child(i)->text(0) == text) return repository->child(i);
        return nullptr;
    }
    void connectWindow() {
        ASSERT_TRUE(window().connectRepository({"orx", "orxpw", "REPO"}));
        // Dropping the messages raised while connecting means lastText later shows only what the
        // test itself causes.
        prompts_.clear();
    }
    // The QFile closes when it goes out of scope at return, so the content is on disk before the
    // path is used.
    QString writeReport(const QString& name, const QString& text) const {
        QFile file(files_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return file.fileName();
    }

    QTemporaryDir cache_;
    QTemporaryDir files_;
};

TEST_F(SavedPagesTest, StoredItemsAreListedByNameUnderTheirNodes) {
    {
        // Items are stored through a separate session before the window connects, so the tree has
        // to read them from the tables.
        const auto repository = installedRepository();
        SavedChartModel chart(*repository, prompts_);
        chart.showNew(picture(Qt::red), QStringLiteral("PROD CPU"));
        ASSERT_TRUE(chart.save());
        SavedReportModel report(*repository, prompts_);
        ASSERT_TRUE(report.showUnsaved(writeReport(QStringLiteral("a.html"), QStringLiteral("<p>a</p>")),
                                       QStringLiteral("View Saved Report"), QStringLiteral("AWR 1-2")));
        ASSERT_TRUE(report.save());
        // showUnsaved on the already saved model makes it new again, so this save inserts a second
        // row instead of updating the first.
        report.showUnsaved(writeReport(QStringLiteral("b.html"), QStringLiteral("<p>b</p>")),
                           QStringLiteral("View Saved Report"), QStringLiteral("AWR 2-3"));
        ASSERT_TRUE(report.save());
    }
    connectWindow();
    ASSERT_NE(child(QStringLiteral("Saved Charts")), nullptr);
    // The HTML view is part of the program, so "Saved Reports" is always there.
    ASSERT_NE(child(QStringLiteral("Saved Reports")), nullptr);
    EXPECT_EQ(childTexts(child(QStringLiteral("Saved Charts"))), QStringList({"PROD CPU"}));
    // The list is sorted by name, so child(1) below is "AWR 2-3".
    EXPECT_EQ(childTexts(child(QStringLiteral("Saved Reports"))), QStringList({"AWR 1-2", "AWR 2-3"}));

    window().openNode(child(QStringLiteral("Saved Reports"))->child(1));
    EXPECT_EQ(window().currentPage(), PageKind::SavedReports);
    EXPECT_EQ(window().pageTitle(), "View Saved Report \"AWR 2-3\"");
    EXPECT_TRUE(window().savedReportPage()->browser()->toPlainText().contains("b"));

    window().openNode(child(QStringLiteral("Saved Charts"))->child(0));
    SavedChartPage* page = window().savedChartPage();
    EXPECT_EQ(window().pageTitle(), "View Saved Chart \"PROD CPU\"");
    EXPECT_EQ(page->nameEdit()->text(), "PROD CPU");
    // The chart page shows the stored picture with fitPicture checked.
    EXPECT_TRUE(page->fitPicture()->isChecked());
    EXPECT_EQ(page->picture()->pixmap().toImage().convertToFormat(QImage::Format_RGB32), picture(Qt::red));

    // A row removed behind the viewer's back: a message, the previous page and the list as it is.
    const auto other = installedRepository();
    // The delete is committed from another session, so the row is gone when the window opens its
    // node.
    execute(*other, QStringLiteral("delete from orx_saved_reps where id = 1"));
    other->commit();
    window().openNode(child(QStringLiteral("Saved Reports"))->child(0));
    EXPECT_EQ(prompts_.lastText(), "Unable to find report information.");
    EXPECT_EQ(window().pageTitle(), "View Saved Chart \"PROD CPU\"");
    // The chart page stays shown, and the report list is rebuilt without the missing row.
    EXPECT_EQ(childTexts(child(QStringLiteral("Saved Reports"))), QStringList({"AWR 2-3"}));
}

TEST_F(SavedPagesTest, ANewChartIsSavedOnceThenUpdatedAndRemovedWithTheTree) {
    connectWindow();
    // showNewChart opens the page for an unsaved chart, so Remove is disabled until a row exists.
    window().showNewChart(repositoryNode(), picture(Qt::blue), QStringLiteral("PROD 2024-03-15 10:00:00"));
    SavedChartPage* page = window().savedChartPage();
    EXPECT_EQ(window().currentPage(), PageKind::SavedCharts);
    EXPECT_EQ(window().pageTitle(), "View Saved Chart");
    EXPECT_EQ(page->addedEdit()->text(), "Not added yet.");
    EXPECT_TRUE(page->addedEdit()->isReadOnly());
    EXPECT_FALSE(page->command(QStringLiteral("Remove From Repository"))->isEnabled());

    page->descriptionEdit()->setPlainText(QStringLiteral("blue"));
    // The first save inserts the row, adds its node and selects it, and the added field then shows
    // the saving time.
    page->command(QStringLiteral("Save Changes To Repository"))->trigger();
    EXPECT_EQ(prompts_.lastText(), "Chart has been successfully saved to the repository.");
    QTreeWidgetItem* list = child(QStringLiteral("Saved Charts"));
    EXPECT_EQ(childTexts(list), QStringList({"PROD 2024-03-15 10:00:00"}));
    EXPECT_EQ(window().tree()->currentItem(), list->child(0));
    EXPECT_NE(page->addedEdit()->text(), "Not added yet.");

    page->nameEdit()->setText(QStringLiteral("Blue chart"));
    // setText does not emit textEdited, which only user edits raise, so the test emits it for the
    // page to take the new name.
    emit page->nameEdit()->textEdited(page->nameEdit()->text());
    page->command(QStringLiteral("Save Changes To Repository"))->trigger();
    EXPECT_EQ(childTexts(list), QStringList({"Blue chart"}));
    EXPECT_EQ(window().pageTitle(), "View Saved Chart \"Blue chart\"");
    // A fresh session counts one row, so the rename updated the existing row.
    EXPECT_EQ(count(*installedRepository(), QStringLiteral("select count(*) from orx_saved_charts")), 1);

    page->nameEdit()->clear();
    emit page->nameEdit()->textEdited(QString());
    // An empty name is refused; Revert then reloads the stored row and restores the name.
    page->command(QStringLiteral("Save Changes To Repository"))->trigger();
    EXPECT_EQ(prompts_.lastText(), "Name field is not specified.");
    page->command(QStringLiteral("Revert Changes"))->trigger();
    EXPECT_EQ(page->nameEdit()->text(), "Blue chart");

    prompts_.answer(true);
    // With the confirmation answered yes, removal deletes the node, selects the list node and
    // leaves the chart page.
    page->command(QStringLiteral("Remove From Repository"))->trigger();
    EXPECT_EQ(prompts_.lastText(), "Chart has been successfully removed from the repository.");
    EXPECT_EQ(list->childCount(), 0);
    EXPECT_EQ(window().tree()->currentItem(), list);
    EXPECT_NE(window().currentPage(), PageKind::SavedCharts);
}

TEST_F(SavedPagesTest, AnUnsavedReportOpensOnTheReportPageAndLoadThenSaveStoresTheLoadedFile) {
    connectWindow();
    const QString missing = files_.filePath(QStringLiteral("missing.html"));
    EXPECT_FALSE(window().showUnsavedReport(missing, QStringLiteral("View Saved Report"), QStringLiteral("x")));
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Cannot find target report file to display - ") + missing);

    const QString first = writeReport(QStringLiteral("analysis.html"), QStringLiteral("<html><body><h1>Findings</h1></body></html>"));
    // The passed title becomes the page title, and the name and empty description come from
    // showUnsaved.
    ASSERT_TRUE(window().showUnsavedReport(first, QStringLiteral("View Saved STATSPACK Report"), QStringLiteral("PROD 5-6")));
    SavedReportPage* page = window().savedReportPage();
    EXPECT_EQ(window().currentPage(), PageKind::SavedReports);
    EXPECT_EQ(window().pageTitle(), "View Saved STATSPACK Report");
    EXPECT_EQ(page->nameEdit()->text(), "PROD 5-6");
    EXPECT_EQ(page->addedEdit()->text(), "Not added yet.");
    EXPECT_TRUE(page->descriptionEdit()->toPlainText().isEmpty());
    EXPECT_TRUE(page->browser()->toPlainText().contains("Findings"));

    const QString loadedText = QStringLiteral("<html><head><style>h2 {color: red}</style></head><body><h2>Loaded ünïcode</h2></body></html>");
    // pickFile scripts the answer to the next file dialog.
    prompts_.pickFile(writeReport(QStringLiteral("loaded.html"), loadedText));
    page->command(QStringLiteral("Load Report From HTML File"))->trigger();
    EXPECT_TRUE(page->browser()->toPlainText().contains(QStringLiteral("Loaded ünïcode")));
    // Saving after the load stores the loaded text rather than the first file; the title gains the
    // quoted name and the list gains the node.
    page->command(QStringLiteral("Save Changes To Repository"))->trigger();
    EXPECT_EQ(prompts_.lastText(), "Report has been successfully saved to the repository.");
    const auto repository = installedRepository();
    db::DbQuery stored(*repository);
    stored.setSql(QStringLiteral("select name, report from orx_saved_reps"));
    stored.open();
    EXPECT_EQ(stored.field(QStringLiteral("report")).asText(), loadedText);
    EXPECT_EQ(childTexts(child(QStringLiteral("Saved Reports"))), QStringList({"PROD 5-6"}));
    EXPECT_EQ(window().pageTitle(), "View Saved STATSPACK Report \"PROD 5-6\"");

    const QString exported = files_.filePath(QStringLiteral("exported.html"));
    prompts_.pickFile(exported);
    // Export writes the page's current text whole, as UTF-8.
    page->command(QStringLiteral("Save Report To HTML File"))->trigger();
    EXPECT_EQ(QString::fromUtf8(fileBytes(exported)), loadedText);
}

TEST_F(SavedPagesTest, ChartsAndReportsPrintThroughThePrintDialog) {
    const auto repository = installedRepository();
    const QString pdf = files_.filePath(QStringLiteral("printed.pdf"));
    PdfPrinterPrompts prompts(pdf);
    // The guard handed to the pages just runs each action.
    const auto guard = [](const std::function<void()>& action) { action(); };

    SavedChartPage chartPage(prompts, guard);
    auto chart = std::make_unique<SavedChartModel>(*repository, prompts);
    chart->showNew(picture(Qt::green), QStringLiteral("green"));
    chartPage.showChart(std::move(chart));
    chartPage.command(QStringLiteral("Print Chart Picture"))->trigger();
    EXPECT_TRUE(fileBytes(pdf).startsWith("%PDF"));
    EXPECT_EQ(prompts.lastText(), "Chart has been successfully printed.");

    // Removing the chart's PDF means the following checks see only what printing the report
    // writes.
    QFile::remove(pdf);
    SavedReportPage reportPage(prompts, guard);
    // A model without a report makes Print Report refuse with a message and write no file.
    reportPage.showReport(std::make_unique<SavedReportModel>(*repository, prompts));
    reportPage.command(QStringLiteral("Print Report"))->trigger();
    EXPECT_EQ(prompts.lastText(), "Internal error. Unable to print.");
    EXPECT_FALSE(QFile::exists(pdf));
    auto report = std::make_unique<SavedReportModel>(*repository, prompts);
    ASSERT_TRUE(report->showUnsaved(writeReport(QStringLiteral("p.html"), QStringLiteral("<h1>Top events</h1>")),
                                    QStringLiteral("View Saved Report"), QStringLiteral("p")));
    reportPage.showReport(std::move(report));
    reportPage.command(QStringLiteral("Print Report"))->trigger();
    EXPECT_TRUE(fileBytes(pdf).startsWith("%PDF"));
}

TEST_F(SavedPagesTest, SaveChartToRepositoryRefusesAnEmptyChartAndOtherwiseHandsOverItsPicture) {
    ChartPanels panels(prompts_);
    // The size gives the rendered picture a width that can be checked at the end.
    panels.resize(600, 400);
    std::vector<QImage> handed;
    QObject::connect(&panels, &ChartPanels::saveToRepositoryRequested, [&](const QImage& image) { handed.push_back(image); });
    charts::ChartDocument document;
    charts::ChartSeries series;
    series.name = QStringLiteral("SerChart1");
    series.title = QStringLiteral("user calls");
    document.series.push_back(series);
    // A series without points gets the no-data message and hands over no picture.
    panels.setDocument(QStringLiteral("Chart1"), document);
    panels.action(QStringLiteral("Save Chart To Repository"))->trigger();
    EXPECT_EQ(prompts_.lastText(), "The chart contains no data.");
    EXPECT_TRUE(handed.empty());

    document.series.front().points = {{QStringLiteral("1"), std::nullopt, std::nullopt}};
    panels.setDocument(QStringLiteral("Chart1"), document);
    panels.action(QStringLiteral("Save Chart To Repository"))->trigger();
    EXPECT_TRUE(handed.empty());  // a point without a value is no data either

    // Two points with values count as data: exactly one non-null picture arrives through the
    // signal.
    document.series.front().points = {{QStringLiteral("1"), 10.0, std::nullopt}, {QStringLiteral("2"), 30.0, std::nullopt}};
    panels.setDocument(QStringLiteral("Chart1"), document);
    panels.action(QStringLiteral("Save Chart To Repository"))->trigger();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_FALSE(handed.front().isNull());
    EXPECT_GT(handed.front().width(), 100);
}

}  // namespace
}  // namespace orx::testing
