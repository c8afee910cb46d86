#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

namespace orx {
class PromptService;
}
namespace orx::db {
class DbSession;
}

namespace orx::alerting {

// Which alerts a list shows: those of one statistic, of one database instance, or none, in one
// kind (STATSPACK or AWR), optionally only the new ones.
struct AlertFilter {
    enum class Scope { Nothing, Statistic, Database };
    Scope scope = Scope::Nothing;
    qint64 statId = 0;
    qint64 dbid = 0;
    int instanceNumber = 0;
    bool awr = false;
    bool onlyNew = false;  // "Show Only Not Acknowledged Alerts"

    static AlertFilter statistic(qint64 statId, bool awr) { return {Scope::Statistic, statId, 0, 0, awr, false}; }
    static AlertFilter database(qint64 dbid, int instanceNumber, bool awr) {
        return {Scope::Database, 0, dbid, instanceNumber, awr, false};
    }
};

// One row of ORX_ALERT_HISTORY with its statistic's name.
struct AlertRecord {
    qint64 id = 0;
    qint64 statId = 0;
    QString statName;
    qint64 snapId = 0;
    QDateTime created;
    QString message;        // msg
    QString sentTo;         // sent_to
    bool acknowledged = false;  // status "Y"; "N" for a new alert
    QString notes;          // the user's comments
};

// A registered database instance and its number of new alerts.
struct DatabaseAlertCount {
    QString database;  // name ":" instance number
    qint64 newAlerts = 0;
};

// The alerts the service raised, as the viewer lists, acknowledges, comments and clears them.
// Alerts of a statistic that no longer exists are in no list and no count.
class AlertHistory {
public:
    explicit AlertHistory(db::DbSession& repository) : repository_(repository) {}

    // Newest first.
    std::vector<AlertRecord> list(const AlertFilter& filter) const;
    // Writes one row's status and comments, committed at once.
    void edit(qint64 id, bool acknowledged, const QString& notes);
    // After "Are you sure?" deletes every listed alert by its id in one transaction and says so.
    // False when the user said No.
    bool clear(const std::vector<AlertRecord>& listed, PromptService& prompts);
    // Stores an alert as the service's alert worker raises it (the comments are the user's, written
    // by edit); its new identifier is written into it. Committed.
    void record(AlertRecord& alert);

    // New alerts of one database instance's statistics.
    qint64 newAlertCount(qint64 dbid, int instanceNumber) const;
    // One count per registered database, in the registry's order.
    std::vector<DatabaseAlertCount> newAlertCounts() const;

private:
    db::DbSession& repository_;
};

}  // namespace orx::alerting
