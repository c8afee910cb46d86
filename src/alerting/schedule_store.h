#pragma once

#include "alerting/schedule.h"

#include <optional>
#include <vector>

namespace orx::db {
class DbSession;
}

namespace orx::alerting {

// A schedule with the name of its statistic, as the "Scheduled Statistics" branch lists it.
struct ScheduledStatistic {
    QString statName;
    Schedule schedule;
};

// The statistic schedules of the repository; every write is committed on its own.
class ScheduleStore {
public:
    explicit ScheduleStore(db::DbSession& repository) : repository_(repository) {}

    // The identifier of the statistic's schedule, if it has one.
    std::optional<qint64> idOfStatistic(qint64 statId) const;
    std::optional<Schedule> find(qint64 id) const;
    // Stores a new schedule; its new identifier is written into it.
    void insert(Schedule& schedule);
    void update(const Schedule& schedule);
    void remove(qint64 id);

    // The "Scheduled Statistics" (or "AWR Scheduled Statistics") branch of one database instance.
    std::vector<ScheduledStatistic> branch(qint64 dbid, int instanceNumber, bool awr) const;

private:
    db::DbSession& repository_;
};

}  // namespace orx::alerting
