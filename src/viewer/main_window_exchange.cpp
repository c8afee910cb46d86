/*
 * Adds the XML import and export of report definitions to two menus, one for Orrery (STATSPACK)
 * reports and one for AWR reports. Both menus get the same four items. The checkable "Remove
 * Existing Reports" action is kept for each kind and read when an import starts. Every operation
 * works on the repository of the current tree item and does nothing when there is none. After an
 * import, the report configuration, the open report pages and every alerting branch are rebuilt
 * from the repository.
 */
#include "prompt/prompt_service.h"
#include "reports/exchange/report_exchange_reader.h"
#include "reports/exchange/report_exchange_writer.h"
#include "repository/program_folder.h"
#include "viewer/busy_cursor.h"
#include "viewer/connected_repository.h"
#include "viewer/export_selection_dialog.h"
#include "viewer/install_window.h"
#include "viewer/main_window.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

namespace orx {

void MainWindow::addExchangeActions(QMenu* setup, QMenu* awr) {
    // With false, the loop fills the setup menu as "Orrery"; with true, it fills the AWR menu as
    // "AWR".
    for (const bool isAwr : {false, true}) {
        QMenu* menu = isAwr ? awr : setup;
        const QString kind = isAwr ? QStringLiteral("AWR") : QStringLiteral("Orrery");
        menu->addSeparator();
        menu->addAction(QStringLiteral("Import %1 Reports From XML File").arg(kind), this,
                        [this, isAwr] { importReports(isAwr); });
        QAction* remove = menu->addAction(isAwr ? QStringLiteral("Remove Existing Reports")
                                                : QStringLiteral("Remove Existing Reports?"));
        remove->setCheckable(true);
        (isAwr ? removeExistingAwrReports_ : removeExistingStatspackReports_) = remove;
        // The by-version export uses the same handler for both kinds and gets no awr flag.
        menu->addAction(QStringLiteral("Export %1 Reports By Version To XML File").arg(kind), this,
                        &MainWindow::exportReportsByVersion);
        menu->addAction(QStringLiteral("Export Particular %1 Reports To XML File").arg(kind), this,
                        [this, isAwr] { exportChosenReports(isAwr); });
    }
}

void MainWindow::exportReportsByVersion() {
    ConnectedRepository* repository = repositoryOf(tree_->currentItem());
    if (!repository) return;
    // The install window runs modally in Export mode on the repository session and routes its
    // errors to reportError.
    InstallWindow window(
        InstallMode::Export, &repository->session(), ProgramFolder::filePath(QStringLiteral("SQL")), *prompts_,
        [this](const QString& message) { reportError(message); }, this);
    window.exec();
}

void MainWindow::exportChosenReports(bool awr) {
    ConnectedRepository* repository = repositoryOf(tree_->currentItem());
    if (!repository) return;
    guard([this, repository, awr] {
        db::DbSession& session = repository->session();
        // The dialog is modal inside the guarded lambda, so the session captured by reference
        // stays in scope while the export callback runs.
        ExportSelectionDialog dialog(
            session, awr ? reports::ExportSelectionMode::Awr : reports::ExportSelectionMode::Statspack, *prompts_,
            [this, &session, awr](const reports::SelectionExport& chosen) {
                BusyCursor busy;
                reports::ReportExchangeWriter(session, *prompts_)
                    .exportReports(chosen.fileName, chosen.ids, awr, chosen.withProperties);
            },
            this);
        dialog.exec();
    });
}

void MainWindow::importReports(bool awr) {
    // The current item is remembered so that it can be reselected after the import rebuilds the
    // tree.
    QTreeWidgetItem* page = tree_->currentItem();
    ConnectedRepository* repository = repositoryOf(page);
    if (!repository) return;
    const QString kind = awr ? QStringLiteral("AWR") : QStringLiteral("Orrery");
    const QAction* removeOption = awr ? removeExistingAwrReports_ : removeExistingStatspackReports_;
    // A missing action counts as unchecked, so nothing is removed.
    const bool removeExisting = removeOption && removeOption->isChecked();
    // Confirmation is asked only when existing reports will be removed; declining it cancels the
    // whole import.
    if (removeExisting &&
        !prompts_->confirm(QStringLiteral("Are you sure to load %1 reports from XML file? Note that all existing "
                                          "reports with the matching STATSPACK version will be removed.(Corresponding "
                                          "statistic properties, baselines, and schedules will be also removed.)")
                               .arg(kind)))
        return;
    const QString file = prompts_->openFileName(QStringLiteral("Open XML File"), QStringLiteral("XML Files (*.xml)"));
    // An empty file name means the file dialog was cancelled.
    if (file.isEmpty()) return;
    guard([&] {
        {
            BusyCursor busy;
            reports::ReportExchangeReader(repository->session()).import(file, awr, removeExisting);
        }
        prompts_->message(kind + QStringLiteral(" reports have been successfully imported to the repository."));
        // Refreshes the configuration, notifies report pages of the matching kind, and refills
        // every alerting branch. The refill is needed because removing reports can also remove
        // baselines and schedules.
        fillReportConfiguration(*repository, awr);
        emit reportsChanged(awr);
        refillEveryAlertingBranch();
    });
    // The rebuilt lists take the selection; the page the import started from comes back.
    tree_->setCurrentItem(page);
    openNode(page);
}

}  // namespace orx
