/*
 * Puts the main window into one of three AWR tool screens for screenshot modes. It resizes the
 * window, opens the second child of the repository's last tree node, and opens a tool page from
 * the Tools menu by its caption. It then sets the page's snapshot range over six entries and
 * starts the page's action. Modes without the "demo-awr-" prefix return false and leave the window
 * untouched. Any mode with that prefix returns true, even one that matches none of the three
 * names.
 */
#include "awr_tool_screens.h"

#include "prompt/scripted_prompts.h"
#include "viewer/addm_page.h"
#include "viewer/ash_page.h"
#include "viewer/awr_report_run_page.h"
#include "viewer/main_window.h"
#include "viewer/snapshot_range_picker.h"

#include <QAction>
#include <QComboBox>
#include <QMenuBar>
#include <QTreeWidget>

namespace orx {
namespace {

// Count of snapshot entries the range picker is expected to list; the last index, 5, becomes the
// start.
constexpr int kSnapshots = 6;

// Looks only at visible top-level entries titled "&Tools" that own a menu, triggers the first item
// whose text equals caption exactly, and does nothing if none matches; captions write "&&" because
// action texts keep mnemonic markup.
void triggerTool(MainWindow& window, const QString& caption) {
    for (QAction* entry : window.menuBar()->actions()) {
        if (!entry->isVisible() || !entry->menu() || entry->text() != QLatin1String("&Tools")) continue;
        for (QAction* action : entry->menu()->actions())
            if (action->text() == caption) return action->trigger();
    }
}

// The last snapshots of the picker's database, its lists being newest first.
void chooseLastSnapshots(SnapshotRangePicker* picker) {
    // The lists are newest first, so index 5 is the oldest of the six and index 0 the newest, and
    // the interval spans all six.
    picker->startList()->setCurrentIndex(kSnapshots - 1);
    picker->finishList()->setCurrentIndex(0);
}

}  // namespace

bool showAwrToolState(MainWindow& window, const QString& mode, QTreeWidgetItem* repository, ScriptedPrompts& prompts) {
    if (!mode.startsWith(QLatin1String("demo-awr-"))) return false;
    window.resize(1280, 880);
    // The repository's last child is taken as the AWR list, and its child at index 1 is the node
    // opened.
    QTreeWidgetItem* awrList = repository->child(repository->childCount() - 1);
    window.openNode(awrList->child(1));
    window.tree()->expandItem(awrList);
    if (mode == QLatin1String("demo-awr-addm")) {
        triggerTool(window, QStringLiteral("Manage && View ADDM Tasks && Reports"));
        // If the trigger created no such page, findChild gives null, nothing more happens, and
        // true is still returned.
        if (auto* page = window.findChild<AddmPage*>()) {
            chooseLastSnapshots(page->rangePicker());
            // The yes is queued before create() so that a question asked through the prompts
            // during create is answered without a dialog.
            prompts.answer(true);
            page->create();
        }
    } else if (mode == QLatin1String("demo-awr-ash")) {
        triggerTool(window, QStringLiteral("View Active Session History (ASH)"));
        if (auto* page = window.findChild<AshPage*>()) {
            chooseLastSnapshots(page->rangePicker());
            page->refresh();
        }
    } else if (mode == QLatin1String("demo-awr-report")) {
        triggerTool(window, QStringLiteral("Run AWR Report"));
        if (auto* page = window.findChild<AwrReportRunPage*>()) {
            chooseLastSnapshots(page->rangePicker());
            prompts.answer(true);
            page->run();
        }
    }
    return true;
}

}  // namespace orx
