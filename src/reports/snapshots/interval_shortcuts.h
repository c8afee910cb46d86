#pragma once

#include "reports/snapshots/database_entry.h"

#include <QDate>

#include <optional>

namespace orx::db {
class DbSession;
}

namespace orx::reports {

// The calendar shortcuts of the interval selectors: each finds the first and the last snapshot of
// a stretch of the history with one PL/SQL block per bound. A bound is known only when the block
// found a snapshot (a result greater than 0).
class IntervalShortcuts {
public:
    enum class Shortcut { Today, Startup, ParticularDay, FromDaysAgo };

    struct Bounds {
        std::optional<qint64> start;
        std::optional<qint64> finish;
    };

    IntervalShortcuts(db::DbSession& database, bool awr) : database_(database), awr_(awr) {}

    Bounds today(const DatabaseEntry& database) const;
    // The snapshots taken since the instance's current startup.
    Bounds startup(const DatabaseEntry& database) const;
    Bounds particularDay(const DatabaseEntry& database, const QDate& day) const;
    // From the first snapshot `to` days ago to the last one `from` days ago; the caller checks
    // that from < to.
    Bounds fromDaysAgo(const DatabaseEntry& database, int from, int to) const;

    // The text of the block for one bound, as it is sent.
    static QString blockSql(Shortcut shortcut, bool awr, bool finish);

private:
    std::optional<qint64> bound(Shortcut shortcut, bool finish, const DatabaseEntry& database,
                                const std::optional<QDate>& day, int days) const;

    db::DbSession& database_;
    bool awr_;
};

}  // namespace orx::reports
