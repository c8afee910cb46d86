/*
 * Sets up the "demo-baseline", "demo-schedule" and "demo-alert-history" screens of the screenshot
 * driver. showAlertingState ignores any other mode, connects a function-static session to the
 * repository and calls seed. seed stores DB102's "user calls" statistic with a baseline, a weekday
 * schedule and four alerts, unless a matching statistic is already stored. For the alert-history
 * mode a separate AlertHistoryView window is opened on that statistic's database. For the other
 * two modes the DB102 tree node is opened, then the first entry under its "Stored Baselines" or
 * "Scheduled Statistics" branch, found with childCaptioned.
 */
#include "alerting_screens.h"

#include "alerting/alert_history.h"
#include "alerting/baseline_store.h"
#include "alerting/property_store.h"
#include "alerting/schedule_store.h"
#include "repository/db/db_query.h"
#include "viewer/alert_history_view.h"
#include "viewer/main_window.h"

#include "engine/catalog/instance_store.h"

#include <QCheckBox>
#include <QTreeWidget>

namespace orx {
namespace {

// seed finds an already stored statistic by this name, so it must match the statName given to the
// statistic seed inserts.
const QString kStatName = QStringLiteral("user calls - Total");

// DB102's "user calls" statistic with its baseline, schedule and alerts; made once. The overview
// state seeds a "user calls" of its own, marked for the overview, which is not this one.
alerting::StatisticProperty seed(db::DbSession& repository, qint64 dbid) {
    alerting::PropertyStore properties(repository);
    // Returning the first stored non-overview match makes later calls reuse it, so the property,
    // baseline, schedule and alerts are inserted only once per repository.
    for (const alerting::StatisticProperty& existing : properties.loadForDatabase(dbid, 1))
        if (existing.statName == kStatName && !existing.overview) return existing;
    db::DbQuery report(repository);
    report.setSql(QStringLiteral("select id, query, query1 from worx_reports where title = 'Instance Activity Statistics' "
                                 "and version = '10.2.' and awr = 'N'"));
    report.open();
    alerting::StatisticProperty statistic;
    statistic.reportId = report.field(0).asInteger();
    // The report's query is kept in two columns; they are joined in order into one text.
    statistic.query = report.field(1).asText() + report.field(2).asText();
    statistic.dbid = dbid;
    statistic.instanceNumber = 1;
    statistic.fieldNumber = 1;
    statistic.referenceField = QStringLiteral("STATNAME");
    statistic.referenceValue = QStringLiteral("user calls");
    statistic.statName = kStatName;
    statistic.threshold = 5000;
    statistic.operation = QStringLiteral(">=");
    statistic.active = true;
    statistic.message = QStringLiteral("Alert message for \"user calls - Total\" statistic.");
    // The baseline, schedule and alerts below use statistic.id as it stands after this insert, so
    // they must follow it.
    properties.insert(statistic);

    alerting::Baseline monday{-1, statistic.id, QStringLiteral("DB102:1 user calls - Total"), 10, 20,
                              QStringLiteral("A normal Monday morning."), false};
    alerting::BaselineStore(repository).insert(monday);
    alerting::Schedule schedule{-1, statistic.id, false, {}};
    schedule.settings.nextDate = QDate(2026, 3, 5);
    schedule.settings.interval = QStringLiteral("trunc(sysdate) + 1 + 8/24");
    schedule.settings.kind = alerting::ScheduleKind::WeekDays;
    schedule.settings.weekCount = 2;
    // Seven day flags with the first and last off, used with a two-week count and an 08:00 to
    // 18:00 window.
    schedule.settings.weekDays = {false, true, true, true, true, true, false};
    schedule.settings.fromTime = QTime(8, 0);
    schedule.settings.toTime = QTime(18, 0);
    schedule.settings.fileName = QStringLiteral("user calls weekdays");
    alerting::ScheduleStore(repository).insert(schedule);

    alerting::AlertHistory history(repository);
    // Four alerts raised at snapshots 41, 44, 47 and 48, the first two acknowledged and only the
    // first with notes.
    const struct {
        qint64 snap;
        int hour;
        bool acknowledged;
        const char* notes;
    } alerts[] = {{41, 9, true, "Batch window, expected."}, {44, 12, true, ""}, {47, 15, false, ""}, {48, 16, false, ""}};
    for (const auto& raised : alerts) {
        alerting::AlertRecord alert{0, statistic.id, {}, raised.snap, QDateTime(QDate(2026, 3, 4), QTime(raised.hour, 0)),
                                    statistic.message, QStringLiteral("dba@example.com"), raised.acknowledged,
                                    QString::fromUtf8(raised.notes)};
        history.record(alert);
        // Notes go in through a separate edit keyed by alert.id after record; an empty note skips
        // it, so only the snapshot 41 alert takes this step.
        if (!alert.notes.isEmpty()) history.edit(alert.id, alert.acknowledged, alert.notes);
    }
    return statistic;
}

QTreeWidgetItem* childCaptioned(QTreeWidgetItem* parent, const QString& caption) {
    // A null parent or no matching caption yields nullptr.
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == caption) return parent->child(i);
    return nullptr;
}

}  // namespace

bool showAlertingState(MainWindow& window, const QString& mode, QTreeWidgetItem* repository,
                       const std::shared_ptr<const db::Driver>& driver, PromptService& prompts) {
    // Any other mode returns false before any connection or seeding.
    if (mode != QLatin1String("demo-baseline") && mode != QLatin1String("demo-schedule") &&
        mode != QLatin1String("demo-alert-history"))
        return false;
    // Static, so it is built on the first call and outlives this function, along with the view and
    // pages opened with it.
    static db::DbSession session(driver);
    session.setConnectString(QStringLiteral("orx/orx@ORXREPO"));
    session.connect();
    const qint64 dbid = engine::InstanceStore().identity("DB102").dbid;
    seed(session, dbid);
    window.resize(1300, 800);

    if (mode == QLatin1String("demo-alert-history")) {
        // Actions from the view run through window.guard; the lambda holds the window by
        // reference.
        auto* view = new AlertHistoryView(session, prompts, [&window](const std::function<void()>& action) { window.guard(action); });
        view->setAttribute(Qt::WA_DeleteOnClose);
        view->setWindowTitle(QStringLiteral("Alert History"));
        view->setRowColors(QColor(0xDE, 0xEA, 0xFE), QColor(0xC8, 0xDC, 0xFD));
        view->setDatabase(dbid, 1, false);
        view->showAllBox()->setChecked(true);
        view->resize(1200, 320);
        view->show();
        return true;
    }
    QTreeWidgetItem* database = nullptr;
    // The last child whose caption starts with "DB102:" wins; with none, database stays null and
    // childCaptioned below gives null.
    for (int i = 0; i < repository->childCount(); ++i)
        if (repository->child(i)->text(0).startsWith(QLatin1String("DB102:"))) database = repository->child(i);
    window.openNode(database);
    const QString branch = mode == QLatin1String("demo-baseline") ? QStringLiteral("Stored Baselines")
                                                                    : QStringLiteral("Scheduled Statistics");
    QTreeWidgetItem* branchItem = childCaptioned(database, branch);
    // A missing or empty branch still reports the mode as handled; only the branch's first entry
    // is ever opened.
    if (!branchItem || branchItem->childCount() == 0) return true;
    branchItem->setExpanded(true);
    window.openNode(branchItem->child(0));
    return true;
}

}  // namespace orx
