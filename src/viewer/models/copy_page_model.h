#pragma once

#include "transfer/copy_thread.h"
#include "viewer/models/statspack_transfer_choices.h"
#include "viewer/models/transfer_snapshot_list.h"

#include <memory>
#include <optional>
#include <vector>

namespace orx {

class PromptService;

// The page "Copy STATSPACK Data": a source and a target among the open STATSPACK repositories of
// one release, a database of the source and its snapshots to copy, and the copy's options.
class CopyPageModel {
public:
    // What "Proceed" hands on to the copy run.
    struct Plan {
        db::DbSession* source = nullptr;
        db::DbSession* target = nullptr;
        transfer::CopyRequest request;
    };

    // Null, after "There is only one active connection to STATSPACK repository.", when `selected`
    // has no other open repository of its release to copy to or from.
    static std::unique_ptr<CopyPageModel> open(PromptService& prompts,
                                               const std::vector<StatspackRepositoryChoice>& repositories,
                                               db::DbSession& selected);

    const std::vector<StatspackRepositoryChoice>& repositories() const { return repositories_; }
    std::optional<int> source() const { return source_; }
    std::optional<int> target() const { return target_; }
    // A new source lists its databases (choosing a single one at once).
    void chooseSource(std::optional<int> index);
    void chooseTarget(std::optional<int> index);

    TransferSnapshotList& snapshots() { return snapshots_; }
    const TransferSnapshotList& snapshots() const { return snapshots_; }

    bool overwrite = false;
    bool removeSource = false;
    bool ignoreErrors = false;

    // "Proceed": the checks in order, each refusal a message, then the confirmation. The plan
    // names the selected snapshots newest first.
    std::optional<Plan> proceed();
    // After the run: the snapshots that moved away leave the list.
    void runEnded(const Plan& plan);

private:
    CopyPageModel(PromptService& prompts, std::vector<StatspackRepositoryChoice> repositories);
    db::DbSession* sessionAt(std::optional<int> index) const;

    PromptService& prompts_;
    std::vector<StatspackRepositoryChoice> repositories_;
    std::optional<int> source_;
    std::optional<int> target_;
    TransferSnapshotList snapshots_;
};

}  // namespace orx
