/*
 * Backs the copy page. open() keeps only the repositories of the selected session's release,
 * refuses unless at least two remain, and makes the selected session the source. Choosing a source
 * reloads the snapshot list from that source's session. proceed() runs the checks in order and
 * packs the session pointers and the copy options into a Plan. runEnded() reloads the snapshots
 * when that run removed rows from the current source.
 */
#include "viewer/models/copy_page_model.h"

#include "prompt/prompt_service.h"

#include <algorithm>

namespace orx {

std::unique_ptr<CopyPageModel> CopyPageModel::open(PromptService& prompts,
                                                   const std::vector<StatspackRepositoryChoice>& repositories,
                                                   db::DbSession& selected) {
    std::vector<StatspackRepositoryChoice> same = repositoriesOfSameVersion(repositories, selected);
    // Fewer than two means the selected repository alone, with nothing to copy to or from.
    if (same.size() < 2) {
        prompts.message(QStringLiteral("There is only one active connection to STATSPACK repository."));
        return nullptr;
    }
    const auto selectedAt = std::find_if(same.begin(), same.end(), [&](const StatspackRepositoryChoice& choice) {
        return choice.session == &selected;
    });
    // Position of the selected session within the filtered list, used as the first source choice.
    const int source = static_cast<int>(selectedAt - same.begin());
    std::unique_ptr<CopyPageModel> model(new CopyPageModel(prompts, std::move(same)));
    model->chooseSource(source);
    return model;
}

CopyPageModel::CopyPageModel(PromptService& prompts, std::vector<StatspackRepositoryChoice> repositories)
    : prompts_(prompts), repositories_(std::move(repositories)) {}

void CopyPageModel::chooseSource(std::optional<int> index) {
    // The snapshot list is reloaded on every source change, from the new source's session or from
    // null when no source is chosen.
    source_ = validChoice(index, repositories_);
    snapshots_.load(sessionAt(source_));
}

void CopyPageModel::chooseTarget(std::optional<int> index) {
    target_ = validChoice(index, repositories_);
}

db::DbSession* CopyPageModel::sessionAt(std::optional<int> index) const {
    // Relies on source_ and target_ holding only indexes accepted by validChoice against
    // repositories_.
    return index ? repositories_[static_cast<size_t>(*index)].session : nullptr;
}

std::optional<CopyPageModel::Plan> CopyPageModel::proceed() {
    const auto refuse = [this](const char* text) {
        prompts_.message(QString::fromLatin1(text));
        return std::nullopt;
    };
    if (!source_) return refuse("Source STATSPACK repository is not selected.");
    if (!target_) return refuse("Target STATSPACK repository is not selected.");
    const reports::DatabaseEntry* database = snapshots_.chosenDatabase();
    if (!database) return refuse("Source database is not selected.");
    if (snapshots_.selectedRows().empty()) return refuse("No snapshots selected to copy.");
    // Compares sessions as well as indexes, since two entries may point at one session.
    if (source_ == target_ || sessionAt(source_) == sessionAt(target_))
        return refuse("Please, select different source and target STATSPACK repositories.");
    // Answering No ends the page's action with no message.
    if (!prompts_.confirm(QStringLiteral("Are you sure to proceed to copy operation?"))) return std::nullopt;
    Plan plan{sessionAt(source_), sessionAt(target_), {}};
    plan.request.dbid = database->dbid;
    plan.request.instanceNumber = database->instanceNumber;
    plan.request.snapshots = snapshots_.selectedSnapshotIds();
    plan.request.overwrite = overwrite;
    plan.request.removeSource = removeSource;
    plan.request.ignoreErrors = ignoreErrors;
    return plan;
}

void CopyPageModel::runEnded(const Plan& plan) {
    // Reloads only when the source shown now is the session the plan moved snapshots out of;
    // another source's list is left alone.
    if (plan.request.removeSource && sessionAt(source_) == plan.source) snapshots_.reloadSnapshots();
}

}  // namespace orx
