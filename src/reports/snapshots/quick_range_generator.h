#pragma once

#include "reports/snapshots/database_entry.h"
#include "reports/snapshots/saved_snapshot_ranges.h"

#include <QDate>
#include <QTime>

#include <array>
#include <vector>

namespace orx::db {
class DbSession;
}

namespace orx::reports {

// The "Quick Snapshot Ranges Select" generator: day, week or month intervals of a database's
// history from a start date on, read with one query.
class QuickRangeGenerator {
public:
    enum class IntervalType { Day, Week, Month };

    struct Request {
        QDate startDate;
        IntervalType type = IntervalType::Day;
        QTime startTime{0, 0};
        QTime finishTime{23, 59};
        std::array<bool, 7> weekDays{true, true, true, true, true, true, true};  // Sunday first
        int count = 1;  // ranges to generate, 1 to 100000
    };

    QuickRangeGenerator(db::DbSession& database, bool awr) : database_(database), awr_(awr) {}

    // The refusal of a request ("The start date is not specified." ...), or empty when it is fine.
    static QString refusal(const Request& request);
    // Ranges up to `today` (the database's current day), at most request.count of them; a range
    // is kept when its day or period has snapshots at both ends.
    std::vector<SnapshotRange> generate(const DatabaseEntry& database, const Request& request, const QDate& today) const;

private:
    struct Taken {
        qint64 snapId;
        QDateTime time;
    };
    std::vector<Taken> snapshotsFrom(const DatabaseEntry& database, const QDate& from) const;

    db::DbSession& database_;
    bool awr_;
};

}  // namespace orx::reports
