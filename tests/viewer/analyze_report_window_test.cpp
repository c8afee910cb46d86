/*
 * Tests the "Analyze STATSPACK Report" model and window. proceed's checks on names and files are
 * covered, as is a run of the real Dowser from ORX_SHARE that must replace an older page and
 * recolour it. Fake shell-script Dowsers that write nothing, exit with an error or never end must
 * fail with the standard message. The window must stay open on failure, and Cancel must stop the
 * analyzer with no outcome. Also covered are the static body recolouring and the file browsing.
 * Each fixture test gets its own temporary folder and scripted prompts. reportText builds one
 * STATSPACK text report shared by every test, and kQuick shortens the model's waits.
 */
#include "prompt/scripted_prompts.h"
#include "reports/spreport/statspack_text_report.h"
#include "viewer/analyze_report_window.h"
#include "viewer/models/analyze_report_model.h"

#include "../support/workload_instance.h"

#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orx {
namespace {

// Short enough for tests, long enough for the real analyzer: the waits of the window are the same
// steps, only shorter.
constexpr AnalyzeReportModel::Timing kQuick{300, 100, 15};
// What any outcome must arrive within: the bounded wait and a margin; an endless wait fails here.
constexpr int kOutcomeMs = 20000;

// Gives an empty string when the file cannot be opened, so a missing page shows up as failed
// content checks.
QString fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeFile(const QString& path, const QByteArray& bytes, bool executable = false) {
    QFile file(path);
    // A fatal assertion here returns only from this helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // Owner execute permission lets the fake Dowser script be run directly by its "#!/bin/sh"
    // line.
    if (executable) file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// A STATSPACK text report of a generated 10.2 history, made once: what the real Dowser reads.
const QString& reportText() {
    // A function-local static is initialised once, so the instance is built on first use only; its
    // temporary folder is removed when the lambda returns, but the text is kept.
    static const QString text = [] {
        QTemporaryDir root;
        const std::filesystem::path path = root.path().toStdString();
        testing::createWorkloadInstance(path, {"AN102", "10.2.0.4.0", 4242, 3, 7});
        auto session = testing::openSession(path, QStringLiteral("perfstat/perfstat@AN102"));
        // The 4242 here matches the number passed to createWorkloadInstance above.
        return reports::spreport::StatspackTextReport(*session, 4242, 1, 1, 3).text();
    }();
    return text;
}

class AnalyzeReportTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir_.filePath(QLatin1String(name)); }
    // A program folder of the test's own whose "Dowser" is the shell script given.
    QString fakeFolder(const QByteArray& script) {
        const QString folder = path("fake");
        QDir().mkpath(folder);
        // The script is written where analyzerPath says the model looks for Dowser in that folder,
        // so the model runs it in place of the real one.
        writeFile(AnalyzeReportModel::analyzerPath(folder), "#!/bin/sh\n" + script, true);
        return folder;
    }
    // The folder of the built programs, where the real Dowser is.
    static QString programFolder() { return qEnvironmentVariable("ORX_SHARE"); }

    // Removed with its contents when the test ends, so files do not leak between tests.
    QTemporaryDir dir_;
    ScriptedPrompts prompts_;
};

TEST_F(AnalyzeReportTest, ProceedRefusesMissingNamesAndFilesWithItsMessages) {
    writeFile(path("sp.lst"), "STATSPACK report for\n");
    struct Case {
        QString source;
        QString target;
        bool withAnalyzer;
        const char* message;
    };
    // Each case leaves exactly one input wrong; the single expected prompt shows which check
    // refused it.
    const std::vector<Case> cases{
        {{}, path("out.html"), true, "Please select source STATSPACK report file."},
        {path("sp.lst"), {}, true, "Please specify target HTML report file."},
        {path("none.lst"), path("out.html"), true, "Cannot find source STATSPACK report file."},
        {path("sp.lst"), path("out.html"), false, "Cannot find Dowser executable."},
    };
    for (const Case& c : cases) {
        prompts_.clear();
        // path("empty") is never created, so no Dowser can be found there.
        AnalyzeReportModel model(prompts_, c.withAnalyzer ? programFolder() : path("empty"), kQuick);
        model.setSource(c.source);
        model.setTarget(c.target);
        // A refused proceed must not start a run and must show exactly one message.
        EXPECT_FALSE(model.proceed()) << c.message;
        EXPECT_FALSE(model.isRunning());
        EXPECT_EQ(prompts_.texts(), QStringList{QLatin1String(c.message)});
    }
}

TEST_F(AnalyzeReportTest, RealAnalyzerPageIsRecolouredAndHandedOn) {
    writeFile(path("sp.lst"), reportText().toUtf8());
    // A page left from before; the check on "an older page" below shows it was replaced, not
    // reused.
    writeFile(path("out.html"), "<html><BODY>an older page</BODY></html>\n");
    AnalyzeReportWindow window(prompts_, programFolder(), QStringLiteral("AN102"), kQuick);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    QSignalSpy ready(&window, &AnalyzeReportWindow::reportReady);
    window.sourceEdit()->setText(path("sp.lst"));
    window.targetEdit()->setText(path("out.html"));
    window.proceedButton()->click();
    // Right after the click the run is under way: busy bar shown, Proceed disabled.
    EXPECT_TRUE(window.busyBar()->isVisible());
    EXPECT_FALSE(window.proceedButton()->isEnabled());

    // On a timeout the last prompt is printed to show why the run failed.
    ASSERT_TRUE(ready.wait(kOutcomeMs)) << prompts_.lastText().toStdString();
    EXPECT_TRUE(prompts_.texts().isEmpty()) << prompts_.lastText().toStdString();
    // reportReady carries the page path, the viewer caption and a title starting with the instance
    // name and a space.
    EXPECT_EQ(ready.first().at(0).toString(), path("out.html"));
    EXPECT_EQ(ready.first().at(1).toString(), QStringLiteral("View Saved STATSPACK Report"));
    EXPECT_TRUE(ready.first().at(2).toString().startsWith(QStringLiteral("AN102 ")));
    // The window hides itself once the page is handed on.
    EXPECT_FALSE(window.isVisible());

    const QString page = fileText(path("out.html"));
    EXPECT_FALSE(page.contains(QStringLiteral("an older page")));
    // The first body tag is rewritten exactly, two spaces included.
    EXPECT_TRUE(page.contains(QStringLiteral("\n<BODY  bgcolor=\"#DEEAFE\">\n")));
    EXPECT_TRUE(page.contains(QStringLiteral("Top Events")));
}

TEST_F(AnalyzeReportTest, AnalyzerWithoutAPageEndsInAFailureReport) {
    writeFile(path("sp.lst"), reportText().toUtf8());
    struct Case {
        const char* what;
        QByteArray script;
        QString detail;
    };
    const std::vector<Case> cases{
        {"writes nothing", "exit 0\n", {}},
        {"fails", "echo 'Dowser: no report in there' >&2\nexit 1\n", QStringLiteral("Dowser: no report in there")},
        {"never ends", "sleep 60\n", QStringLiteral("Dowser wrote nothing within")},
    };
    for (const Case& c : cases) {
        prompts_.clear();
        // A page left from an earlier run must not pass for the analyzer's output.
        writeFile(path("out.html"), "<BODY>old</BODY>\n");
        AnalyzeReportModel model(prompts_, fakeFolder(c.script), kQuick);
        QSignalSpy failed(&model, &AnalyzeReportModel::failed);
        QSignalSpy succeeded(&model, &AnalyzeReportModel::succeeded);
        model.setSource(path("sp.lst"));
        model.setTarget(path("out.html"));
        // proceed only starts the script and returns true; the outcome arrives later through
        // failed.
        ASSERT_TRUE(model.proceed()) << c.what;
        ASSERT_TRUE(failed.wait(kOutcomeMs)) << c.what;
        const QString message = failed.first().at(0).toString();
        EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot find target report file to display - ") + path("out.html")))
            << message.toStdString();
        // For "writes nothing" the detail is empty, so only the common prefix is checked; "never
        // ends" must reach the bounded wait of kQuick.
        EXPECT_TRUE(message.contains(c.detail)) << c.what << ": " << message.toStdString();
        EXPECT_TRUE(succeeded.isEmpty()) << c.what;
        EXPECT_FALSE(model.isRunning()) << c.what;
    }
}

TEST_F(AnalyzeReportTest, WindowReportsAFailureAndStaysOpen) {
    writeFile(path("sp.lst"), reportText().toUtf8());
    AnalyzeReportWindow window(prompts_, fakeFolder("exit 0\n"), QStringLiteral("AN102"), kQuick);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    QSignalSpy ready(&window, &AnalyzeReportWindow::reportReady);
    QSignalSpy failed(&window.analysis(), &AnalyzeReportModel::failed);
    window.sourceEdit()->setText(path("sp.lst"));
    window.targetEdit()->setText(path("out.html"));
    window.proceedButton()->click();
    ASSERT_TRUE(failed.wait(kOutcomeMs));
    EXPECT_TRUE(prompts_.lastText().startsWith(QStringLiteral("Cannot find target report file to display - ")));
    EXPECT_TRUE(ready.isEmpty());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.proceedButton()->isEnabled());
}

TEST_F(AnalyzeReportTest, CancelStopsTheAnalyzerWithoutAnOutcome) {
    writeFile(path("sp.lst"), reportText().toUtf8());
    AnalyzeReportWindow window(prompts_, fakeFolder("sleep 60\n"), QStringLiteral("AN102"), kQuick);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    QSignalSpy failed(&window.analysis(), &AnalyzeReportModel::failed);
    window.sourceEdit()->setText(path("sp.lst"));
    window.targetEdit()->setText(path("out.html"));
    window.proceedButton()->click();
    ASSERT_TRUE(window.analysis().isRunning());
    // Cancel stops the run at once: isRunning is false right after the click.
    window.cancelButton()->click();
    EXPECT_FALSE(window.analysis().isRunning());
    EXPECT_TRUE(window.proceedButton()->isEnabled());
    // A failed signal within 2.5 seconds would mean the stopped run still reported an outcome.
    EXPECT_FALSE(failed.wait(2500));
    EXPECT_TRUE(prompts_.texts().isEmpty());
}

// Only the line holding the first body tag, matched in any case, is rewritten, and every bare body
// tag on that line changes. In case 2 both tags share one line, so both change; in case 1 the
// later "<BODY>" line stays. A body tag with attributes, as in case 3, is left alone.
TEST(AnalyzeReportRecolour, OnlyTheFirstBodyLineChangesWhateverItsCase) {
    struct Case {
        QString html;
        QString expected;
    };
    const QString coloured = QStringLiteral("<BODY  bgcolor=\"#DEEAFE\">");
    const std::vector<Case> cases{
        {"<html>\n<body>\n<p>x</p>\n<BODY>\n", "<html>\n" + coloured + "\n<p>x</p>\n<BODY>\n"},
        {"<Body><i>a</i><BODY>", coloured + "<i>a</i>" + coloured},
        {"<html><body class=\"x\">\n</html>", "<html><body class=\"x\">\n</html>"},
        {"no page at all", "no page at all"},
    };
    for (const Case& c : cases) EXPECT_EQ(AnalyzeReportModel::recoloured(c.html), c.expected) << c.html.toStdString();
}

TEST_F(AnalyzeReportTest, BrowseTakesThePickedFilesAndNamesTheTargetHtml) {
    AnalyzeReportModel model(prompts_, programFolder(), kQuick);
    // Picked files are queued in order: the first answers browseSource, the second browseTarget.
    prompts_.pickFile(path("picked.lst"));
    prompts_.pickFile(path("findings"));
    model.browseSource();
    model.browseTarget();
    EXPECT_EQ(model.source(), path("picked.lst"));
    // A target picked without an extension gets ".html" appended: "findings" becomes
    // "findings.html".
    EXPECT_EQ(model.target(), path("findings.html"));
    // An empty pick stands for a cancelled dialog and leaves the earlier source as it was.
    prompts_.pickFile(QString());  // the dialog cancelled
    model.browseSource();
    EXPECT_EQ(model.source(), path("picked.lst"));
    // The scripted prompts record each dialog's title, so all three browses appear, the cancelled
    // one included.
    EXPECT_EQ(prompts_.texts(), (QStringList{"Select source STATSPACK report", "Save HTML report",
                                             "Select source STATSPACK report"}));
}

}  // namespace
}  // namespace orx
