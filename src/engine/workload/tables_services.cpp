/*
 * Splits instance-wide workload figures among three services. services() gives the database's own
 * service a share of 0.75 to 0.95 of foreground work, gives SYS$USERS the rest and gives
 * SYS$BACKGROUND none. Every table walks that same list, so ids and names match across the tables.
 * SERVICE_STATS scales the foreground statistics by each share and reports physical writes only
 * under the background. SERVICE_WAIT_CLASS sorts the non-idle events into a foreground group and a
 * background group and scales only the foreground group by share.
 */
#include "engine/workload/dynamic_table.h"

#include <map>

namespace orx::engine::workload {
namespace {

const std::string background = "SYS$BACKGROUND";
const std::string users = "SYS$USERS";

struct Service {
    std::string name;
    double share;  // of the foreground work; background work all goes to SYS$BACKGROUND
};

// The application connects through the database's own service; ad hoc sessions use SYS$USERS.
std::vector<Service> services(const InstanceState& state) {
    // The two foreground shares add up to 1, so the per-service rows add back to the instance
    // totals, less truncation.
    const double application = state.model().spread("service", 0.75, 0.95);
    return {{state.identity().dbName, application}, {users, 1 - application}, {background, 0}};
}

std::vector<Row> servicesView(const InstanceState& state) {
    std::vector<Row> rows;
    std::int64_t id = 0;
    // SERVICE_ID is the service's 1-based position in the list. NETWORK_NAME is empty for names
    // that begin with SYS$, tested by rfind at position 0.
    for (const Service& service : services(state))
        rows.push_back({number(++id), text(service.name), number(idOf(service.name)), text(service.name.rfind("SYS$", 0) == 0 ? "" : service.name),
                        date(state.identity().created), number(idOf(service.name + "@created"))});
    return rows;
}

// Foreground wait time by wait class, in microseconds.
std::map<std::string, std::int64_t> foregroundWaitMicros(const InstanceState& state) {
    // Sums time waited per wait class over events that are neither idle nor background.
    std::map<std::string, std::int64_t> micros;
    for (const EventFigures& f : state.events())
        if (!f.definition->idle && !f.definition->background) micros[f.definition->waitClass] += f.timeWaitedMicros;
    return micros;
}

std::vector<Row> serviceStats(const InstanceState& state) {
    const auto waits = foregroundWaitMicros(state);
    // A wait class that has no foreground events counts as 0 microseconds.
    const auto waitMicros = [&](const std::string& waitClass) {
        const auto found = waits.find(waitClass);
        return found == waits.end() ? 0 : found->second;
    };
    const std::int64_t dbTime = state.dbTimeMicros();
    // Multiplying by 10000 converts centiseconds to microseconds, putting parse time in the same
    // unit as DB time so the two can be subtracted.
    const std::int64_t parse = state.statistic("parse time elapsed") * 10000;
    // sql execute elapsed time is DB time minus parse time. With 5,000,000 µs of DB time and 30 cs
    // of parse, that is 5,000,000 − 300,000 = 4,700,000.
    const std::vector<std::pair<std::string, std::int64_t>> foreground = {
        {"DB CPU", state.dbCpuMicros()},
        {"DB time", dbTime},
        {"application wait time", waitMicros("Application")},
        {"cluster wait time", waitMicros("Cluster")},
        {"concurrency wait time", waitMicros("Concurrency")},
        {"user I/O wait time", waitMicros("User I/O")},
        {"sql execute elapsed time", dbTime - parse},
        {"parse time elapsed", parse},
        {"db block changes", state.statistic("db block changes")},
        {"execute count", state.statistic(stat::executeCount)},
        {"logons cumulative", state.statistic("logons cumulative")},
        {"opened cursors cumulative", state.statistic("opened cursors cumulative")},
        {"parse count (total)", state.statistic(stat::parseTotal)},
        {"physical reads", state.statistic(stat::physicalReads)},
        {"redo size", state.statistic("redo size")},
        {"session cursor cache hits", state.statistic("session cursor cache hits")},
        {"session logical reads", state.statistic(stat::logicalReads)},
        {"user calls", state.statistic("user calls")},
        {"user commits", state.statistic("user commits")},
        {"user rollbacks", state.statistic("user rollbacks")},
        {"workarea executions - optimal", state.statistic("workarea executions - optimal")},
        {"workarea executions - onepass", state.statistic("workarea executions - onepass")},
        {"workarea executions - multipass", state.statistic("workarea executions - multipass")},
    };
    std::vector<Row> rows;
    for (const Service& service : services(state)) {
        // Each value is scaled by the service's share and truncated. SYS$BACKGROUND has share 0,
        // so all of its foreground statistics come out as 0.
        for (const auto& [name, value] : foreground)
            rows.push_back({number(idOf(service.name)), text(service.name), number(idOf(name)), text(name),
                            number(static_cast<std::int64_t>(static_cast<double>(value) * service.share))});
        // The database writer's writes belong to the background.
        rows.push_back({number(idOf(service.name)), text(service.name), number(idOf("physical writes")), text("physical writes"),
                        number(service.name == background ? state.statistic("physical writes") : 0)});
    }
    return rows;
}

std::vector<Row> serviceWaitClass(const InstanceState& state) {
    struct Waits {
        std::int64_t count = 0, micros = 0;
    };
    std::map<std::string, Waits> foreground, backgroundWaits;
    for (const EventFigures& f : state.events()) {
        if (f.definition->idle) continue;
        // The event's background flag decides which group it adds to.
        Waits& waits = (f.definition->background ? backgroundWaits : foreground)[f.definition->waitClass];
        waits.count += f.waits;
        waits.micros += f.timeWaitedMicros;
    }
    std::vector<Row> rows;
    for (const Service& service : services(state))
        for (const auto& [waitClass, waits] : service.name == background ? backgroundWaits : foreground) {
            const double share = service.name == background ? 1 : service.share;
            const auto count = static_cast<std::int64_t>(static_cast<double>(waits.count) * share);
            // Rows whose scaled count truncates to zero are dropped, so 3 waits at a 0.1 share
            // give no row.
            if (count == 0) continue;
            // TIME_WAITED divides microseconds by 10000, reporting centiseconds.
            rows.push_back({text(service.name), number(idOf(service.name)), number(idOf(waitClass)), text(waitClass), number(count),
                            number(static_cast<std::int64_t>(static_cast<double>(waits.micros) * share / 10000))});
        }
    return rows;
}

}  // namespace

void addServiceTables(std::vector<DynamicTable>& tables) {
    tables.push_back({"SERVICES",
                      "SERVICE_ID NUMBER, NAME VARCHAR2(64), NAME_HASH NUMBER, NETWORK_NAME VARCHAR2(512), CREATION_DATE DATE, "
                      "CREATION_DATE_HASH NUMBER",
                      servicesView, Release::R101});
    tables.push_back({"SERVICE_STATS", "SERVICE_NAME_HASH NUMBER, SERVICE_NAME VARCHAR2(64), STAT_ID NUMBER, STAT_NAME VARCHAR2(64), VALUE NUMBER",
                      serviceStats, Release::R101});
    tables.push_back({"SERVICE_WAIT_CLASS",
                      "SERVICE_NAME VARCHAR2(64), SERVICE_NAME_HASH NUMBER, WAIT_CLASS_ID NUMBER, WAIT_CLASS VARCHAR2(64), "
                      "TOTAL_WAITS NUMBER, TIME_WAITED NUMBER",
                      serviceWaitClass, Release::R101});
}

}  // namespace orx::engine::workload
