/*
 * Prepares and shows the "statspack-setup" state for the screenshot driver.
 * prepareStatspackAdminState runs first and, for that state and every "saved-" state, makes PROD's
 * PERFSTAT a full STATSPACK schema with six hours of generated snapshots. An existing schema is
 * left as it is, so later runs reuse the history. showStatspackAdminState then opens the
 * repository's first child and fires "Setup STATSPACK".
 */
#include "statspack_admin_screens.h"

#include "engine/catalog/instance_store.h"
#include "engine/session/engine_session.h"
#include "engine/values/oracle_date.h"
#include "engine/workload/history.h"
#include "engine/workload/repository_install.h"
#include "viewer/main_window.h"

#include <QAction>
#include <QTreeWidget>

namespace orx {
namespace {

// The driver's PROD starts with a bare stats$database_instance; the setup page needs STATSPACK's
// package and parameter table. The history is kept for the next runs.
void installRealStatspack() {
    engine::ConnectRequest sys{.root = {}, .connectId = "PROD", .user = "sys", .password = "syspw",
                               .mode = engine::SessionMode::SysDba};
    {
        const auto session = engine::Session::connect(sys);
        // STATS$SNAPSHOT marks a real install; the bare schema lacks it.
        const auto installed = session->prepare("select count(*) from dba_tables where table_name = 'STATS$SNAPSHOT'");
        installed->execute();
        installed->next();
        const bool present = installed->value(0).asInteger() > 0;
        installed->close();
        // An installed schema is kept together with its history, so the drop and regeneration run
        // only once.
        if (present) return;
        // Removes the bare PERFSTAT so installStatspack can create the user anew.
        session->prepare("drop user perfstat cascade")->execute();
    }
    engine::workload::installStatspack(sys, "perfpw");
    engine::workload::HistoryOptions history;
    history.from = engine::parseDate("2026-03-02 00:00:00", "YYYY-MM-DD HH24:MI:SS", 0);
    // Dates count in days: 6.0 / 24 is six hours, 00:00 to 06:00.
    history.to = history.from + 6.0 / 24;
    history.perfstatPassword = "perfpw";
    engine::workload::generateHistory(sys, history);
}

}  // namespace

void prepareStatspackAdminState(const QString& mode) {
    if (mode == QLatin1String("statspack-setup") || mode.startsWith(QLatin1String("saved-"))) installRealStatspack();
}

bool showStatspackAdminState(MainWindow& window, const QString& mode, QTreeWidgetItem* repository) {
    // Other modes return false and touch nothing.
    if (mode != QLatin1String("statspack-setup")) return false;
    window.resize(1280, 880);
    window.openNode(repository->child(0));
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == QLatin1String("Setup STATSPACK")) action->trigger();
    window.tree()->expandAll();
    return true;
}

}  // namespace orx
