#pragma once

#include "reports/snapshots/snapshot_range_choice.h"

#include <QWidget>

#include <functional>

class QComboBox;

namespace orx {

// "Database", "Start Snapshot Id" and "Finish Snapshot Id" showing and changing a
// SnapshotRangeChoice; choosing a database reads its snapshots through the guard.
class SnapshotRangePicker : public QWidget {
    Q_OBJECT
public:
    using Guard = std::function<void(const std::function<void()>&)>;

    SnapshotRangePicker(reports::SnapshotRangeChoice& choice, Guard guard, QWidget* parent = nullptr);

    // Shows the choice's databases and snapshots with its chosen positions.
    void showChoice();
    // The snapshot lists again, nothing chosen in them, as after the history changed.
    void showSnapshots();

    QComboBox* databaseList() const { return database_; }
    QComboBox* startList() const { return start_; }
    QComboBox* finishList() const { return finish_; }

private:
    reports::SnapshotRangeChoice& choice_;
    Guard guard_;
    QComboBox* database_;
    QComboBox* start_;
    QComboBox* finish_;
};

}  // namespace orx
