#pragma once

#include "reports/snapshots/snapshot_range_choice.h"
#include "transfer/awr/addm_tasks.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace orx {

class SnapshotRangePicker;

// "View && Manage ADDM Tasks": the ADDM tasks of a day, the current task's recommendations at the
// chosen level, and creating a task over an interval or removing the user's own. The state lives
// in AddmTasks and the range choice; the widgets show it.
class AddmPage : public QWidget {
    Q_OBJECT
public:
    using Guard = std::function<void(const std::function<void()>&)>;
    static inline const QString kNoTask = QStringLiteral("(No task selected)");

    // Opens on today's tasks, with the main window's database and snapshots chosen where the
    // lists have them.
    AddmPage(db::DbSession& session, PromptService& prompts, Guard guard, const std::optional<reports::DatabaseEntry>& database,
             std::optional<qint64> startId, std::optional<qint64> finishId, QWidget* parent = nullptr);

    QTreeWidget* taskList() const { return tasks_; }
    QPlainTextEdit* recommendations() const { return recommendations_; }
    QPushButton* removeButton() const { return remove_; }
    QDateEdit* createdFilter() const { return created_; }
    QCheckBox* showAll() const { return showAll_; }
    QComboBox* level() const { return level_; }
    SnapshotRangePicker* rangePicker() const { return picker_; }

    // The page's commands, as its buttons run them.
    void search();
    void view();
    void create();
    void removeChosen();
    void saveToFile();

signals:
    void closeRequested();

private:
    QWidget* buildFilter();
    QWidget* buildCommands();
    void showTasks();
    std::optional<transfer::AddmTask> currentTask() const;

    transfer::AddmTasks addm_;
    reports::SnapshotRangeChoice range_;
    PromptService& prompts_;
    Guard guard_;
    SnapshotRangePicker* picker_ = nullptr;
    QDateEdit* created_ = nullptr;
    QCheckBox* showAll_ = nullptr;
    QTreeWidget* tasks_ = nullptr;
    QComboBox* level_ = nullptr;
    QPlainTextEdit* recommendations_ = nullptr;
    QPushButton* remove_ = nullptr;
};

}  // namespace orx
