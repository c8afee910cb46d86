#pragma once

#include "alerting/statistic_property.h"

#include <optional>
#include <vector>

namespace orx::db {
class DbSession;
}

namespace orx::alerting {

// The statistic properties of the repository: read, written and removed with the repository
// session. Every write is committed on its own, as the page saves one property after another.
class PropertyStore {
public:
    explicit PropertyStore(db::DbSession& repository) : repository_(repository) {}

    // Every property of one database instance, STATSPACK and AWR alike, in id order.
    std::vector<StatisticProperty> loadForDatabase(qint64 dbid, int instanceNumber) const;
    std::optional<StatisticProperty> find(qint64 id) const;

    // Stores a new property; its new identifier is written into it.
    void insert(StatisticProperty& property);
    // Stores a new property without committing, inside the caller's transaction; its new id.
    qint64 insertRow(const StatisticProperty& property);
    // Writes what the editor changes; never the report link, row key, column, name, SQL text,
    // snap_id or kind.
    void update(const StatisticProperty& property);
    // Removes the property with its baselines, schedules, favourites and alert history.
    void remove(qint64 id);

private:
    db::DbSession& repository_;
};

}  // namespace orx::alerting
