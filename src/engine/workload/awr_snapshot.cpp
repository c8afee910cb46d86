/*
 * Writes and maintains AWR snapshots in the SYS repository tables through SQL run on the session.
 * takeAwrSnapshot checks the release, records the instance's startup once, finds where the new
 * interval begins and inserts the snapshot row. Only then does it run the captures and the plan
 * capture, with binds naming both the new and the previous snapshot, and finally update
 * wrm$_wr_control. dropAwrSnapshots and modifyAwrSettings share the same release check and default
 * the dbid to the current database.
 */
#include "engine/workload/awr_snapshot.h"

#include "engine/values/ora_error.h"
#include "engine/workload/capture.h"
#include "engine/workload/stored_plans.h"
#include "engine/workload/release.h"
#include "engine/workload/table_rows.h"

#include <cmath>
#include <cstdio>

namespace orx::engine::workload {
namespace {

// Used to turn a setting of 0 into 100 years, counted in minutes.
constexpr double minutesPerDay = 1440;
constexpr std::int64_t defaultTopNSql = 30;
constexpr std::int64_t maximumTopNSql = 100000000;

// Identifies one startup of the instance; the three fields together form the key that keyOf binds.
struct Instance {
    std::int64_t dbid, number;
    Value startup;
};

Instance currentInstance(Session& session) {
    const ValueRow row = queryRow(session, "SELECT d.dbid, i.instance_number, i.startup_time FROM v$database d, v$instance i", {});
    return {row.at(0).asInteger(), row.at(1).asInteger(), row.at(2)};
}

NamedValues keyOf(const Instance& instance) {
    return {{"DBID", Value::integer(instance.dbid)}, {"INSTANCE_NUMBER", Value::integer(instance.number)}, {"STARTUP_TIME", instance.startup}};
}

void recordDatabaseInstance(Session& session, const Instance& instance) {
    // The instance row is inserted only once per startup; a later snapshot of the same startup
    // finds the row and returns.
    if (queryRow(session, "SELECT COUNT(*) FROM sys.wrm$_database_instance WHERE dbid = :dbid AND instance_number = :instance_number "
                          "AND startup_time = :startup_time", keyOf(instance))
            .at(0)
            .asInteger() > 0)
        return;
    const ValueRow row = queryRow(session, "SELECT d.name, i.instance_name, i.host_name, i.version, d.platform_name FROM v$database d, v$instance i", {});
    NamedValues values = keyOf(instance);
    values.insert({{"PARALLEL", Value::text("NO")}, {"VERSION", row.at(3)}, {"DB_NAME", row.at(0)}, {"INSTANCE_NAME", row.at(1)},
                   {"HOST_NAME", row.at(2)}, {"LAST_ASH_SAMPLE_ID", Value::integer(0)}, {"PLATFORM_NAME", row.at(4)}});
    insertRow(session, "SYS.WRM$_DATABASE_INSTANCE", values);
}

// The previous snapshot of this startup: its id and end time, or none after a restart.
std::pair<Value, Value> previousSnapshot(Session& session, const Instance& instance) {
    const auto rows = queryNamedRows(session,
                                     "SELECT snap_id, end_interval_time FROM sys.wrm$_snapshot WHERE dbid = :dbid AND instance_number = "
                                     ":instance_number AND startup_time = :startup_time ORDER BY snap_id DESC",
                                     keyOf(instance));
    // With no snapshot since this startup, the interval begins at the startup time, and the
    // previous id is -1.
    if (rows.empty()) return {Value::integer(-1), instance.startup};
    return {rows.front().at("SNAP_ID"), rows.front().at("END_INTERVAL_TIME")};
}

std::string intervalText(double minutes) {
    // Rounds to whole seconds and prints days, hours, minutes and seconds. For example, 90 minutes
    // gives "+00000 01:30:00.0".
    const auto total = static_cast<std::int64_t>(std::llround(minutes * 60));
    char text[40];
    std::snprintf(text, sizeof text, "+%05lld %02lld:%02lld:%02lld.0", static_cast<long long>(total / 86400),
                  static_cast<long long>(total / 3600 % 24), static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
    return text;
}

Release releaseOfSession(Session& session) {
    const auto release = releaseOf(session.serverVersion());
    // An unrecognized server version and a release without AWR both raise ORA-13516.
    if (!release || !hasAwr(*release)) throw OraError(13516, "AWR Operation failed: AWR not available for this release");
    return *release;
}

}  // namespace

std::int64_t takeAwrSnapshot(Session& session, FlushLevel level, bool manual) {
    const Release release = releaseOfSession(session);
    const Instance instance = currentInstance(session);
    recordDatabaseInstance(session, instance);
    const auto [previousId, begin] = previousSnapshot(session, instance);
    // snap_id counts up across every instance of the dbid and starts at 1 when there is no
    // snapshot yet.
    const std::int64_t snapId =
        queryRow(session, "SELECT NVL(MAX(snap_id), 0) + 1 FROM sys.wrm$_snapshot WHERE dbid = :dbid", keyOf(instance)).at(0).asInteger();
    const Value now = Value::date(sysdate(session));
    NamedValues row = keyOf(instance);
    // The begin time is the previous snapshot's end, so consecutive snapshots of one startup cover
    // adjacent intervals. SNAP_FLAG is 1 only for manual snapshots.
    row.insert({{"SNAP_ID", Value::integer(snapId)}, {"BEGIN_INTERVAL_TIME", begin}, {"END_INTERVAL_TIME", now},
                {"FLUSH_ELAPSED", Value::text("+00000 00:00:01.2")}, {"SNAP_LEVEL", Value::integer(static_cast<int>(level))},
                {"STATUS", Value::integer(0)}, {"ERROR_COUNT", Value::integer(0)}, {"BL_MOVED", Value::integer(0)},
                {"SNAP_FLAG", Value::integer(manual ? 1 : 0)}});
    insertRow(session, "SYS.WRM$_SNAPSHOT", row);
    NamedValues binds = keyOf(instance);
    binds.insert({{"SNAP_ID", Value::integer(snapId)}, {"PREVIOUS_SNAP_ID", previousId}, {"BEGIN_TIME", begin}, {"END_TIME", now}});
    // The captures run after the snapshot row exists. They receive the level as an integer and
    // PREVIOUS_SNAP_ID, which is -1 after a restart.
    runCaptures(session, "AWR", release, awrCaptures(), static_cast<int>(level), binds);
    captureAwrPlans(session, binds);
    // The control row's most recent snapshot is updated last, after everything has been captured.
    execute(session, "UPDATE sys.wrm$_wr_control SET most_recent_snap_id = :snap_id, most_recent_snap_time = :end_time WHERE dbid = :dbid",
            binds);
    return snapId;
}

void dropAwrSnapshots(Session& session, std::int64_t low, std::int64_t high, const Value& dbid) {
    // Called only for its check, which throws on a release without AWR.
    releaseOfSession(session);
    const NamedValues binds = {{"LOW", Value::integer(low)}, {"HIGH", Value::integer(high)},
                               {"DBID", dbid.isNull() ? Value::integer(currentInstance(session).dbid) : dbid}};
    // Finds the tables to clear in the dictionary: every SYS WRH$ table with a SNAP_ID column,
    // plus WRM$_SNAPSHOT itself.
    const auto tables = queryNamedRows(session,
                                       "SELECT table_name FROM dba_tab_columns WHERE owner = 'SYS' AND column_name = 'SNAP_ID' AND "
                                       "(table_name LIKE 'WRH$%' OR table_name = 'WRM$_SNAPSHOT')",
                                       {});
    for (const NamedValues& table : tables)
        execute(session, "DELETE FROM sys." + table.at("TABLE_NAME").asText() + " WHERE dbid = :dbid AND snap_id BETWEEN :low AND :high", binds);
}

void modifyAwrSettings(Session& session, const Value& retention, const Value& interval, const Value& topnsql, const Value& dbid) {
    releaseOfSession(session);
    NamedValues binds = {{"DBID", dbid.isNull() ? Value::integer(currentInstance(session).dbid) : dbid}};
    std::string assignments;
    // Each given setting adds "COLUMN = :COLUMN" to the SET list and a bind of the same name, so
    // only non-NULL arguments change anything.
    const auto set = [&](const std::string& column, const Value& value) {
        assignments += (assignments.empty() ? "" : ", ") + column + " = :" + column;
        binds[column] = value;
    };
    if (!retention.isNull()) {
        // Zero means 100 years in minutes. RETENTION_NUM holds the same span in seconds; for
        // example, 1440 minutes gives 86400.
        const double minutes = retention.asNumber() == 0 ? 100 * 365 * minutesPerDay : retention.asNumber();
        set("RETENTION", Value::text(intervalText(minutes)));
        set("RETENTION_NUM", Value::integer(static_cast<std::int64_t>(minutes * 60)));
    }
    if (!interval.isNull()) {
        const double minutes = interval.asNumber() == 0 ? 100 * 365 * minutesPerDay : interval.asNumber();
        set("SNAP_INTERVAL", Value::text(intervalText(minutes)));
        set("SNAPINT_NUM", Value::integer(static_cast<std::int64_t>(minutes * 60)));
    }
    if (!topnsql.isNull()) {
        // The value is read as text first to recognize DEFAULT and MAXIMUM; anything else is read
        // as an integer.
        const std::string text = topnsql.asText();
        set("TOPNSQL", Value::integer(text == "DEFAULT" ? defaultTopNSql : text == "MAXIMUM" ? maximumTopNSql : topnsql.asInteger()));
    }
    // When every setting is NULL, nothing is updated and no error is raised.
    if (assignments.empty()) return;
    // Zero updated rows means the dbid has no control row.
    if (execute(session, "UPDATE sys.wrm$_wr_control SET " + assignments + " WHERE dbid = :dbid", binds) == 0)
        throw OraError(13519, "Cannot perform operation: the repository has no settings for database " + binds.at("DBID").asText());
}

}  // namespace orx::engine::workload
