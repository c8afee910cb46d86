#pragma once

#include "reports/snapshots/snapshot_range_choice.h"
#include "transfer/awr/ash_browser.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTreeWidget;

namespace orx {

class SnapshotRangePicker;

// "Active Session History": the samples AWR kept of an interval, filtered by user and session,
// with each sample's statement opened in the SQL viewer.
class AshPage : public QWidget {
    Q_OBJECT
public:
    using Guard = std::function<void(const std::function<void()>&)>;

    // Opens with the main window's database and snapshots chosen where the lists have them, and
    // refreshes at once when both snapshots are.
    AshPage(db::DbSession& session, PromptService& prompts, Guard guard, const std::optional<reports::DatabaseEntry>& database,
            std::optional<qint64> startId, std::optional<qint64> finishId, QWidget* parent = nullptr);

    QTreeWidget* samples() const { return samples_; }
    QCheckBox* hideSys() const { return hideSys_; }
    QComboBox* userFilter() const { return user_; }
    QSpinBox* sessionFilter() const { return session_; }
    SnapshotRangePicker* rangePicker() const { return picker_; }

    // "Refresh ASH" and "Show SQL Statement", as the page's buttons run them.
    void refresh();
    void showStatement();

signals:
    void closeRequested();
    // The statement of the current sample, for the SQL viewer.
    void statementRequested(const QString& text);

private:
    QWidget* buildFilters();

    transfer::AshBrowser ash_;
    reports::SnapshotRangeChoice range_;
    Guard guard_;
    SnapshotRangePicker* picker_ = nullptr;
    QCheckBox* hideSys_ = nullptr;
    QComboBox* user_ = nullptr;
    QSpinBox* session_ = nullptr;
    QTreeWidget* samples_ = nullptr;
};

}  // namespace orx
