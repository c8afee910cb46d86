/*
 * Lays out the AWR text report from the figures of one snapshot interval. Each table builder reads
 * IntervalFigures and formats cells with figure and percentOf. perUnit and percentage return NaN
 * instead of dividing by zero. awrReport fixes the section order: identity and snapshot headers,
 * load profile, efficiency, top timed events, time model, four SQL rankings, instance activity, IO
 * and segments. A release beginning with "11" changes the CPU event name and the titles of the
 * top-events table. The header builders, loadProfile, efficiencyPercentages and topTimedEvents
 * have external linkage.
 */
#include "engine/workload/awr_reports/awr_report.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

namespace orx::engine::workload::awr_reports {
namespace {

// Rows kept in the top timed events and segments tables; the SQL rankings use topSqlCount instead.
constexpr std::size_t topCount = 5;
constexpr std::size_t topSqlCount = 10;
constexpr double secondsPerMinute = 60;
constexpr double millisPerSecond = 1000;
// File read times are in centiseconds, and multiplying by 10 gives milliseconds.
constexpr double centisToMillis = 10;
// Result of a division by zero, handed to figure in place of an infinity.
const double unknown = std::numeric_limits<double>::quiet_NaN();

// 3600 over 1800 seconds gives 2; anything over 0 transactions gives NaN.
double perUnit(double total, double units) { return units == 0 ? unknown : total / units; }
// 25 of 200 gives 12.5. A zero whole gives NaN, and 100 minus NaN stays NaN in
// efficiencyPercentages.
double percentage(double part, double whole) { return whole == 0 ? unknown : 100 * part / whole; }

ReportTable loadProfileTable(const IntervalFigures& figures) {
    ReportTable table{"Load Profile", {}, {{"", 24, Align::Left}, {"Per Second", 15}, {"Per Transaction", 15}}, {}, {}, {}};
    // Per-second cells divide by the interval's elapsed seconds and per-transaction cells by
    // figures.transactions(), both shown with two decimals.
    const double seconds = figures.header().elapsedSeconds;
    const double transactions = figures.transactions();
    for (const auto& [name, total] : loadProfile(figures))
        table.rows.push_back({{name + ":", figure(perUnit(total, seconds), 2), figure(perUnit(total, transactions), 2)}, {}});
    return table;
}

ReportTable efficiencyTable(const IntervalFigures& figures) {
    ReportTable table{"Instance Efficiency Percentages (Target 100%)", {}, {{"", 34, Align::Left}, {"%", 8}}, {}, {}, {}};
    for (const auto& [name, percent] : efficiencyPercentages(figures)) table.rows.push_back({{name + ":", figure(percent, 2)}, {}});
    return table;
}

ReportTable topEventsTable(const IntervalFigures& figures) {
    // Prefix test on the release string; cpuEventName uses the same test.
    const bool eleven = figures.header().version.rfind("11", 0) == 0;
    ReportTable table{eleven ? "Top 5 Timed Foreground Events" : "Top 5 Timed Events",
                      {},
                      {{"Event", 30, Align::Left}, {"Waits", 10}, {"Time(s)", 9}, {"Avg wait (ms)", 8},
                       {eleven ? "% DB time" : "% Total Call Time", 6}, {"Wait Class", 12, Align::Left}},
                      {},
                      {},
                      {}};
    const double dbTime = figures.dbTimeSeconds();
    for (const EventFigures& event : topTimedEvents(figures, topCount)) {
        // topTimedEvents adds the CPU row with an empty wait class, and only that row has one. An
        // empty class therefore marks CPU, and its Waits and average-wait cells stay blank.
        const bool cpu = event.waitClass.empty();
        // The average wait is seconds times 1000 over waits: 12 seconds over 4000 waits gives 3
        // ms.
        table.rows.push_back({{event.name, cpu ? "" : figure(event.waits), figure(event.seconds),
                               cpu ? "" : figure(perUnit(event.seconds * millisPerSecond, event.waits)), percentOf(event.seconds, dbTime),
                               event.waitClass},
                              {}});
    }
    return table;
}

ReportTable timeModelTable(const IntervalFigures& figures) {
    ReportTable table{"Time Model Statistics",
                      {"Total time in database user-calls (DB Time): " + figure(figures.dbTimeSeconds(), 1) + "s",
                       "Statistics including the word \"background\" measure background process time, and so do not contribute "
                       "to the DB time statistic",
                       "Ordered by % or DB time desc, Statistic name"},
                      {{"Statistic Name", 40, Align::Left}, {"Time (s)", 16}, {"% of DB Time", 12}},
                      {},
                      {},
                      {}};
    // Copies the pairs so they can be sorted by time, largest first. The stable sort keeps the
    // incoming order among equal times.
    std::vector<std::pair<std::string, double>> rows(figures.timeModelFigures().begin(), figures.timeModelFigures().end());
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [name, seconds] : rows)
        table.rows.push_back({{name, figure(seconds, 1), name.find("background") == std::string::npos ? percentOf(seconds, figures.dbTimeSeconds()) : ""}, {}});
    return table;
}

// Prefixes the module, followed by two spaces, only when one is known.
std::string sqlDetail(const SqlFigures& sql) { return (sql.module.empty() ? "" : "Module: " + sql.module + "  ") + sql.text; }

// One SQL ranking. key orders the statements and decides which are shown, and cells gives the
// leading cells. sqlTable appends the SQL id last, which matches the sqlId column placed last.
struct SqlOrder {
    std::string title;
    std::vector<std::string> notes;
    std::vector<ReportColumn> columns;
    std::function<double(const SqlFigures&)> key;
    std::function<std::vector<std::string>(const SqlFigures&)> cells;
};

ReportTable sqlTable(const std::vector<SqlFigures>& all, const SqlOrder& order) {
    std::vector<SqlFigures> sorted = all;
    // Sorts a copy so every ranking starts from the same input; ties keep the order figures.sql()
    // gave.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const SqlFigures& a, const SqlFigures& b) { return order.key(a) > order.key(b); });
    ReportTable table{order.title, order.notes, order.columns, "SQL Text", {}, {}};
    for (std::size_t i = 0; i < sorted.size() && i < topSqlCount; ++i) {
        // With descending order, every statement after the first non-positive key is also zero or
        // less. Statements that used none of the measure are therefore left out, and a table can
        // end up with no rows.
        if (order.key(sorted[i]) <= 0) break;
        std::vector<std::string> cells = order.cells(sorted[i]);
        cells.push_back(sorted[i].sqlId);
        table.rows.push_back({cells, sqlDetail(sorted[i])});
    }
    return table;
}

std::vector<ReportTable> sqlTables(const IntervalFigures& figures) {
    const std::vector<SqlFigures> all = figures.sql();
    // Interval totals are read once and captured by value in the cell lambdas.
    const double dbTime = figures.dbTimeSeconds();
    const double gets = figures.statistic("session logical reads");
    const double reads = figures.statistic("physical reads");
    const ReportColumn sqlId{"SQL Id", 13, Align::Left};
    const std::vector<SqlOrder> orders = {
        {"SQL ordered by Elapsed Time",
         {"Resources reported for PL/SQL code includes the resources used by all SQL statements called by the code.",
          "% Total DB Time is the Elapsed Time of the SQL statement divided into the Total Database Time multiplied by 100"},
         {{"Elapsed Time (s)", 11}, {"CPU Time (s)", 11}, {"Executions", 10}, {"Elap per Exec (s)", 11}, {"% Total DB Time", 7}, sqlId},
         [](const SqlFigures& s) { return s.elapsed; },
         [dbTime](const SqlFigures& s) {
             // Elapsed 30 seconds over 6 executions gives 5.00 per execution. With 120 seconds of
             // DB time, the share is 25.0.
             return std::vector<std::string>{figure(s.elapsed, 0), figure(s.cpu, 0), figure(s.executions),
                                             figure(perUnit(s.elapsed, s.executions), 2), figure(percentage(s.elapsed, dbTime), 1)};
         }},
        {"SQL ordered by CPU Time",
         {"% Total DB Time is the Elapsed Time of the SQL statement divided into the Total Database Time multiplied by 100"},
         {{"CPU Time (s)", 11}, {"Elapsed Time (s)", 11}, {"Executions", 10}, {"CPU per Exec (s)", 11}, {"% Total DB Time", 7}, sqlId},
         [](const SqlFigures& s) { return s.cpu; },
         [dbTime](const SqlFigures& s) {
             // The % Total DB Time cell of the CPU ranking still uses elapsed time, not CPU time.
             return std::vector<std::string>{figure(s.cpu, 0), figure(s.elapsed, 0), figure(s.executions),
                                             figure(perUnit(s.cpu, s.executions), 2), figure(percentage(s.elapsed, dbTime), 1)};
         }},
        {"SQL ordered by Gets",
         {"Total Buffer Gets: " + figure(gets)},
         {{"Buffer Gets", 14}, {"Executions", 10}, {"Gets per Exec", 12}, {"%Total", 6}, {"CPU Time (s)", 9}, {"Elapsed Time (s)", 9}, sqlId},
         [](const SqlFigures& s) { return s.gets; },
         [gets](const SqlFigures& s) {
             // Shares are relative to the instance's session logical reads: 500 gets out of 10000
             // gives 5.0.
             return std::vector<std::string>{figure(s.gets), figure(s.executions), figure(perUnit(s.gets, s.executions), 1),
                                             figure(percentage(s.gets, gets), 1), figure(s.cpu, 2), figure(s.elapsed, 2)};
         }},
        {"SQL ordered by Reads",
         {"Total Disk Reads: " + figure(reads)},
         {{"Physical Reads", 14}, {"Executions", 10}, {"Reads per Exec", 12}, {"%Total", 6}, {"CPU Time (s)", 9}, {"Elapsed Time (s)", 9}, sqlId},
         [](const SqlFigures& s) { return s.reads; },
         [reads](const SqlFigures& s) {
             return std::vector<std::string>{figure(s.reads), figure(s.executions), figure(perUnit(s.reads, s.executions), 1),
                                             figure(percentage(s.reads, reads), 1), figure(s.cpu, 2), figure(s.elapsed, 2)};
         }},
    };
    std::vector<ReportTable> tables;
    // One table per ranking, in the order listed above.
    for (const SqlOrder& order : orders) tables.push_back(sqlTable(all, order));
    return tables;
}

// Statistics that hold a current amount rather than a running count: their growth means nothing.
bool isAbsolute(const std::string& name) {
    static const std::set<std::string> absolute = {"logons current",     "opened cursors current", "session cursor cache count",
                                                   "session pga memory", "session pga memory max", "session uga memory",
                                                   "session uga memory max", "workarea memory allocated"};
    return absolute.count(name) > 0;
}

std::vector<ReportTable> activityTables(const IntervalFigures& figures) {
    ReportTable counts{"Instance Activity Stats", {}, {{"Statistic", 34, Align::Left}, {"Total", 15}, {"per Second", 13}, {"per Trans", 13}}, {}, {}, {}};
    ReportTable amounts{"Instance Activity Stats - Absolute Values",
                        {"Statistics with absolute values (should not be diffed)"},
                        {{"Statistic", 34, Align::Left}, {"Begin Value", 15}, {"End Value", 15}},
                        {},
                        {},
                        {}};
    const double seconds = figures.header().elapsedSeconds;
    const double transactions = figures.transactions();
    for (const auto& [name, total] : figures.statistics()) {
        // Absolute statistics go to the second table, where the begin value is the end value minus
        // the interval figure: an end of 40 with an interval figure of 5 gives a begin of 35.
        if (isAbsolute(name)) {
            const double end = figures.statisticAtEnd(name);
            amounts.rows.push_back({{name, figure(end - total), figure(end)}, {}});
            continue;
        }
        // Every other statistic shows its interval figure with per-second and per-transaction
        // rates at one decimal.
        counts.rows.push_back({{name, figure(total), figure(perUnit(total, seconds), 1), figure(perUnit(total, transactions), 1)}, {}});
    }
    return {counts, amounts};
}

std::vector<ReportTable> ioTables(const IntervalFigures& figures) {
    const double seconds = figures.header().elapsedSeconds;
    const std::vector<FileFigures> files = figures.files();
    ReportTable tablespaces{"Tablespace IO Stats",
                            {"ordered by IOs (Reads + Writes) desc"},
                            {{"Tablespace", 20, Align::Left}, {"Reads", 10}, {"Av Reads/s", 8}, {"Av Rd(ms)", 8}, {"Av Blks/Rd", 8},
                             {"Writes", 10}, {"Av Writes/s", 8}},
                            {},
                            {},
                            {}};
    // The map sums files per tablespace, one entry per name and in name order. bufferWaits is not
    // summed because the tablespace table has no column for it.
    std::map<std::string, FileFigures> byTablespace;
    for (const FileFigures& file : files) {
        FileFigures& sum = byTablespace[file.tablespace];
        sum.tablespace = file.tablespace;
        sum.reads += file.reads;
        sum.readTime += file.readTime;
        sum.blocksRead += file.blocksRead;
        sum.writes += file.writes;
    }
    std::vector<FileFigures> sums;
    for (const auto& entry : byTablespace) sums.push_back(entry.second);
    // Ranked by reads plus writes, busiest first; the stable sort keeps name order among ties.
    std::stable_sort(sums.begin(), sums.end(), [](const FileFigures& a, const FileFigures& b) { return a.reads + a.writes > b.reads + b.writes; });
    // Average read time is readTime times 10 over reads: 50 centiseconds over 100 reads gives 5.0
    // ms. Blocks per read is blocksRead over reads.
    for (const FileFigures& ts : sums)
        tablespaces.rows.push_back({{ts.tablespace, figure(ts.reads), figure(perUnit(ts.reads, seconds)),
                                     figure(perUnit(ts.readTime * centisToMillis, ts.reads), 1), figure(perUnit(ts.blocksRead, ts.reads), 1),
                                     figure(ts.writes), figure(perUnit(ts.writes, seconds))},
                                    {}});
    ReportTable fileTable{"File IO Stats",
                          {"ordered by Tablespace, File"},
                          {{"Tablespace", 20, Align::Left}, {"Reads", 10}, {"Av Rd(ms)", 8}, {"Av Blks/Rd", 8}, {"Writes", 10}, {"Buffer Waits", 10}},
                          "Filename",
                          {},
                          {}};
    // Files appear in the order figures.files() returns them, with the file name as the row
    // detail.
    for (const FileFigures& file : files)
        fileTable.rows.push_back({{file.tablespace, figure(file.reads), figure(perUnit(file.readTime * centisToMillis, file.reads), 1),
                                   figure(perUnit(file.blocksRead, file.reads), 1), figure(file.writes), figure(file.bufferWaits)},
                                  file.file});
    return {tablespaces, fileTable};
}

ReportTable segmentsTable(const IntervalFigures& figures) {
    // The %Total denominator is the instance-wide logical reads, so the listed shares cover only
    // the captured segments.
    const double total = figures.statistic("session logical reads");
    ReportTable table{"Segments by Logical Reads",
                      {"Total Logical Reads: " + figure(total), "Captured Segments account for the % Total shown"},
                      {{"Owner", 10, Align::Left}, {"Tablespace Name", 10, Align::Left}, {"Object Name", 20, Align::Left},
                       {"Subobject Name", 10, Align::Left}, {"Obj. Type", 6, Align::Left}, {"Logical Reads", 12}, {"%Total", 6}},
                      {},
                      {},
                      {}};
    const std::vector<SegmentFigures> segments = figures.segments();
    // Takes the first topCount segments in the order segments() gives; no sorting happens here.
    for (std::size_t i = 0; i < segments.size() && i < topCount; ++i) {
        const SegmentFigures& s = segments[i];
        table.rows.push_back({{s.owner, s.tablespace, s.name, s.subobject, s.type, figure(s.logicalReads), figure(percentage(s.logicalReads, total), 2)}, {}});
    }
    return table;
}

}  // namespace

std::string cpuEventName(const IntervalFigures& figures) {
    // "DB CPU" for releases beginning with "11", otherwise "CPU time"; this name labels the CPU
    // row in topTimedEvents.
    return figures.header().version.rfind("11", 0) == 0 ? "DB CPU" : "CPU time";
}

ReportTable databaseTable(const IntervalFigures& figures) {
    const IntervalHeader& h = figures.header();
    // A single row: DB Id and Inst num come from the range, the other cells from the interval
    // header.
    return {"",
            {},
            {{"DB Name", 12, Align::Left}, {"DB Id", 11}, {"Instance", 12, Align::Left}, {"Inst num", 8}, {"Release", 11, Align::Left},
             {"Host", 16, Align::Left}},
            {},
            {{{h.dbName, std::to_string(figures.range().dbid), h.instanceName, std::to_string(figures.range().instance), h.version, h.host}, {}}},
            {}};
}

ReportTable snapshotTable(const IntervalFigures& figures, const std::string& title) {
    const IntervalHeader& h = figures.header();
    // Snap ids come from the range. Elapsed and DB time are shown in minutes at two decimals, so
    // 3600 seconds reads 60.00 (mins).
    return {title,
            {},
            {{"", 12, Align::Right}, {"Snap Id", 9}, {"Snap Time", 20, Align::Left}},
            {},
            {{{"Begin Snap:", std::to_string(figures.range().begin), h.beginTime}, {}},
             {{"End Snap:", std::to_string(figures.range().end), h.endTime}, {}},
             {{"Elapsed:", "", figure(h.elapsedSeconds / secondsPerMinute, 2) + " (mins)"}, {}},
             {{"DB Time:", "", figure(figures.dbTimeSeconds() / secondsPerMinute, 2) + " (mins)"}, {}}},
            {}};
}

std::vector<std::pair<std::string, double>> loadProfile(const IntervalFigures& f) {
    // Interval totals, which loadProfileTable divides by seconds and by transactions. Sorts adds
    // memory and disk sorts.
    return {{"Redo size", f.statistic("redo size")},
            {"Logical reads", f.statistic("session logical reads")},
            {"Block changes", f.statistic("db block changes")},
            {"Physical reads", f.statistic("physical reads")},
            {"Physical writes", f.statistic("physical writes")},
            {"User calls", f.statistic("user calls")},
            {"Parses", f.statistic("parse count (total)")},
            {"Hard parses", f.statistic("parse count (hard)")},
            {"Sorts", f.statistic("sorts (memory)") + f.statistic("sorts (disk)")},
            {"Logons", f.statistic("logons cumulative")},
            {"Executes", f.statistic("execute count")},
            {"Transactions", f.transactions()}};
}

std::vector<std::pair<std::string, double>> efficiencyPercentages(const IntervalFigures& f) {
    const double gets = f.statistic("session logical reads");
    const double parses = f.statistic("parse count (total)");
    const double sorts = f.statistic("sorts (memory)") + f.statistic("sorts (disk)");
    // If several wait events are named buffer busy waits, the last one supplies the count; with
    // none, the count stays 0.
    double busyWaits = 0;
    for (const EventFigures& e : f.waitEvents())
        if (e.name == "buffer busy waits") busyWaits = e.waits;
    const auto [pins, pinHits] = f.libraryPins();
    const double cpu = f.statistic("CPU used by this session");
    // Hit ratios are 100 minus a miss share. Gets 10000, physical reads 600 and direct reads 100
    // give a Buffer Hit of 95. Likewise, 200 parses over 1000 executes give an Execute to Parse of
    // 80.
    return {{"Buffer Nowait %", 100 - percentage(busyWaits, gets)},
            {"Redo NoWait %", 100 - percentage(f.statistic("redo log space requests"), f.statistic("redo entries"))},
            {"Buffer Hit %", 100 - percentage(f.statistic("physical reads") - f.statistic("physical reads direct"), gets)},
            {"In-memory Sort %", percentage(f.statistic("sorts (memory)"), sorts)},
            {"Library Hit %", percentage(pinHits, pins)},
            {"Soft Parse %", 100 - percentage(f.statistic("parse count (hard)"), parses)},
            {"Execute to Parse %", 100 - percentage(parses, f.statistic("execute count"))},
            {"Parse CPU to Parse Elapsd %", percentage(f.statistic("parse time cpu"), f.statistic("parse time elapsed"))},
            {"% Non-Parse CPU", 100 - percentage(f.statistic("parse time cpu"), cpu)}};
}

std::vector<EventFigures> topTimedEvents(const IntervalFigures& figures, std::size_t count) {
    std::vector<EventFigures> events = figures.waitEvents();
    // Adds CPU as a pseudo-event with an empty wait class, dbCpuSeconds as its time and its other
    // figures zero, so it competes with the waits for the top places.
    events.push_back({cpuEventName(figures), "", 0, 0, figures.dbCpuSeconds()});
    // CPU is appended last, so the stable sort ranks wait events of equal time ahead of it.
    std::stable_sort(events.begin(), events.end(), [](const EventFigures& a, const EventFigures& b) { return a.seconds > b.seconds; });
    // When count exceeds the list size, every event is kept.
    if (events.size() > count) events.resize(count);
    return events;
}

Report awrReport(const IntervalFigures& figures) {
    // The section order is fixed here, and snapshotTable is called with the title from its
    // declaration's default.
    Report report{"WORKLOAD REPOSITORY report for", {databaseTable(figures), snapshotTable(figures), loadProfileTable(figures),
                                                     efficiencyTable(figures), topEventsTable(figures), timeModelTable(figures)}};
    for (ReportTable& table : sqlTables(figures)) report.tables.push_back(std::move(table));
    for (ReportTable& table : activityTables(figures)) report.tables.push_back(std::move(table));
    for (ReportTable& table : ioTables(figures)) report.tables.push_back(std::move(table));
    report.tables.push_back(segmentsTable(figures));
    return report;
}

}  // namespace orx::engine::workload::awr_reports
