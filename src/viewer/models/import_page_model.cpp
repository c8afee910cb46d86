/*
 * Holds the import page's choices. The constructor keeps the open STATSPACK repositories of the
 * selected one's release, puts the selected one first and picks index 0 as target. proceed checks
 * target, file name and file existence in turn, asks for confirmation and returns a Plan with the
 * target session and the import request.
 */
#include "viewer/models/import_page_model.h"

#include "prompt/prompt_service.h"

#include <QFileInfo>

namespace orx {

ImportPageModel::ImportPageModel(PromptService& prompts, const std::vector<StatspackRepositoryChoice>& open,
                                 db::DbSession& selected)
    : prompts_(prompts), repositories_(selectedFirst(repositoriesOfSameVersion(open, selected), selected)) {
    chooseTarget(0);
}

void ImportPageModel::chooseTarget(std::optional<int> index) {
    // An index outside repositories_ leaves no target, which proceed then refuses.
    target_ = validChoice(index, repositories_);
}

bool ImportPageModel::browse() {
    const QString chosen =
        prompts_.openFileName(QStringLiteral("Open XML File"), QStringLiteral("XML Files (*.xml);;All Files (*.*)"));
    if (chosen.isEmpty()) return false;
    fileName = chosen;
    return true;
}

std::optional<ImportPageModel::Plan> ImportPageModel::proceed() {
    const auto refuse = [this](const char* text) {
        prompts_.message(QString::fromLatin1(text));
        return std::nullopt;
    };
    if (!target_) return refuse("Target STATSPACK repository connection is not selected.");
    const QString file = fileName.trimmed();
    if (file.isEmpty()) return refuse("Please, select import file name.");
    // The trimmed name must name an existing regular file, so a folder is refused as well.
    if (!QFileInfo(file).isFile()) return refuse("Import file does not exist.");
    if (!prompts_.confirm(QStringLiteral("Are you sure to proceed to import operation?"))) return std::nullopt;
    Plan plan{repositories_[static_cast<size_t>(*target_)].session, {}};
    plan.request.fileName = file;
    plan.request.overwrite = overwrite;
    plan.request.ignoreErrors = ignoreErrors;
    return plan;
}

}  // namespace orx
