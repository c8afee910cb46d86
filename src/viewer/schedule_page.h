#pragma once

#include "alerting/schedule_editor.h"
#include "alerting/schedule_store.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTimeEdit;

namespace orx {

// The schedule page: the statistics being scheduled and "Schedule Properties", a view of
// ScheduleEditor whose settings are applied to every selected statistic.
class SchedulePage : public QWidget {
    Q_OBJECT
public:
    using Guard = std::function<void(const std::function<void()>& action)>;

    SchedulePage(db::DbSession& repository, PromptService& prompts, Guard guard, QWidget* parent = nullptr);

    // " Schedule " of the properties page. False when a statistic is refused.
    bool openForStatistics(const std::vector<alerting::StatisticProperty>& statistics, const QString& databaseName);
    // A schedule of the tree.
    void openSchedule(const alerting::ScheduledStatistic& scheduled, const QString& databaseName);

    const alerting::ScheduleEditor& editor() const { return editor_; }
    // The controls' settings.
    alerting::ScheduleSettings settings() const;
    void showSettings(const alerting::ScheduleSettings& settings);
    QListWidget* list() const { return list_; }
    void save();
    void revert();
    void remove();

signals:
    // Saved or removed: the tree's schedule branches are out of date.
    void schedulesChanged();
    void closeRequested();

private:
    QGroupBox* buildList();
    void showEntries(const QString& databaseName);
    void fillList();
    void showCurrent();
    void kindChanged();
    std::vector<std::size_t> selectedEntries() const;

    alerting::ScheduleEditor editor_;
    Guard guard_;
    QLabel* caption_;
    QListWidget* list_;
    QCheckBox* active_;
    QDateEdit* nextDate_;
    QLineEdit* interval_;
    QComboBox* kind_;
    QGroupBox* typeDay_;
    QSpinBox* dayCount_;
    QGroupBox* typeWeek_;
    QSpinBox* weekCount_;
    std::array<QCheckBox*, 7> weekDays_{};
    QTimeEdit* fromTime_;
    QTimeEdit* toTime_;
    QSpinBox* step_;
    QCheckBox* printActive_;
    QComboBox* printer_;
    QCheckBox* saveFile_;
    QLineEdit* fileName_;
};

}  // namespace orx
