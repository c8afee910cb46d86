/*
 * Builds the export page's state. The constructor keeps the open STATSPACK repositories of the
 * selected one's release, puts the selected one first and chooses index 0 as source. chooseSource
 * reloads the snapshot list from the chosen session, or empties it with null. proceed checks
 * database, snapshots and file name in that order, asks for confirmation and returns a Plan with
 * the source session and the export request. runEnded reloads the snapshots after a run that
 * removed source data.
 */
#include "viewer/models/export_page_model.h"

#include "prompt/prompt_service.h"

namespace orx {

ExportPageModel::ExportPageModel(PromptService& prompts, const std::vector<StatspackRepositoryChoice>& open,
                                 db::DbSession& selected)
    : prompts_(prompts), repositories_(selectedFirst(repositoriesOfSameVersion(open, selected), selected)) {
    chooseSource(0);
}

void ExportPageModel::chooseSource(std::optional<int> index) {
    source_ = validChoice(index, repositories_);
    // An index outside repositories_ leaves no source, and load then receives null.
    snapshots_.load(source_ ? repositories_[static_cast<size_t>(*source_)].session : nullptr);
}

bool ExportPageModel::browse() {
    const QString chosen =
        prompts_.saveFileName(QStringLiteral("Save To XML File"), QStringLiteral("XML Files (*.xml);;All Files (*.*)"));
    if (chosen.isEmpty()) return false;
    fileName = chosen;
    return true;
}

std::optional<ExportPageModel::Plan> ExportPageModel::proceed() {
    const auto refuse = [this](const char* text) {
        prompts_.message(QString::fromLatin1(text));
        return std::nullopt;
    };
    const reports::DatabaseEntry* database = snapshots_.chosenDatabase();
    if (!database) return refuse("Source database is not selected.");
    if (snapshots_.selectedRows().empty()) return refuse("Please, select snapshots to export.");
    if (fileName.trimmed().isEmpty()) return refuse("Please, select export file name.");
    if (!prompts_.confirm(QStringLiteral("Are you sure to proceed to export operation?"))) return std::nullopt;
    Plan plan{repositories_[static_cast<size_t>(*source_)].session, {}};
    plan.request.dbid = database->dbid;
    plan.request.instanceNumber = database->instanceNumber;
    plan.request.snapshots = snapshots_.selectedSnapshotIds();
    plan.request.fileName = fileName.trimmed();
    plan.request.removeSource = removeSource;
    return plan;
}

void ExportPageModel::runEnded(const Plan& plan) {
    // Comparing session pointers reloads only when the page still shows the repository the export
    // removed rows from.
    if (plan.request.removeSource && source_ && repositories_[static_cast<size_t>(*source_)].session == plan.source)
        snapshots_.reloadSnapshots();
}

}  // namespace orx
