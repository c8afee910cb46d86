// "Analyze STATSPACK Report" in the Tools menu of a STATSPACK database's report page.
#include "viewer/analyze_report_window.h"

#include "main_window_fixture.h"
#include "../support/workload_instance.h"

#include <QDir>
#include <QFile>

namespace orx::testing {
namespace {

class MainWindowAnalyzerTest : public MainWindowFixture {
protected:
    // Builds an instance SPA with one hour of workload, registers it as a STATSPACK database
    // through the registry model, then clears the registration prompts so lastText checks see only
    // this test's prompts.
    void SetUp() override {
        MainWindowFixture::SetUp();
        createWorkloadInstance(root(), {.name = "SPA", .version = "10.2.0.4.0", .dbid = 5001, .hours = 1});
        const auto repository = installedRepository();
        DbRegistryModel registry(*repository, driver_, CredentialCipher::installation(), prompts_);
        registry.newDatabase();
        registry.form.kind = DatabaseKind::Statspack;
        registry.form.statspackPassword = QStringLiteral("perfstat");
        registry.form.connStr = QStringLiteral("SPA");
        ASSERT_TRUE(registry.apply());
        prompts_.clear();
        // Both options are written before window() first builds the main window, so connecting
        // shows no install window and no overview.
        settings_.setValue("showInstallWin", false);
        settings_.setValue("SkipOverview", true);
        ASSERT_TRUE(window().connectRepository({"orx", "orxpw", "REPO"}));
        window().show();
    }
};

TEST_F(MainWindowAnalyzerTest, OpensTheWindowForTheDatabaseAndReportsAMissingPage) {
    // Top-level item 1 is the connected repository; its first child is the SPA database.
    QTreeWidgetItem* repository = window().tree()->topLevelItem(1);
    ASSERT_GT(repository->childCount(), 0);
    QTreeWidgetItem* database = repository->child(0);
    // Opening the database connects it and adds its child nodes; opening the first child puts the
    // window on the report page that offers the Tools command.
    window().openNode(database);
    ASSERT_GT(database->childCount(), 0);
    window().tree()->setCurrentItem(database->child(0));
    window().openNode(database->child(0));
    ASSERT_EQ(window().currentPage(), PageKind::ReportPage);

    trigger(QStringLiteral("Analyze STATSPACK Report"));
    // The analyzer is a child of the main window, so findChild finds it.
    auto* analyzer = window().findChild<AnalyzeReportWindow*>();
    ASSERT_NE(analyzer, nullptr);
    EXPECT_TRUE(analyzer->isVisible());
    EXPECT_EQ(analyzer->windowTitle(), QStringLiteral("Analyze STATSPACK Report"));

    // The page handed back is shown only when it is there.
    const QString missing = QDir(QString::fromStdString(root().string())).filePath(QStringLiteral("gone.html"));
    // Handing back a path that does not exist only prompts with that path and leaves the page as
    // it was.
    emit analyzer->reportReady(missing, QStringLiteral("View Saved STATSPACK Report"), QStringLiteral("SPA now"));
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Cannot find target report file to display - ") + missing);

    const QString page = QDir(QString::fromStdString(root().string())).filePath(QStringLiteral("page.html"));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<HTML><BODY bgcolor=\"#DEEAFE\">findings</BODY></HTML>");
    file.close();
    // An existing page is shown on the saved reports page, titled with the caption passed in.
    emit analyzer->reportReady(page, QStringLiteral("View Saved STATSPACK Report"), QStringLiteral("SPA now"));
    EXPECT_EQ(window().currentPage(), PageKind::SavedReports);
    EXPECT_TRUE(window().pageTitle().startsWith(QStringLiteral("View Saved STATSPACK Report"))) << window().pageTitle().toStdString();
}

}  // namespace
}  // namespace orx::testing
