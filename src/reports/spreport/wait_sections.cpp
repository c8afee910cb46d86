/*
 * Builds two Statspack report sections from system-event deltas between a begin and an end
 * snapshot: the top-five list and the full wait-event table. Both sections read their rows through
 * waitedEvents. The release the interval reports through atLeast decides the time column the query
 * reads, whether CPU time joins the ranking, which header layout is printed and whether an
 * average-wait column appears. Every figure is held in seconds and turned back into the printed
 * unit only by waitTime.
 */
#include "reports/spreport/report_sections.h"
#include "reports/spreport/statspack_interval.h"
#include "reports/spreport/text_columns.h"

#include "repository/db/db_query.h"

#include <algorithm>
#include <vector>

namespace orx::reports::spreport {
namespace {

// One event's change over the interval. `seconds` is always in seconds whatever the release, and
// `cpu` marks the added CPU row, whose waits are not printed.
struct EventDelta {
    QString event;
    double waits = 0;
    double timeouts = 0;
    double seconds = 0;
    bool cpu = false;
};

// Before 9.2 the report counts wait time in centiseconds, from 9.2 in seconds.
bool inCentiseconds(const StatspackInterval& interval) { return !interval.atLeast(920); }

// Converts seconds back into the printed unit: 3.2 seconds prints "320" before 9.2 and "3" from
// 9.2 on.
QString waitTime(const StatspackInterval& interval, double seconds) {
    return inCentiseconds(interval) ? grouped(seconds * 100) : grouped(seconds);
}

// The non-idle events that were waited for in the interval, the longest first. 8.1.7 keeps the
// time in centiseconds, the later releases in microseconds.
std::vector<EventDelta> waitedEvents(const StatspackInterval& interval) {
    // The time column and its scale into seconds depend on the release. %1 occurs twice in the
    // SQL, so the end snapshot and the begin snapshot get the same expression.
    const QString time = interval.atLeast(901) ? QStringLiteral("time_waited_micro * 0.000001")
                                               : QStringLiteral("time_waited * 0.01");
    // The (+) outer joins let an event missing from the begin snapshot count from zero through
    // nvl. Only events whose wait count grew are kept. The final ordering by event name fixes the
    // order among equal times and waits.
    const QString sql = QStringLiteral(
        "select e.event, e.total_waits - nvl(b.total_waits, 0) waits, e.total_timeouts - nvl(b.total_timeouts, 0) timeouts, "
        "(e.%1) - nvl(b.%1, 0) secs "
        "from stats$system_event e, stats$system_event b "
        "where e.snap_id = :eid and e.dbid = :dbid and e.instance_number = :inst "
        "and b.snap_id (+) = :bid and b.dbid (+) = e.dbid and b.instance_number (+) = e.instance_number "
        "and b.event (+) = e.event and e.total_waits > nvl(b.total_waits, 0) "
        "and e.event not in (select i.event from stats$idle_event i) "
        "order by secs desc, waits desc, e.event")
                            .arg(time);
    const auto rows = interval.query(sql);
    std::vector<EventDelta> events;
    for (; !rows->eof(); rows->next())
        events.push_back({rows->field(0).asText(), rows->field(1).asNumber(), rows->field(2).asNumber(),
                          rows->field(3).asNumber()});
    return events;
}

}  // namespace

QStringList topEventsSection(const StatspackInterval& interval) {
    std::vector<EventDelta> events = waitedEvents(interval);
    const bool timed = interval.atLeast(920);
    if (timed) {
        // From 9.2 the CPU the sessions used competes with the waits for the top places.
        events.push_back({QStringLiteral("CPU time"), 0, 0,
                          interval.statistic(QStringLiteral("CPU used by this session")) / 100, true});
        // The stable sort keeps the SQL order (waits, then name) among rows with equal seconds.
        std::stable_sort(events.begin(), events.end(),
                         [](const EventDelta& a, const EventDelta& b) { return a.seconds > b.seconds; });
    }
    // The total covers every event, not only the five printed, plus CPU from 9.2 on, so the
    // printed percentages can add up to less than 100.
    double total = 0;
    for (const EventDelta& e : events) total += e.seconds;
    const bool withAverage = interval.atLeast(1010);
    QStringList lines;
    std::vector<TextColumn> columns;
    if (!timed) {
        columns = {{44, true}, {12}, {12}, {7}};
        // arg with a field width right-aligns the text in that width, putting the second header
        // row's labels over the right-hand columns after the tilde underline.
        lines << QStringLiteral("Top 5 Wait Events")
              << QStringLiteral("~~~~~~~~~~~~~~~~~%1").arg(QStringLiteral("Wait     % Total"), 61)
              << tableLine(columns, {QStringLiteral("Event"), QStringLiteral("Waits"), QStringLiteral("Time (cs)"),
                                     QStringLiteral("Wt Time")});
    } else if (!withAverage) {
        columns = {{44, true}, {12}, {11}, {8}};
        lines << QStringLiteral("Top 5 Timed Events")
              << QStringLiteral("~~~~~~~~~~~~~~~~~~%1").arg(QStringLiteral("% Total"), 60)
              << tableLine(columns, {QStringLiteral("Event"), QStringLiteral("Waits"), QStringLiteral("Time (s)"),
                                     QStringLiteral("Ela Time")});
    } else {
        columns = {{41, true}, {12}, {11}, {6}, {6}};
        // From 10.1 on, the title line itself carries the upper half of the two-line column
        // labels.
        lines << QStringLiteral("Top 5 Timed Events%1").arg(QStringLiteral("Avg %Total"), 62)
              << QStringLiteral("~~~~~~~~~~~~~~~~~~%1").arg(QStringLiteral("wait   Call"), 62)
              << tableLine(columns, {QStringLiteral("Event"), QStringLiteral("Waits"), QStringLiteral("Time (s)"),
                                     QStringLiteral("(ms)"), QStringLiteral("Time")});
    }
    lines << dashLine(columns);
    // At most five rows are printed, and fewer when fewer events had waits.
    for (std::size_t i = 0; i < events.size() && i < 5; ++i) {
        const EventDelta& e = events[i];
        QStringList cells{e.event, e.cpu ? QString() : grouped(e.waits), waitTime(interval, e.seconds)};
        // The average wait in milliseconds: 2 seconds over 400 waits gives 1000 * 2 / 400 = "5".
        // The cell is blank for CPU or for zero waits.
        if (withAverage) cells << (e.cpu || e.waits == 0 ? QString() : grouped(1000 * e.seconds / e.waits));
        cells << percent(e.seconds, total);
        lines << tableLine(columns, cells);
    }
    lines << QString();
    return lines;
}

QStringList waitEventsSection(const StatspackInterval& interval) {
    const bool centiseconds = inCentiseconds(interval);
    const std::vector<TextColumn> columns{{28, true}, {12}, {10}, {10}, {6}, {8}};
    QStringList lines{interval.sectionTitle(QStringLiteral("Wait Events")),
                      centiseconds ? QStringLiteral("-> cs - centisecond -  100th of a second")
                                   : QStringLiteral("-> s  - second, cs - centisecond, ms - millisecond"),
                      QStringLiteral("-> ordered by wait time desc, waits desc (idle events not shown)"),
                      QString(),
                      QStringLiteral("%1").arg(QStringLiteral("Avg"), 67),
                      QStringLiteral("%1").arg(QStringLiteral("Total Wait   wait    Waits"), 79),
                      tableLine(columns, {QStringLiteral("Event"), QStringLiteral("Waits"), QStringLiteral("Timeouts"),
                                          centiseconds ? QStringLiteral("Time (cs)") : QStringLiteral("Time (s)"),
                                          QStringLiteral("(ms)"), QStringLiteral("/txn")}),
                      dashLine(columns)};
    // The last column divides each event's waits by the interval's transactions and prints one
    // decimal.
    const double transactions = interval.transactions();
    for (const EventDelta& e : waitedEvents(interval))
        lines << tableLine(columns, {e.event, grouped(e.waits), grouped(e.timeouts), waitTime(interval, e.seconds),
                                     e.waits > 0 ? grouped(1000 * e.seconds / e.waits) : QString(),
                                     grouped(e.waits / transactions, 1)});
    lines << QString();
    return lines;
}

}  // namespace orx::reports::spreport
