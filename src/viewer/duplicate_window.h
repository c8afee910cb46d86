#pragma once

#include "alerting/property_duplication.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

namespace orx {

// "Duplicate": copies the chosen statistic properties to another database of the same version.
// Proceed closes the window once the copy is committed; errors go to the viewer's handler and
// the window stays open.
class DuplicateWindow : public QDialog {
    Q_OBJECT
public:
    DuplicateWindow(alerting::PropertyDuplication& duplication, std::vector<alerting::StatisticProperty> properties,
                    std::vector<alerting::DuplicationTarget> targets,
                    alerting::PropertyDuplication::TargetSnapshots targetSnapshots,
                    std::function<void(const QString&)> reportError, QWidget* parent = nullptr);

    QComboBox* targetBox() const { return target_; }
    QCheckBox* overwriteBox() const { return overwrite_; }
    QCheckBox* baselinesBox() const { return baselines_; }
    QCheckBox* scheduleBox() const { return schedule_; }
    QPushButton* proceedButton() const { return proceed_; }
    QListWidget* statisticList() const { return statistics_; }

signals:
    // The copy was committed.
    void copied();

private:
    void proceed();

    alerting::PropertyDuplication& duplication_;
    std::vector<alerting::StatisticProperty> properties_;
    std::vector<alerting::DuplicationTarget> targets_;
    alerting::PropertyDuplication::TargetSnapshots targetSnapshots_;
    std::function<void(const QString&)> reportError_;
    QListWidget* statistics_;
    QComboBox* target_;
    QCheckBox* overwrite_;
    QCheckBox* baselines_;
    QCheckBox* schedule_;
    QPushButton* proceed_;
};

}  // namespace orx
