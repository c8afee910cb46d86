#pragma once

#include <QString>

class QTreeWidgetItem;

namespace orx {
class MainWindow;
class ScriptedPrompts;

// The states "demo-awr-addm", "demo-awr-ash" and "demo-awr-report" of the screenshot driver: DB102's
// AWR connection of the demo repository with an ADDM task over its last six snapshots, the Active
// Session History of that interval, or its AWR report shown as an unsaved report. False for other
// modes.
bool showAwrToolState(MainWindow& window, const QString& mode, QTreeWidgetItem* repository, ScriptedPrompts& prompts);

}  // namespace orx
