/*
 * Adds the Tools action that opens the STATSPACK report analyzer. The analyzer is preset with the
 * database name of the nearest registered database at or above the current tree item, and the
 * reports it produces are handed to the unsaved-report viewer.
 */
#include "viewer/analyze_report_window.h"
#include "viewer/main_window.h"

#include "repository/program_folder.h"

#include <QMenu>
#include <QTreeWidget>

namespace orx {

void MainWindow::addAnalyzerAction(QMenu* tools) {
    tools->addAction(QStringLiteral("Analyze STATSPACK Report"), this, [this] {
        QString databaseName;
        // The walk stops at the first registered database with a non-empty name; when none is
        // found, the window opens with an empty name.
        for (QTreeWidgetItem* at = tree_->currentItem(); at && databaseName.isEmpty(); at = at->parent())
            if (auto* database = dynamic_cast<RegisteredDatabaseNode*>(TreeObjects::of(at)))
                databaseName = database->database.dbName;
        auto* window = new AnalyzeReportWindow(*prompts_, ProgramFolder::path(), databaseName, {}, this);
        connect(window, &AnalyzeReportWindow::reportReady, this,
                [this](const QString& file, const QString& title, const QString& name) { showUnsavedReport(file, title, name); });
        window->show();
    });
}

}  // namespace orx
