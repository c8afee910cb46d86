/*
 * Test fixture that starts each test with PROD holding STATSPACK, AWR and four hours of generated
 * snapshots. It also installs the viewer's AWR report package, registers PROD in ORX's repository
 * and connects the main window to that repository. It then opens the one AWR connection node,
 * leaving the AWR report page current and its ReportPage in reportPage_. SetUp runs these steps in
 * order, each needing the previous one, and clears the prompts last so tests see only their own.
 * The helpers trigger a Tools command, find tree children by caption and count AWR snapshots on a
 * fresh sys connection.
 */
#pragma once

#include "engine/values/oracle_date.h"
#include "engine/workload/history.h"
#include "engine/workload/repository_install.h"
#include "repository/packages/package_step.h"
#include "viewer/report_page.h"

#include "main_window_fixture.h"

#include <QMenuBar>

namespace orx::testing {

// PROD with its Automatic Workload Repository and four hours of AWR snapshots, registered in ORX's
// repository and open on its AWR report page.
class AwrConnectionFixture : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // perfstat is dropped first so installStatspack below starts with no schema left from an
        // earlier test.
        runAs("sys/syspw@PROD", {"drop user perfstat cascade"});
        engine::ConnectRequest sys{.root = root(), .connectId = "PROD", .user = "sys", .password = "syspw",
                                   .mode = engine::SessionMode::SysDba};
        engine::workload::installStatspack(sys, "perfpw");
        engine::workload::installAwr(*engine::workload::connectWithWorkload(sys));
        engine::workload::HistoryOptions history;
        history.from = engine::parseDate("2026-03-02 00:00:00", "YYYY-MM-DD HH24:MI:SS", 0);
        // Dates count in days, so 4.0 / 24 adds four hours.
        history.to = history.from + 4.0 / 24;
        history.perfstatPassword = "perfpw";
        engine::workload::generateHistory(sys, history);
        installAwrReportPackage();
        registerProd();
        settings_.setValue("showInstallWin", false);
        settings_.setValue("SkipOverview", true);
        ASSERT_TRUE(window().connectRepository({"orx", "orxpw", "REPO"}));
        // The second top-level item is taken as the repository and its last child as the AWR list;
        // exactly one connection, PROD, is expected there.
        QTreeWidgetItem* repository = window().tree()->topLevelItem(1);
        QTreeWidgetItem* awrList = repository->child(repository->childCount() - 1);
        ASSERT_EQ(awrList->childCount(), 1);
        connection_ = awrList->child(0);
        window().openNode(connection_);
        ASSERT_EQ(window().currentPage(), PageKind::AwrReportPage);
        reportPage_ = window().findChild<ReportPage*>();
        ASSERT_NE(reportPage_, nullptr);
        // Prompts raised during setup are cleared so each test's prompt checks see only its own.
        prompts_.clear();
    }

    // The report package the viewer installs on an AWR connection (the ASH page reads through it).
    void installAwrReportPackage() {
        db::DbSession sys(driver_);
        sys.setConnectString(QStringLiteral("sys/syspw@PROD"));
        // The connect mode is derived from the user name in the connect string.
        sys.setConnectMode(db::DbSession::connectModeForUser(sys.userName()));
        sys.setAfterConnect(PackageStep::awrHandler(qEnvironmentVariable("ORX_SHARE"), prompts_));
        sys.connect();
        // Any prompt raised while the package installs counts as a failure and is printed.
        ASSERT_TRUE(prompts_.texts().isEmpty()) << prompts_.lastText().toStdString();
    }
    // A command of the AWR report page's own "&Tools".
    void triggerTool(const QString& caption) {
        for (QAction* entry : window().menuBar()->actions()) {
            // Only a visible "&Tools" menu is searched, the one of the page now shown.
            if (!entry->isVisible() || !entry->menu() || entry->text() != "&Tools") continue;
            for (QAction* action : entry->menu()->actions())
                if (action->text() == caption) return action->trigger();
        }
        // Reached only when no visible Tools menu holds the caption; FAIL returns from this helper
        // and marks the test failed.
        FAIL() << "no tool " << caption.toStdString();
    }
    QTreeWidgetItem* child(QTreeWidgetItem* parent, const QString& text) const {
        // Only direct children are searched; the first exact caption match wins, nullptr if none.
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->child(i)->text(0) == text) return parent->child(i);
        return nullptr;
    }
    int awrSnapshots() const {
        // A new sys connection per call, so the count reflects the stored snapshots at that
        // moment.
        return static_cast<int>(count(*connect("sys/syspw@PROD"), "select count(*) from dba_hist_snapshot"));
    }

    QTreeWidgetItem* connection_ = nullptr;
    ReportPage* reportPage_ = nullptr;
};

}  // namespace orx::testing
