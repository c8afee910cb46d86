/*
 * Checks the generated workload of an instance through two types. InstanceState gives statistics,
 * events and per-SQL figures from a dbid, a startup time and the moment of reading. WorkloadModel
 * gives load per channel at a moment and work summed over an interval. The tests require that
 * counters start at zero and never fall, that related figures add up, that load follows the hour
 * and the weekday, and that incidents show up within a month. Times are day numbers held as
 * doubles, so an hour is 1/24.
 */
#include "engine/workload/instance_state.h"

#include <gtest/gtest.h>

namespace orx::engine::workload {
namespace {

constexpr double hour = 1.0 / 24;
// The office-hour and Sunday comparisons below rely on this day number being a Monday: monday - 1
// is then the Sunday.
constexpr double monday = 46811;  // 2028-02-28, a Monday

// Gauges show the moment, not a count since the startup.
bool isGauge(const std::string& name) { return name == stat::logonsCurrent || name == stat::cursorsCurrent || name == "session pga memory"; }

InstanceIdentity identity(std::int64_t dbid, double startup) {
    InstanceIdentity id;
    id.dbid = dbid;
    id.startupTime = startup;
    return id;
}

TEST(WorkloadModelTest, CountersNeverFallAndStartFromZero) {
    const InstanceIdentity id = identity(1234, monday);
    const InstanceState atStartup(id, monday);
    for (const auto& [name, value] : atStartup.statistics()) {
        if (!isGauge(name)) {
            EXPECT_EQ(value, 0) << name;
        }
    }
    InstanceState previous(id, monday);
    // Samples start 0.37 hours in and step by 2.9 hours, so they fall at shifting hours over nine
    // days: 0.0154, then 0.1363 days past startup, and so on.
    for (double at = monday + 0.37 * hour; at < monday + 9; at += 2.9 * hour) {
        const InstanceState current(id, at);
        for (const auto& [name, value] : current.statistics()) {
            if (!isGauge(name)) {
                EXPECT_GE(value, previous.statistic(name)) << name << " at " << at;
            }
        }
        // Events are paired by index, so this relies on every state listing the same events in the
        // same order.
        for (std::size_t e = 0; e < current.events().size(); ++e)
            EXPECT_GE(current.events()[e].timeWaitedMicros, previous.events()[e].timeWaitedMicros);
        // previous keeps the last sample, so each sample is checked against the one just before it
        // rather than against startup.
        previous = current;
    }
}

TEST(WorkloadModelTest, FiguresAgreeWithEachOther) {
    const InstanceState state(identity(98765, monday), monday + 4.6);
    std::int64_t gets = 0;
    for (const SqlFigures& f : state.sql()) gets += f.bufferGets;
    EXPECT_EQ(state.statistic(stat::logicalReads), gets);
    EXPECT_EQ(state.statistic(stat::consistentGets) + state.statistic(stat::dbBlockGets), gets);
    EXPECT_LE(state.statistic(stat::physicalReads), gets);
    EXPECT_GE(state.statistic(stat::cpuUsed), state.statistic(stat::parseCpu) + state.statistic(stat::recursiveCpu));
    EXPECT_GE(state.dbTimeMicros(), state.dbCpuMicros());
    std::int64_t busy = 0;
    // Buffer busy waits summed over every class from waitClasses must equal the event's own total
    // wait count.
    for (const NamedRates& blockClass : waitClasses()) busy += state.bufferBusyWaits(blockClass);
    EXPECT_EQ(state.eventWaits("buffer busy waits"), busy);
}

TEST(WorkloadModelTest, TheDayHasItsRhythm) {
    const WorkloadModel model(4242);
    const double night = model.load(monday + 3.5 * hour)[Channel::Oltp];
    const double office = model.load(monday + 10.5 * hour)[Channel::Oltp];
    const double sunday = model.load(monday - 1 + 10.5 * hour)[Channel::Oltp];
    EXPECT_GT(office, 5 * night);
    EXPECT_GT(office, 2 * sunday);
    EXPECT_GT(model.load(monday + 2.5 * hour)[Channel::Batch], 0.0);   // the nightly batch
    EXPECT_EQ(model.load(monday + 12.5 * hour)[Channel::Batch], 0.0);
    // The same instance and moment always give the same load; another instance another one.
    EXPECT_EQ(model.load(monday + 0.3), WorkloadModel(4242).load(monday + 0.3));
    // Work over a whole week is compared, so two dbids that differ by one only need to differ
    // somewhere within that week.
    EXPECT_NE(model.work(monday, monday + 7).loadSeconds, WorkloadModel(4243).work(monday, monday + 7).loadSeconds);
}

TEST(WorkloadModelTest, IncidentsHappenOnSomeDaysOfAMonth) {
    const WorkloadModel model(4242);
    const Work month = model.work(monday, monday + 30);
    EXPECT_GT(month[Channel::RunawayScan], 0.0);
    EXPECT_GT(month[Channel::LockStorm], 0.0);
    EXPECT_GT(month[Channel::LogSwitch], 0.0);
    EXPECT_LT(month[Channel::RunawayScan], month[Channel::Oltp] / 20);
}

}  // namespace
}  // namespace orx::engine::workload
