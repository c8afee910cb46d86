/*
 * Builds day, week or month snapshot ranges from one read of the history. snapshotsFrom loads
 * every snapshot from the start date on, in time order. generate then walks calendar periods up to
 * today and takes, from that single list, the first snapshot in each period's opening window and
 * the last one in its closing window. generate does not check the request itself; refusal does.
 */
#include "reports/snapshots/quick_range_generator.h"

#include "repository/db/db_query.h"
#include "repository/db/db_session.h"

#include <algorithm>
#include <optional>

namespace orx::reports {
namespace {


// The first (or last) snapshot taken within [from, to].
template <typename List>
std::optional<qint64> firstWithin(const List& taken, const QDateTime& from, const QDateTime& to) {
    // Both helpers rely on the list being in time order, so the first match scanning forward is
    // the earliest and the first match scanning backward is the latest. Both window ends are
    // inclusive.
    for (const auto& snapshot : taken) {
        if (snapshot.time >= from && snapshot.time <= to) return snapshot.snapId;
    }
    return std::nullopt;
}

template <typename List>
std::optional<qint64> lastWithin(const List& taken, const QDateTime& from, const QDateTime& to) {
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
        if (it->time >= from && it->time <= to) return it->snapId;
    }
    return std::nullopt;
}

QDateTime endOfDay(const QDate& day) { return day.endOfDay(); }

// QDate numbers Monday 1 to Sunday 7, so the remainder runs Sunday 0, Monday 1 … Saturday 6, the
// order of Request::weekDays.
int weekDayIndex(const QDate& day) { return day.dayOfWeek() % 7; }  // Sunday 0

}  // namespace

QString QuickRangeGenerator::refusal(const Request& request) {
    if (!request.startDate.isValid()) return QStringLiteral("The start date is not specified.");
    // Week days only matter for day intervals, so week and month requests pass even with every day
    // unchecked.
    const bool anyDay = std::any_of(request.weekDays.begin(), request.weekDays.end(), [](bool on) { return on; });
    if (request.type == IntervalType::Day && !anyDay) return QStringLiteral("Please, check at least one week day.");
    return {};
}

std::vector<QuickRangeGenerator::Taken> QuickRangeGenerator::snapshotsFrom(const DatabaseEntry& database,
                                                                          const QDate& from) const {
    // AWR filters and orders by each interval's end time, STATSPACK by snap_time; snap_id orders
    // snapshots that share a time.
    const QString time = awr_ ? QStringLiteral("end_interval_time") : QStringLiteral("snap_time");
    db::DbQuery query(database_);
    query.setSql(QStringLiteral("select snap_id, %1 from %2 Where DbId = :DbId and Instance_Number = :inst_num "
                                "and %1 >= :dt order by %1, snap_id")
                     .arg(time, awr_ ? QStringLiteral("dba_hist_snapshot") : QStringLiteral("Stats$Snapshot")));
    query.setNumber(QStringLiteral("DbId"), static_cast<double>(database.dbid));
    query.setNumber(QStringLiteral("inst_num"), database.instanceNumber);
    query.setDateTime(QStringLiteral("dt"), from.startOfDay());
    query.open();
    std::vector<Taken> taken;
    taken.reserve(static_cast<std::size_t>(query.recordCount()));
    for (; !query.eof(); query.next()) taken.push_back({query.field(0).asInteger(), query.field(1).asDateTime()});
    return taken;
}

std::vector<SnapshotRange> QuickRangeGenerator::generate(const DatabaseEntry& database, const Request& request,
                                                         const QDate& today) const {
    const std::vector<Taken> taken = snapshotsFrom(database, request.startDate);
    std::vector<SnapshotRange> ranges;
    // A range needs both ends and a start id no greater than the end id. Otherwise the period is
    // passed over and does not count toward request.count.
    const auto keep = [&](std::optional<qint64> start, std::optional<qint64> end) {
        if (start && end && *start <= *end) ranges.push_back({QString(), *start, *end});
    };
    const auto full = [&] { return static_cast<int>(ranges.size()) >= request.count; };
    switch (request.type) {
    case IntervalType::Day:
        // A day counts once its start time has come, so today only when the start time is 00:00.
        for (QDate day = request.startDate; !full() && QDateTime(day, request.startTime) <= today.startOfDay();
             day = day.addDays(1)) {
            // A skipped week day does not use up the count.
            if (!request.weekDays.at(static_cast<std::size_t>(weekDayIndex(day)))) continue;
            // The start is the first snapshot from the start time to midnight, and the finish is
            // the last snapshot from midnight to the finish time. With 08:00 and 18:00, snapshots
            // at 07:30, 09:00 and 17:00 give 09:00 to 17:00.
            keep(firstWithin(taken, QDateTime(day, request.startTime), endOfDay(day)),
                 lastWithin(taken, day.startOfDay(), QDateTime(day, request.finishTime)));
        }
        break;
    case IntervalType::Week:
    case IntervalType::Month:
        for (QDate day = request.startDate; !full() && day <= today;) {
            // A period ends the day before the next one begins, cut at today. A week from 3 March
            // takes its start snapshot on 3 March and its finish snapshot on 9 March.
            const QDate next = request.type == IntervalType::Week ? day.addDays(7) : day.addMonths(1);
            const QDate last = std::min(next.addDays(-1), today);
            keep(firstWithin(taken, day.startOfDay(), endOfDay(day)), lastWithin(taken, last.startOfDay(), endOfDay(last)));
            day = next;
        }
        break;
    }
    return ranges;
}

}  // namespace orx::reports
