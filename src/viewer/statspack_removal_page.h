#pragma once

#include "transfer/administration/statspack_range_removal.h"

#include <QWidget>

#include <functional>

class QComboBox;

namespace orx {

class SnapshotRangePicker;

// "Remove STATSPACK Data" ("Remove AWR Data" in AWR mode): a database of the history and the first
// and last snapshot of the range to remove. The state lives in the logic class; the lists are made
// again from it.
class StatspackRemovalPage : public QWidget {
    Q_OBJECT
public:
    using Guard = std::function<void(const std::function<void()>&)>;

    StatspackRemovalPage(db::DbSession& session, PromptService& prompts, Guard guard,
                         const std::optional<reports::DatabaseEntry>& preferred, bool awr = false,
                         QWidget* parent = nullptr);

    transfer::StatspackRangeRemoval& removal() { return removal_; }
    QComboBox* databaseList() const;
    QComboBox* startList() const;
    QComboBox* finishList() const;
    // "Remove", as the button does.
    void remove();

signals:
    void closeRequested();
    // Snapshots were removed: the report page's lists are out of date.
    void removed();

private:
    transfer::StatspackRangeRemoval removal_;
    Guard guard_;
    SnapshotRangePicker* picker_;
};

}  // namespace orx
