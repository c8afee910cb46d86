/*
 * Holds one baseline, its statistic and the snapshots to choose from for the baseline page, then
 * checks the user's form and writes it through BaselineStore. startNew or open set this state
 * before form, save or remove are used. Refusals and successes are reported through the prompt
 * service.
 */
#include "alerting/baseline_editor.h"

#include "alerting/baseline_store.h"
#include "prompt/prompt_service.h"

namespace orx::alerting {

bool BaselineEditor::startNew(const StatisticProperty& property, const QString& databaseName,
                              std::vector<reports::Snapshot> snapshots) {
    if (!property.isSaved()) {
        prompts_.message(QStringLiteral("Please, save the statistic's properties to the repository before modifying baseline."),
                         PromptKind::Error);
        return false;
    }
    property_ = property;
    baseline_ = Baseline{};
    baseline_.statId = property.id;
    baseline_.awr = property.awr;
    baseline_.name = databaseName + u' ' + property.statName;
    snapshots_ = std::move(snapshots);
    defaultFinish_.reset();
    defaultStart_.reset();
    // Snapshots come newest first, so the default finish is the newest and the default start the
    // one before it; one snapshot sets only the finish, and none sets neither.
    if (!snapshots_.empty()) defaultFinish_ = snapshots_[0].snapId;
    if (snapshots_.size() > 1) defaultStart_ = snapshots_[1].snapId;
    return true;
}

void BaselineEditor::open(const StoredBaseline& stored, std::vector<reports::Snapshot> snapshots) {
    baseline_ = stored.baseline;
    property_ = stored.property;
    snapshots_ = std::move(snapshots);
}

BaselineForm BaselineEditor::form() const {
    // An unsaved baseline shows the startNew defaults, and a saved one shows its stored range.
    if (!baseline_.isSaved()) return {baseline_.name, defaultStart_, defaultFinish_, baseline_.comments};
    return {baseline_.name, baseline_.startId, baseline_.endId, baseline_.comments};
}

bool BaselineEditor::save(const BaselineForm& edited) {
    const auto refuse = [this](const QString& text) {
        prompts_.message(text, PromptKind::Error);
        return false;
    };
    if (edited.name.trimmed().isEmpty()) return refuse(QStringLiteral("Baseline name is not specified."));
    if (!edited.startId) return refuse(QStringLiteral("Start snapshot is not specified."));
    if (!edited.finishId) return refuse(QStringLiteral("Finish snapshot is not specified."));
    // Start must be strictly below finish, so 12 to 12 is refused as well as 15 to 12.
    if (*edited.startId >= *edited.finishId) return refuse(QStringLiteral("Invalid baseline snapshot interval is specified."));
    Baseline changed = baseline_;
    changed.name = edited.name;
    changed.startId = *edited.startId;
    changed.endId = *edited.finishId;
    changed.comments = edited.comments;
    BaselineStore store(repository_);
    // isSaved, an id above 0, chooses update or insert; insert writes the new id into changed,
    // which then replaces baseline_.
    if (changed.isSaved())
        store.update(changed);
    else
        store.insert(changed);
    baseline_ = changed;
    prompts_.message(QStringLiteral("Successfully saved to the repository."));
    return true;
}

bool BaselineEditor::remove() {
    if (!prompts_.confirm(QStringLiteral("Are you sure?"))) return false;
    if (baseline_.isSaved()) BaselineStore(repository_).remove(baseline_.id);
    // The id is reset even when nothing was stored, so a later save inserts a new row.
    baseline_.id = -1;
    return true;
}

}  // namespace orx::alerting
