#pragma once

#include "alerting/baseline.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;

namespace orx {

class ReportChartController;

// The chart area's "Load Baseline" pick list with "All Baselines" and the "Load Baseline" command:
// the baselines of the page's database and kind, drawn on the active chart.
class BaselinePicker : public QWidget {
public:
    BaselinePicker(ReportChartController& charts, QWidget* parent = nullptr);

    // Reads the list again: the page's database or the repository's baselines changed.
    void refresh();
    // Draws the picked baseline.
    void load();

    QComboBox* list() const { return list_; }
    QCheckBox* allBaselinesBox() const { return all_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    ReportChartController& charts_;
    std::vector<alerting::StoredBaseline> choices_;
    QComboBox* list_;
    QCheckBox* all_;
};

}  // namespace orx
