#pragma once

#include "reports/snapshots/database_entry.h"

#include <QString>

#include <vector>

namespace orx::db {
class DbSession;
}

namespace orx::reports {

// A snapshot interval by its snapshot ids: a named range kept in the repository, or an unnamed
// range of the trend list.
struct SnapshotRange {
    QString name;
    qint64 start = 0;
    qint64 end = 0;

    bool operator==(const SnapshotRange&) const = default;
};

// The named snapshot ranges of ORX_STORED_SNAP_RANGES for one kind (STATSPACK or AWR), kept in the
// repository session.
class SavedSnapshotRanges {
public:
    SavedSnapshotRanges(db::DbSession& repository, bool awr) : repository_(repository), awr_(awr) {}

    // The database's ranges of this kind, by name.
    std::vector<SnapshotRange> list(const DatabaseEntry& database) const;
    // A database's range names are one namespace for both kinds (the table's key), so a name may be
    // taken by a range of the other kind.
    bool nameInUse(const DatabaseEntry& database, const QString& name) const;
    // Stores the range under its name, replacing the range of that name (the caller asks first);
    // commits.
    void save(const DatabaseEntry& database, const SnapshotRange& range);
    // Removes the database's range of this kind with that name; commits.
    void remove(const DatabaseEntry& database, const QString& name);

private:
    void deleteNamed(const DatabaseEntry& database, const QString& name, bool onlyThisKind);

    db::DbSession& repository_;
    bool awr_;
};

}  // namespace orx::reports
