#pragma once

#include "alerting/statistic_property.h"
#include "service/host/service_worker.h"

#include <QStringList>

#include <map>
#include <memory>
#include <set>

namespace orx::db {
class DbSession;
}

namespace orx::service {

// Watches one database's statistic properties: at every new snapshot (STATSPACK, and AWR when the
// configuration has an "AWR Task" for the database) it compares each active property's value over
// the last interval with its threshold, mails the recipients and stores the alert.
class AlertWorker : public ServiceWorker {
public:
    AlertWorker(ServiceContext& context, TaskKey key);
    ~AlertWorker() override;

    bool prepare() override;

protected:
    bool begin() override;
    void runCycle() override;
    void end() override;
    std::chrono::milliseconds interval() const override;
    QString failureLine(const QString& error) const override;

private:
    // The last two snapshots of one kind; usable when both exist and lie in one instance start-up.
    struct SnapshotPair {
        qint64 begin = 0;
        qint64 end = 0;
        bool usable = false;
    };
    struct Breach {
        double value = 0;
        const SnapshotPair* pair = nullptr;
        QString server;
    };

    void connectSessions();
    void disconnectSessions();
    SnapshotPair pairOf(db::DbSession& session, bool awr) const;
    SnapshotPair usablePairOf(db::DbSession& session, bool awr);
    std::vector<alerting::StatisticProperty> dueProperties(const SnapshotPair& statspack, const SnapshotPair& awr) const;
    void evaluate(const alerting::StatisticProperty& property, const SnapshotPair& pair, db::DbSession& session);
    void raise(const alerting::StatisticProperty& property, const Breach& breach);
    // Whether the property's previous evaluation breached its threshold too.
    bool breachedBefore(const alerting::StatisticProperty& property) const;
    // Marks the property evaluated for the pair's end, with the alert's history row when there
    // is one, in one repository transaction.
    void markEvaluated(const alerting::StatisticProperty& property, qint64 end, const QString* historyText,
                       const QString& sentTo) const;
    // Logs an error of a property (by its id) or of a snapshot pair when it differs from the last
    // one logged for it, so a lasting fault is not repeated every cycle.
    void logErrorOnce(qint64 key, const QString& error);
    static constexpr qint64 kStatspackPairKey = -1;
    static constexpr qint64 kAwrPairKey = -2;

    std::unique_ptr<db::DbSession> database_;
    std::unique_ptr<db::DbSession> awr_;
    bool awrTask_ = false;
    int refreshMinutes_ = 60;
    bool storeAlerts_ = true;
    bool sendMail_ = true;
    QStringList recipients_;
    std::map<qint64, QString> lastErrors_;
    std::set<qint64> breached_;
};

}  // namespace orx::service
