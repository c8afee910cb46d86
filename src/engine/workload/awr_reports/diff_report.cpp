/*
 * Builds the compare period report from two IntervalFigures, placing the first and the second
 * interval side by side in each table. Most tables run the single-interval helpers of awr_report.h
 * on each interval and then pair the two results, either by position or by name. Where the
 * intervals list different events, statistics or statements, the union is shown, with 0 for the
 * interval that lacks an entry. diffReport assembles the tables in a fixed order under the compare
 * report title.
 */
#include "engine/workload/awr_reports/diff_report.h"

#include "engine/workload/awr_reports/awr_report.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace orx::engine::workload::awr_reports {
namespace {

constexpr std::size_t topCount = 10;
constexpr std::size_t topEventCount = 5;
constexpr double secondsPerMinute = 60;
const double unknown = std::numeric_limits<double>::quiet_NaN();

// A NaN result marks a figure with nothing to spread over, such as an interval of zero seconds or
// one with no transactions.
double perUnit(double total, double units) { return units == 0 ? unknown : total / units; }
// The change from the first to the second in percent of the first.
std::string percentChange(double first, double second) {
    // Blank when there is no base to compare with or when either side is NaN. For example, 200 per
    // second rising to 250 gives 100 * 50 / 200 = 25.0, and falling to 150 gives -25.0.
    return first == 0 || std::isnan(first) || std::isnan(second) ? std::string() : figure(100 * (second - first) / first, 1);
}

ReportTable snapshotSets(const IntervalFigures& first, const IntervalFigures& second) {
    ReportTable table{"Snapshot Sets",
                      {},
                      {{"Set", 4, Align::Left}, {"DB Name", 9, Align::Left}, {"DB Id", 11}, {"Instance", 9, Align::Left}, {"Inst", 4},
                       {"Release", 11, Align::Left}, {"Begin Snap", 10}, {"End Snap", 8}},
                      {},
                      {},
                      {}};
    // Adds one row per interval, labelled "1st" and "2nd", with the identity taken from the header
    // and the numbers from the snapshot range.
    for (const auto& [set, f] : {std::pair<const char*, const IntervalFigures*>{"1st", &first}, {"2nd", &second}}) {
        const IntervalHeader& h = f->header();
        table.rows.push_back({{set, h.dbName, std::to_string(f->range().dbid), h.instanceName, std::to_string(f->range().instance), h.version,
                               std::to_string(f->range().begin), std::to_string(f->range().end)},
                              {}});
    }
    return table;
}

ReportTable loadProfileTable(const IntervalFigures& first, const IntervalFigures& second) {
    ReportTable table{"Load Profile",
                      {"%Diff: the change of the 2nd per second figure from the 1st"},
                      {{"", 20, Align::Left}, {"1st per sec", 13}, {"2nd per sec", 13}, {"%Diff", 8}, {"1st per txn", 10}, {"2nd per txn", 10}},
                      {},
                      {},
                      {}};
    // Rows are paired by position, so b[i] is taken to be the same figure as a[i], and b must be
    // at least as long as a.
    const auto a = loadProfile(first);
    const auto b = loadProfile(second);
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Interval totals become rates: 3600 over an 1800-second interval gives 2.00 per second.
        // The per-transaction figure divides by user commits plus user rollbacks.
        const double perSecond1 = perUnit(a[i].second, first.header().elapsedSeconds);
        const double perSecond2 = perUnit(b[i].second, second.header().elapsedSeconds);
        table.rows.push_back({{a[i].first + ":", figure(perSecond1, 2), figure(perSecond2, 2), percentChange(perSecond1, perSecond2),
                               figure(perUnit(a[i].second, first.transactions()), 2), figure(perUnit(b[i].second, second.transactions()), 2)},
                              {}});
    }
    return table;
}

ReportTable efficiencyTable(const IntervalFigures& first, const IntervalFigures& second) {
    ReportTable table{"Instance Efficiency Percentages", {}, {{"", 30, Align::Left}, {"1st", 8}, {"2nd", 8}, {"Diff", 8}}, {}, {}, {}};
    // Paired by position, like the load profile. The Diff is in percentage points, and a NaN on
    // either side stays NaN in the Diff.
    const auto a = efficiencyPercentages(first);
    const auto b = efficiencyPercentages(second);
    for (std::size_t i = 0; i < a.size(); ++i)
        table.rows.push_back({{a[i].first + ":", figure(a[i].second, 2), figure(b[i].second, 2), figure(b[i].second - a[i].second, 2)}, {}});
    return table;
}

ReportTable timedEventsTable(const IntervalFigures& first, const IntervalFigures& second) {
    ReportTable table{"Top Timed Events",
                      {"Events in the top 5 of either period"},
                      {{"Event", 30, Align::Left}, {"Wait Class", 12, Align::Left}, {"1st Time(s)", 10}, {"2nd Time(s)", 10}, {"Diff Time(s)", 12}},
                      {},
                      {},
                      {}};
    // Maps each event name to its wait class and to its seconds in the first and second interval.
    // The wait class comes from whichever interval listed the event first.
    std::map<std::string, std::pair<std::string, std::pair<double, double>>> events;
    const auto timeOf = [](const IntervalFigures& f, const std::string& name) {
        // The CPU row is matched by the name this interval uses for it and takes its DB CPU
        // seconds. An event this interval did not record counts as 0.
        if (name == cpuEventName(f)) return f.dbCpuSeconds();
        for (const EventFigures& e : f.waitEvents())
            if (e.name == name) return e.seconds;
        return 0.0;
    };
    std::vector<std::string> order;
    // Takes the union of both top-5 lists. emplace refuses a name already present, so order holds
    // each event once, in order of first appearance, giving at most ten rows.
    for (const IntervalFigures* f : {&first, &second})
        for (const EventFigures& e : topTimedEvents(*f, topEventCount))
            if (events.emplace(e.name, std::make_pair(e.waitClass, std::make_pair(timeOf(first, e.name), timeOf(second, e.name)))).second)
                order.push_back(e.name);
    // Sorts by longest combined time first: 30 s plus 10 s (40) comes before 25 s plus 5 s (30).
    // The sort is stable, so equal sums keep their first-appearance order. Every name in order is
    // already in events, so operator[] inserts nothing here.
    std::stable_sort(order.begin(), order.end(), [&](const std::string& a, const std::string& b) {
        return events[a].second.first + events[a].second.second > events[b].second.first + events[b].second.second;
    });
    for (const std::string& name : order) {
        const auto& [waitClass, times] = events[name];
        table.rows.push_back({{name, waitClass, figure(times.first, 1), figure(times.second, 1), figure(times.second - times.first, 1)}, {}});
    }
    return table;
}

ReportTable timeModelTable(const IntervalFigures& first, const IntervalFigures& second) {
    ReportTable table{"Time Model Statistics", {}, {{"Statistic Name", 34, Align::Left}, {"1st Time (s)", 12}, {"2nd Time (s)", 12}, {"Diff (s)", 12}}, {}, {}, {}};
    // Collects the union of both intervals' statistic names. The set also sorts the rows
    // alphabetically.
    std::set<std::string> names;
    for (const IntervalFigures* f : {&first, &second})
        for (const auto& entry : f->timeModelFigures()) names.insert(entry.first);
    for (const std::string& name : names)
        table.rows.push_back({{name, figure(first.timeModel(name), 1), figure(second.timeModel(name), 1),
                               figure(second.timeModel(name) - first.timeModel(name), 1)},
                              {}});
    return table;
}

ReportTable sqlTable(const IntervalFigures& first, const IntervalFigures& second) {
    ReportTable table{"SQL ordered by Elapsed Time",
                      {"Statements in the top " + std::to_string(topCount) + " of either period, by the larger elapsed time"},
                      {{"SQL Id", 13, Align::Left}, {"1st Elapsed (s)", 11}, {"2nd Elapsed (s)", 11}, {"Diff (s)", 10}, {"1st Execs", 10}, {"2nd Execs", 10}},
                      "SQL Text",
                      {},
                      {}};
    // sql() runs a query on each call, so each interval's list is fetched once here and then
    // searched in memory.
    const std::vector<SqlFigures> a = first.sql();
    const std::vector<SqlFigures> b = second.sql();
    const auto find = [](const std::vector<SqlFigures>& all, const std::string& id) {
        const auto found = std::find_if(all.begin(), all.end(), [&](const SqlFigures& s) { return s.sqlId == id; });
        // A statement absent from one interval gets an entry holding only its id, so its figures
        // are zero and its text is empty.
        return found == all.end() ? SqlFigures{id, {}, {}} : *found;
    };
    std::vector<std::string> ids;
    // Because sql() lists statements longest first, the first topCount entries of each list are
    // its top statements. ids keeps their union without duplicates, in order of first appearance.
    for (const std::vector<SqlFigures>* all : {&a, &b})
        for (std::size_t i = 0; i < all->size() && i < topCount; ++i)
            if (std::find(ids.begin(), ids.end(), (*all)[i].sqlId) == ids.end()) ids.push_back((*all)[i].sqlId);
    std::vector<std::pair<SqlFigures, SqlFigures>> pairs;
    for (const std::string& id : ids) pairs.emplace_back(find(a, id), find(b, id));
    // Ranks by the larger of the two elapsed times, so a statement that was heavy in either period
    // sorts high. The sort is stable for ties.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& x, const auto& y) {
        return std::max(x.first.elapsed, x.second.elapsed) > std::max(y.first.elapsed, y.second.elapsed);
    });
    // The statement text comes from the first interval, or from the second where the first has
    // none.
    for (const auto& [one, two] : pairs)
        table.rows.push_back({{one.sqlId, figure(one.elapsed, 2), figure(two.elapsed, 2), figure(two.elapsed - one.elapsed, 2),
                               figure(one.executions), figure(two.executions)},
                              one.text.empty() ? two.text : one.text});
    return table;
}

}  // namespace

Report diffReport(const IntervalFigures& first, const IntervalFigures& second) {
    ReportTable times{"Snapshot Times",
                      {},
                      {{"Set", 4, Align::Left}, {"Begin Snap Time", 18, Align::Left}, {"End Snap Time", 18, Align::Left},
                       {"Elapsed (min)", 13}, {"DB time (min)", 13}},
                      {},
                      {},
                      {}};
    // Shows elapsed time and DB time in minutes: 5400 seconds prints as 90.00.
    for (const auto& [set, f] : {std::pair<const char*, const IntervalFigures*>{"1st", &first}, {"2nd", &second}})
        times.rows.push_back({{set, f->header().beginTime, f->header().endTime, figure(f->header().elapsedSeconds / secondsPerMinute, 2),
                               figure(f->dbTimeSeconds() / secondsPerMinute, 2)},
                              {}});
    return {"WORKLOAD REPOSITORY COMPARE PERIOD REPORT",
            {snapshotSets(first, second), times, loadProfileTable(first, second), efficiencyTable(first, second),
             timedEventsTable(first, second), timeModelTable(first, second), sqlTable(first, second)}};
}

}  // namespace orx::engine::workload::awr_reports
