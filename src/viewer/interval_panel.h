#pragma once

#include "viewer/failure_text.h"

#include <QGroupBox>

#include <optional>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace orx {

namespace reports {
class IntervalSelection;
}

// The report page's "STATSPACK Report Interval" or "AWR Report Interval" group: the database
// selector, the start and finish snapshot selectors, the shortcuts, "Refresh Snapshot List" and the
// saved ranges. The selection itself is the IntervalSelection's; the widgets show it again after
// every command.
class IntervalPanel : public QGroupBox {
    Q_OBJECT
public:
    IntervalPanel(reports::IntervalSelection& selection, Guard guard, QWidget* parent = nullptr);

    // Shows the selection's databases, snapshots, interval and saved ranges.
    void showSelection();

    QComboBox* databaseSelector() const { return database_; }
    QComboBox* startSelector() const { return start_; }
    QComboBox* finishSelector() const { return finish_; }
    QComboBox* savedRanges() const { return saved_; }

    void today();
    void afterStartup();
    void particularDay();
    void fromDaysAgo();
    void refreshSnapshotList();
    void saveRange();
    void deleteRange();

signals:
    // Another database became current: its reports and trend ranges change with it.
    void databaseChosen();

private:
    QWidget* buildSelectors();
    QWidget* buildShortcuts();
    QWidget* buildSavedRanges();
    void command(const std::function<void()>& action);
    void chooseDatabase(int index);
    void showSnapshots(QComboBox* selector, std::optional<qint64> chosen);
    void loadRange(int index);

    reports::IntervalSelection& selection_;
    Guard guard_;
    QComboBox* database_;
    QComboBox* start_;
    QComboBox* finish_;
    QSpinBox* from_;
    QSpinBox* to_;
    QComboBox* saved_;
    QLineEdit* rangeName_;
};

}  // namespace orx
