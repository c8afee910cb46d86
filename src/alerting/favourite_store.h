#pragma once

#include <QString>

#include <vector>

namespace orx::db {
class DbSession;
}

namespace orx::alerting {

// A row of ORX_FV_STAT with the name of its statistic.
struct Favourite {
    qint64 id = 0;
    qint64 statId = 0;
    QString statName;
};

// The favourite statistics of each database instance, read and written with the repository
// session; every write is committed on its own.
class FavouriteStore {
public:
    explicit FavouriteStore(db::DbSession& repository) : repository_(repository) {}

    bool contains(qint64 dbid, int instanceNumber, qint64 statId) const;
    // The new favourite's id.
    qint64 add(qint64 dbid, int instanceNumber, qint64 statId);
    void remove(qint64 id);
    // The favourites of one kind (AWR or STATSPACK) whose statistic still exists.
    std::vector<Favourite> list(qint64 dbid, int instanceNumber, bool awr) const;

private:
    db::DbSession& repository_;
};

}  // namespace orx::alerting
