#pragma once

#include "alerting/baseline.h"
#include "reports/snapshots/snapshot.h"

#include <optional>
#include <vector>

namespace orx {
class PromptService;
}
namespace orx::db {
class DbSession;
}

namespace orx::alerting {

// What the baseline page shows and the user edits.
struct BaselineForm {
    QString name;
    std::optional<qint64> startId;
    std::optional<qint64> finishId;
    QString comments;

    bool operator==(const BaselineForm&) const = default;
};

// The baseline page without its widgets: one baseline of one statistic, new or saved, with the
// snapshots its interval is chosen from.
class BaselineEditor {
public:
    BaselineEditor(db::DbSession& repository, PromptService& prompts) : repository_(repository), prompts_(prompts) {}

    // A new baseline of a saved statistic named after the database and the statistic, on the
    // latest snapshot interval of `snapshots` (newest first). An unsaved statistic is refused.
    bool startNew(const StatisticProperty& property, const QString& databaseName,
                  std::vector<reports::Snapshot> snapshots);
    // A saved baseline, as the tree lists it.
    void open(const StoredBaseline& stored, std::vector<reports::Snapshot> snapshots);

    const Baseline& baseline() const { return baseline_; }
    const StatisticProperty& property() const { return property_; }
    const std::vector<reports::Snapshot>& snapshots() const { return snapshots_; }
    // The baseline as it was last opened or saved.
    BaselineForm form() const;

    // Checks the form and writes it; false, with the check's message, when it is refused.
    bool save(const BaselineForm& edited);
    // After "Are you sure?": the baseline leaves the repository. False when the user said No.
    bool remove();

private:
    db::DbSession& repository_;
    PromptService& prompts_;
    Baseline baseline_;
    StatisticProperty property_;
    std::vector<reports::Snapshot> snapshots_;
    std::optional<qint64> defaultStart_;
    std::optional<qint64> defaultFinish_;
};

}  // namespace orx::alerting
