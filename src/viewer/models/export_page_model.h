#pragma once

#include "transfer/export_thread.h"
#include "viewer/models/statspack_transfer_choices.h"
#include "viewer/models/transfer_snapshot_list.h"

#include <optional>
#include <vector>

namespace orx {

class PromptService;

// The page "Export STATSPACK Data To File": a STATSPACK repository of the selected one's release
// (the selected one first and chosen), a database of it, its snapshots to export and the file.
class ExportPageModel {
public:
    struct Plan {
        db::DbSession* source = nullptr;
        transfer::ExportRequest request;
    };

    ExportPageModel(PromptService& prompts, const std::vector<StatspackRepositoryChoice>& open, db::DbSession& selected);

    const std::vector<StatspackRepositoryChoice>& repositories() const { return repositories_; }
    std::optional<int> source() const { return source_; }
    void chooseSource(std::optional<int> index);
    TransferSnapshotList& snapshots() { return snapshots_; }
    const TransferSnapshotList& snapshots() const { return snapshots_; }

    bool removeSource = false;
    QString fileName;
    // "Browse": the save dialog "Save To XML File"; false when cancelled.
    bool browse();

    std::optional<Plan> proceed();
    void runEnded(const Plan& plan);

private:
    PromptService& prompts_;
    std::vector<StatspackRepositoryChoice> repositories_;
    std::optional<int> source_;
    TransferSnapshotList snapshots_;
};

}  // namespace orx
