#include "viewer/analyze_report_window.h"
#include "viewer/main_window.h"

#include "repository/program_folder.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>
#include <QTreeWidget>
#include <QUrl>

namespace orx {

void MainWindow::addAnalyzerAction(QMenu* tools) {
    tools->addAction(QStringLiteral("Analyze STATSPACK Report"), this, [this] {
        QString databaseName;
        for (QTreeWidgetItem* at = tree_->currentItem(); at && databaseName.isEmpty(); at = at->parent())
            if (auto* database = dynamic_cast<RegisteredDatabaseNode*>(TreeObjects::of(at)))
                databaseName = database->database.dbName;
        auto* window = new AnalyzeReportWindow(*prompts_, ProgramFolder::path(), databaseName, {}, this);
        connect(window, &AnalyzeReportWindow::reportReady, this, &MainWindow::showAnalyzedReport);
        window->show();
    });
}

// Until the saved-report page takes the analysed page, it opens in the system's own viewer.
void MainWindow::showAnalyzedReport(const QString& reportFile, const QString& pageTitle, const QString& suggestedName) {
    if (!QFileInfo(reportFile).isFile()) {
        prompts_->message(QStringLiteral("Cannot find target report file to display - ") + reportFile, PromptKind::Error);
        return;
    }
    statusBar()->showMessage(pageTitle + QStringLiteral(": ") + suggestedName);
    QDesktopServices::openUrl(QUrl::fromLocalFile(reportFile));
}

}  // namespace orx
