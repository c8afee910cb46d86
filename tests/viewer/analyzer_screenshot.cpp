// Not a test: pictures of "Analyze STATSPACK Report" for people to look at.
//   analyzer_screenshot OUT_FOLDER
// makes a 10.2 history, writes its STATSPACK text report, shows the window filled in
// (OUT_FOLDER/analyzer-window.png), proceeds with the real Dowser from $ORX_SHARE and shows the
// recoloured page it wrote (OUT_FOLDER/analyzer-result.png).

#include "prompt/scripted_prompts.h"
#include "reports/spreport/statspack_text_report.h"
#include "viewer/analyze_report_window.h"

#include "../support/workload_instance.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <iostream>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // A wrong argument count exits with 2 before any workload or window is built.
    if (argc != 2) {
        std::cerr << "usage: analyzer_screenshot OUT_FOLDER\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir work;
    const std::filesystem::path root = work.path().toStdString();
    // The 1020 here is the id passed to the report below, and the file name carries the 2 and 5
    // given as the report's last two arguments.
    orx::testing::createWorkloadInstance(root, {"DB102", "10.2.0.4.0", 1020, 5, 7});
    auto session = orx::testing::openSession(root, QStringLiteral("perfstat/perfstat@DB102"));
    const QString source = work.filePath(QStringLiteral("sp_2_5.lst"));
    const QString target = work.filePath(QStringLiteral("report.html"));
    {
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly)) return 1;
        file.write(orx::reports::spreport::StatspackTextReport(*session, 1020, 1, 2, 5).text().toUtf8());
    }

    orx::ScriptedPrompts prompts;
    orx::AnalyzeReportWindow window(prompts, qEnvironmentVariable("ORX_SHARE"), QStringLiteral("DB102"));
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.sourceEdit()->setText(source);
    window.targetEdit()->setText(target);
    window.show();
    // A 500 ms local event loop lets the window lay out and paint before it is grabbed.
    QEventLoop settle;
    QTimer::singleShot(500, &settle, &QEventLoop::quit);
    settle.exec();
    window.grab().save(out.filePath(QStringLiteral("analyzer-window.png")));

    QEventLoop analysed;
    QString page;
    // Either outcome ends the wait: success records the page and quits, failure quits with the
    // page still empty. There is no timeout of its own here.
    QObject::connect(&window, &orx::AnalyzeReportWindow::reportReady, &analysed,
                     [&](const QString& file) { page = file; analysed.quit(); });
    QObject::connect(&window.analysis(), &orx::AnalyzeReportModel::failed, &analysed, &QEventLoop::quit);
    window.proceedButton()->click();
    analysed.exec();
    // An empty page means the analyzer failed; its message is the last prompt shown.
    if (page.isEmpty()) {
        std::cerr << prompts.lastText().toStdString() << '\n';
        return 1;
    }
    QTextBrowser browser;
    browser.resize(1000, 860);
    browser.setSource(QUrl::fromLocalFile(page));
    browser.show();
    // The same settle loop is reused so the browser renders the page before the grab.
    QTimer::singleShot(500, &settle, &QEventLoop::quit);
    settle.exec();
    browser.grab().save(out.filePath(QStringLiteral("analyzer-result.png")));
    return 0;
}
