/*
 * Runs the statistic alert task for one database. Each cycle connects the monitored session, plus
 * a second session on the same connect string for AWR tasks. It finds the two latest snapshots of
 * each kind and whether one startup covers both, then loads the active properties whose recorded
 * snapshot is older. Each property is evaluated and either raises an alert or clears it, and its
 * snapshot is then marked. breached_ keeps an alert from being mailed again while the value stays
 * beyond its threshold, and lastErrors_ keeps a repeating error from filling the log. Sessions are
 * disconnected at the end of every cycle.
 */
#include "service/workers/alert_worker.h"

#include "alerting/alert_history.h"
#include "alerting/property_evaluator.h"
#include "repository/db/db_error.h"
#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"
#include "repository/db/db_transaction.h"
#include "service/host/service_context.h"
#include "service/host/service_log.h"
#include "service/mail/service_mails.h"

#include <QDateTime>

namespace orx::service {
namespace {

QString logonText(const db::DbSession& session) {
    return QStringLiteral("%1@%2").arg(session.userName(), session.server());
}

// Only "<=" tests downward; any other operation is treated as ">=". With threshold 90 and ">=", a
// value of exactly 90 breaches.
bool breaches(const alerting::StatisticProperty& property, double value) {
    return property.operation == QStringLiteral("<=") ? value <= property.threshold : value >= property.threshold;
}

}  // namespace

AlertWorker::AlertWorker(ServiceContext& context, TaskKey key) : ServiceWorker(context, key) {}

AlertWorker::~AlertWorker() {
    requestStop();
    join();
}

// An AWR connection failure is only logged: prepare still succeeds, and awr_ exists but stays
// unconnected until connectSessions retries it. The defaults are a 60-minute refresh, with both
// storing and mailing switched on.
bool AlertWorker::prepare() {
    const QString database = key().databaseText();
    try {
        database_ = context().connectedSession(key());
        context().log(QStringLiteral("Successfully connected to database \"%1\" as %2").arg(database, logonText(*database_)));
    } catch (const db::DbError& error) {
        context().log(QStringLiteral("Error connecting to database id %1 : %2").arg(key().dbid).arg(error.message()));
        return false;
    }
    awrTask_ = context().hasAwrTask(key().dbid, key().instanceNumber);
    if (awrTask_) {
        awr_ = context().newSession();
        awr_->setConnectString(database_->connectString());
        awr_->setConnectMode(db::DbSession::connectModeForUser(database_->userName()));
        try {
            awr_->connect();
            context().log(QStringLiteral("Alert thread: Successfully connected to AWR repository as \"%1\"").arg(logonText(*awr_)));
        } catch (const db::DbError& error) {
            context().log(QStringLiteral("Alert thread: Unable to connect to AWR repository. Error encountered - ") +
                          error.message());
        }
    }
    refreshMinutes_ = context().taskInteger(key(), parameter::kRefreshInterval, 60);
    storeAlerts_ = context().taskFlag(key(), parameter::kStoreAlerts, true);
    sendMail_ = context().taskFlag(key(), parameter::kSendEmailAlerts, true);
    recipients_ = context().recipients(context().taskText(key(), parameter::kEmailList), key());
    context().log(QStringLiteral("Loaded alert thread for database: \"%1\"").arg(database));
    return true;
}

bool AlertWorker::begin() {
    context().log(QStringLiteral("Alert thread started for database \"%1\"").arg(key().databaseText()));
    return true;
}

std::chrono::milliseconds AlertWorker::interval() const { return minutesOf(context(), refreshMinutes_); }

QString AlertWorker::failureLine(const QString& error) const { return QStringLiteral("Alert thread exception - ") + error; }

// A failure to connect database_ is not caught here and leaves runCycle. An AWR failure is only
// logged, so STATSPACK properties are still evaluated.
void AlertWorker::connectSessions() {
    database_->connect();
    if (awr_ && !awr_->isConnected()) {
        try {
            awr_->connect();
        } catch (const db::DbError& error) {
            context().log(QStringLiteral("Alert thread: Unable to connect to AWR repository. Error encountered - ") +
                          error.message());
        }
    }
}

void AlertWorker::disconnectSessions() {
    if (database_) database_->disconnect();
    if (awr_) awr_->disconnect();
}

// When there is no connected AWR session, the AWR pair is default-constructed. A stop request is
// checked before each property, so a long list can be cut short between evaluations.
void AlertWorker::runCycle() {
    connectSessions();
    const SnapshotPair statspack = usablePairOf(*database_, false);
    const SnapshotPair awr = awr_ && awr_->isConnected() ? usablePairOf(*awr_, true) : SnapshotPair{};
    for (const alerting::StatisticProperty& property : dueProperties(statspack, awr)) {
        if (stopRequested()) break;
        const SnapshotPair& pair = property.awr ? awr : statspack;
        // Skipped properties are not marked, so the due query returns them again in a later cycle.
        if (!pair.usable) continue;  // kept for a later cycle
        evaluate(property, pair, property.awr ? *awr_ : *database_);
    }
    context().log(QStringLiteral("Alert thread refreshed for database \"%1\" at %2")
                      .arg(key().databaseText(), serviceTimeText(QDateTime::currentDateTime())));
    disconnectSessions();
}

// Success erases the remembered error, so the same error after a recovery is logged again.
AlertWorker::SnapshotPair AlertWorker::usablePairOf(db::DbSession& session, bool awr) {
    // A logon that sees one kind of history only (SYS of an AWR task has no STATSPACK tables) still
    // evaluates the other kind.
    try {
        const SnapshotPair pair = pairOf(session, awr);
        lastErrors_.erase(awr ? kAwrPairKey : kStatspackPairKey);
        return pair;
    } catch (const db::DbError& error) {
        logErrorOnce(awr ? kAwrPairKey : kStatspackPairKey, error.message());
        return {};
    }
}

// For example, snapshots 40, 41 and 42 give end 42 and begin 41. If one startup time covers both,
// the count is 1 and the pair is usable; a restart between them gives 2. An end of 0 means no
// snapshots, and a begin of 0 means only one.
AlertWorker::SnapshotPair AlertWorker::pairOf(db::DbSession& session, bool awr) const {
    const QString table = awr ? QStringLiteral("dba_hist_snapshot") : QStringLiteral("Stats$Snapshot");
    const auto highest = [&](const QString& sql, qint64 below) {
        db::DbQuery query(session);
        query.setSql(sql);
        query.setInteger(QStringLiteral("DbId"), key().dbid);
        query.setInteger(QStringLiteral("Inst_Num"), key().instanceNumber);
        if (below > 0) query.setInteger(QStringLiteral("Snap_Id"), below);
        query.open();
        return query.field(0).asInteger();
    };
    SnapshotPair pair;
    pair.end = highest(QStringLiteral("Select NVL(Max(Snap_Id),0) Snap_Id2 From %1 Where DbId = :DbId and "
                                      "Instance_Number = :Inst_Num")
                           .arg(table),
                       0);
    if (pair.end <= 0) return pair;
    pair.begin = highest(QStringLiteral("Select NVL(Max(Snap_Id),0) Snap_Id1 From %1 Where DbId = :DbId and "
                                        "Instance_Number = :Inst_Num and Snap_Id < :Snap_Id")
                             .arg(table),
                         pair.end);
    if (pair.begin <= 0) return pair;
    db::DbQuery startups(session);
    startups.setSql(QStringList{
        QStringLiteral("select count(distinct startup_time) from %1 t where dbid = :dbid and instance_number = :inst_num and ")
            .arg(awr ? QStringLiteral("dba_hist_snapshot") : QStringLiteral("stats$snapshot")),
        QStringLiteral(" snap_id in (:start_id,:end_id)")});
    startups.setInteger(QStringLiteral("dbid"), key().dbid);
    startups.setInteger(QStringLiteral("inst_num"), key().instanceNumber);
    startups.setInteger(QStringLiteral("start_id"), pair.begin);
    startups.setInteger(QStringLiteral("end_id"), pair.end);
    startups.open();
    pair.usable = startups.field(0).asInteger() == 1;
    return pair;
}

// A property is due when its recorded snapshot is below the current end of its kind. Without an
// AWR session, -1 is bound, so AWR properties with a non-negative snapshot never match. The commit
// ends the read on the shared repository session.
std::vector<alerting::StatisticProperty> AlertWorker::dueProperties(const SnapshotPair& statspack,
                                                                    const SnapshotPair& awr) const {
    return context().repository().use([&](db::DbSession& repository) {
        db::DbQuery query(repository);
        query.setSql(QStringList{
            QStringLiteral("Select * From orx_alert_def where dbid = :dbid and inst_num = :inst_num and active = 'Y' "),
            QStringLiteral(" and ( ((snap_id < :snap_id) and (awr = 'N')) or ((snap_id < :awr_snap_id) and (awr = 'Y')) )")});
        query.setInteger(QStringLiteral("dbid"), key().dbid);
        query.setInteger(QStringLiteral("inst_num"), key().instanceNumber);
        query.setInteger(QStringLiteral("snap_id"), statspack.end);
        query.setInteger(QStringLiteral("awr_snap_id"), awr_ ? awr.end : -1);
        query.open();
        std::vector<alerting::StatisticProperty> due;
        for (; !query.eof(); query.next()) due.push_back(alerting::StatisticProperty::fromRow(query));
        repository.commit();
        return due;
    });
}

// A database error leaves the property unmarked and due again. A missing value counts as within
// the threshold, which clears breached_ and marks the snapshot.
void AlertWorker::evaluate(const alerting::StatisticProperty& property, const SnapshotPair& pair,
                           db::DbSession& session) {
    std::optional<double> value;
    try {
        value = alerting::PropertyEvaluator(session).value(property, pair.begin, pair.end);
    } catch (const db::DbError& error) {
        logErrorOnce(property.id, error.message());
        return;  // evaluated again at the next cycle
    }
    lastErrors_.erase(property.id);
    if (value && breaches(property, *value)) {
        // The breach holds a pointer to the pair, which lives in runCycle and outlasts this call.
        raise(property, {*value, &pair, session.server().toUpper()});
        return;
    }
    breached_.erase(property.id);
    markEvaluated(property, pair.end, nullptr, {});
}

// The snapshot is marked and the history row written whether or not mail goes out. sentTo lists
// the recipients that accepted the mail, one per line, and stays empty when mailing is off or the
// breach repeats.
void AlertWorker::raise(const alerting::StatisticProperty& property, const Breach& breach) {
    StatisticAlert alert;
    alert.kind = property.awr ? SnapshotKind::Awr : SnapshotKind::Statspack;
    alert.database = breach.server;
    alert.snapshot = breach.pair->end;
    alert.alertedAt = serviceTimeText(QDateTime::currentDateTime());
    alert.message = property.message;
    alert.value = breach.value;
    alert.operation = property.operation;
    alert.threshold = property.threshold;

    QString sentTo;
    if (breachedBefore(property)) {
        context().log(QStringLiteral("Alert thread: statistic \"%1\" of database \"%2\" is still beyond its threshold at "
                                     "snapshot# %3; the alert is not mailed again until the value has been back "
                                     "within the threshold.")
                          .arg(property.statName, key().databaseText())
                          .arg(breach.pair->end));
    } else if (sendMail_) {
        for (const SendResult& result : context().sendMail(addressedTo(statisticAlertMail(alert), recipients_)))
            if (result.ok()) sentTo += result.recipient + QLatin1Char('\n');
    }
    breached_.insert(property.id);
    const QString history = alertHistoryMessage(alert);
    markEvaluated(property, breach.pair->end, storeAlerts_ ? &history : nullptr, sentTo);
}

// The in-memory set answers first. Otherwise, a history row at the property's previously marked
// snapshot means the last evaluation already breached, which also holds across a restart of the
// worker.
bool AlertWorker::breachedBefore(const alerting::StatisticProperty& property) const {
    if (breached_.contains(property.id)) return true;
    return context().repository().use([&](db::DbSession& repository) {
        db::DbQuery query(repository);
        query.setSql(QStringLiteral("select count(1) from orx_alert_history where stat_id = :stat_id and snap_id = :snap_id"));
        query.setInteger(QStringLiteral("stat_id"), property.id);
        query.setInteger(QStringLiteral("snap_id"), property.snapId);
        query.open();
        const bool found = query.field(0).asInteger() > 0;
        repository.commit();
        return found;
    });
}

// The update and the optional history row run in one transaction on the repository session.
void AlertWorker::markEvaluated(const alerting::StatisticProperty& property, qint64 end, const QString* historyText,
                                const QString& sentTo) const {
    context().repository().use([&](db::DbSession& repository) {
        db::inTransaction(repository, [&] {
            db::DbStatement mark(repository);
            mark.setSql(QStringLiteral("Begin update orx_alert_def Set Snap_Id = :Snap_Id Where Id = :Id; end;"));
            mark.setInteger(QStringLiteral("Snap_Id"), end);
            mark.setInteger(QStringLiteral("Id"), property.id);
            mark.execute();
            // Leaving the lambda here commits the mark alone.
            if (!historyText) return;
            // The history row commits the mark with it: both or neither.
            alerting::AlertRecord alert;
            alert.statId = property.id;
            alert.snapId = end;
            alert.created = QDateTime::currentDateTime();
            alert.message = *historyText;
            alert.sentTo = sentTo;
            alerting::AlertHistory(repository).record(alert);
        });
    });
}

// Logs only when the message differs from the last one stored under this key. The pair keys and
// the property ids share one map.
void AlertWorker::logErrorOnce(qint64 key, const QString& error) {
    QString& last = lastErrors_[key];
    if (last == error) return;
    last = error;
    context().log(failureLine(error));
}

void AlertWorker::end() {
    context().log(QStringLiteral("Alert thread stopped for database \"%1\"").arg(key().databaseText()));
    disconnectSessions();
    context().log(QStringLiteral("Alert thread disconnected from database \"%1\"").arg(key().databaseText()));
}

}  // namespace orx::service
