#pragma once

#include "transfer/import_thread.h"
#include "viewer/models/statspack_transfer_choices.h"

#include <optional>
#include <vector>

namespace orx {

class PromptService;

// The page "Import STATSPACK Data From File": a target among the open STATSPACK repositories of
// the selected one's release (the selected one first and chosen), the file and the options.
class ImportPageModel {
public:
    struct Plan {
        db::DbSession* target = nullptr;
        transfer::ImportRequest request;
    };

    ImportPageModel(PromptService& prompts, const std::vector<StatspackRepositoryChoice>& open, db::DbSession& selected);

    const std::vector<StatspackRepositoryChoice>& repositories() const { return repositories_; }
    std::optional<int> target() const { return target_; }
    void chooseTarget(std::optional<int> index);

    QString fileName;
    bool overwrite = false;
    bool ignoreErrors = false;
    // "Browse": the open dialog "Open XML File"; false when cancelled.
    bool browse();

    std::optional<Plan> proceed();

private:
    PromptService& prompts_;
    std::vector<StatspackRepositoryChoice> repositories_;
    std::optional<int> target_;
};

}  // namespace orx
