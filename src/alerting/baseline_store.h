#pragma once

#include "alerting/baseline.h"

#include <optional>
#include <vector>

namespace orx::db {
class DbSession;
}

namespace orx::alerting {

// The baselines of the repository; every write is committed on its own.
class BaselineStore {
public:
    explicit BaselineStore(db::DbSession& repository) : repository_(repository) {}

    // Stores a new baseline; its new identifier is written into it.
    void insert(Baseline& baseline);
    // Name, snapshots and comments; never the statistic or the kind.
    void update(const Baseline& baseline);
    void remove(qint64 id);

    // The "Stored Baselines" (or "AWR Stored Baselines") branch of one database instance.
    std::vector<StoredBaseline> branch(qint64 dbid, int instanceNumber, bool awr) const;
    // The chart's "Load Baseline" list: the baselines of the kind whose name holds the database
    // name, or all of them.
    std::vector<StoredBaseline> pickList(qint64 dbid, int instanceNumber, bool awr, const QString& databaseName,
                                         bool allBaselines) const;

private:
    db::DbSession& repository_;
};

}  // namespace orx::alerting
