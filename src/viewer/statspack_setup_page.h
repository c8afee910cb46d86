#pragma once

#include "transfer/administration/statspack_setup.h"
#include "viewer/failure_text.h"

#include <QWidget>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace orx {

// "Setup STATSPACK Repository": the space the STATSPACK schema takes, its snapshot parameters as
// rows of a property grid, each with its description beneath, and the page's commands. The
// state lives in StatspackSetup; the rows are made again from it after every command.
class StatspackSetupPage : public QWidget {
    Q_OBJECT
public:
    // `historyChanged` runs after a snapshot was taken, for the snapshot lists to show it.
    // `awr`: the page in its AWR mode, "Setup Automatic Workload Repository". It comes after the
    // parent so that the pages made alike (session, prompts, guard, historyChanged, parent) never
    // turn the parent pointer into the mode.
    StatspackSetupPage(db::DbSession& session, PromptService& prompts, Guard guard, std::function<void()> historyChanged,
                       QWidget* parent = nullptr, bool awr = false);

    // Reads the page's state again and shows it.
    void open();
    transfer::StatspackSetup& setup() { return setup_; }
    QString title() const { return setup_.title(); }
    QTreeWidget* grid() const { return grid_; }
    QLabel* figure(const QString& caption) const;

signals:
    void closeRequested();

private:
    QWidget* buildFigures();
    QWidget* buildCommands();
    void run(const std::function<void()>& command);
    void showSetup();
    QWidget* editorFor(const transfer::StatspackParameterRow& row);
    QWidget* descriptionOf(const transfer::StatspackParameterRow& row);

    Guard guard_;
    transfer::StatspackSetup setup_;
    QTreeWidget* grid_ = nullptr;
    std::vector<std::pair<QString, QLabel*>> figures_;
};

}  // namespace orx
