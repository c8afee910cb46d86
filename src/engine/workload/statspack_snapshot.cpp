/*
 * Implements STATSPACK snapshots, parameter changes and purges over the PERFSTAT tables.
 * Parameters live as one row per (dbid, instance_number) in STATS$STATSPACK_PARAMETER.
 * storedParameters creates that row from defaults on first use, and the merge overlays the
 * non-NULL call arguments on it. A snapshot takes the next sequence value, records the instance
 * once per startup, writes the STATS$SNAPSHOT row, and then runs the table captures and the plan
 * capture with the snapshot keys and the thresholds as binds. A purge deletes a snap_id range and,
 * when extended, orphaned SQL texts and segment names.
 */
#include "engine/workload/statspack_snapshot.h"

#include "engine/session/engine_session.h"
#include "engine/values/ora_error.h"
#include "engine/workload/capture.h"
#include "engine/workload/stored_plans.h"
#include "engine/workload/table_rows.h"


namespace orx::engine::workload {
namespace {

const std::string parameterTable = "PERFSTAT.STATS$STATSPACK_PARAMETER";

// The defaults include SEG_CR_BKS_RC_TH and SEG_CU_BKS_RC_TH, which no release's snap argument
// list offers; they reach the row only through these defaults.
StatspackArguments defaultParameters() {
    StatspackArguments defaults;
    for (const auto& [name, value] :
         std::vector<std::pair<std::string, std::int64_t>>{{"SNAP_LEVEL", 5},          {"SESSION_ID", 0},          {"NUM_SQL", 50},
                                                           {"EXECUTIONS_TH", 100},     {"PARSE_CALLS_TH", 1000},   {"DISK_READS_TH", 1000},
                                                           {"BUFFER_GETS_TH", 10000},  {"SHARABLE_MEM_TH", 1048576}, {"VERSION_COUNT_TH", 20},
                                                           {"SEG_PHY_READS_TH", 1000}, {"SEG_LOG_READS_TH", 10000}, {"SEG_BUFF_BUSY_TH", 100},
                                                           {"SEG_ROWLOCK_W_TH", 100},  {"SEG_ITL_WAITS_TH", 100},  {"SEG_CR_BKS_RC_TH", 1000},
                                                           {"SEG_CU_BKS_RC_TH", 1000}, {"SEG_CR_BKS_SD_TH", 1000}, {"SEG_CU_BKS_SD_TH", 1000}})
        defaults[name] = Value::integer(value);
    // Flags are stored as the texts 'TRUE'/'FALSE', matching how the merge tests MODIFY_PARAMETER.
    defaults["PIN_STATSPACK"] = Value::text("FALSE");
    defaults["ALL_INIT"] = Value::text("FALSE");
    defaults["OLD_SQL_CAPTURE_MTH"] = Value::text("FALSE");
    return defaults;
}

struct InstanceKey {
    std::int64_t dbid;
    std::int64_t instance;
};

InstanceKey currentInstance(Session& session) {
    // Uses the first row of the v$database × v$instance join.
    const ValueRow row = queryRow(session, "SELECT d.dbid, i.instance_number FROM v$database d, v$instance i", {});
    return {row.at(0).asInteger(), row.at(1).asInteger()};
}

// On the first call for an instance this inserts a default row carrying the keys, so later calls
// read it back instead of recreating it.
StatspackArguments storedParameters(Session& session, const InstanceKey& key) {
    const auto rows = queryNamedRows(session, "SELECT * FROM " + parameterTable + " WHERE dbid = :dbid AND instance_number = :instance_number",
                                     {{"DBID", Value::integer(key.dbid)}, {"INSTANCE_NUMBER", Value::integer(key.instance)}});
    // If several rows match, the first one is used.
    if (!rows.empty()) return rows.front();
    StatspackArguments row = defaultParameters();
    row["DBID"] = Value::integer(key.dbid);
    row["INSTANCE_NUMBER"] = Value::integer(key.instance);
    insertRow(session, parameterTable, row);
    return row;
}

void storeParameters(Session& session, const StatspackArguments& row) {
    // The row is replaced by delete-then-insert, so the whole map is written in one insertRow.
    auto remove = session.prepare("DELETE FROM " + parameterTable + " WHERE dbid = :dbid AND instance_number = :instance_number");
    remove->setBind("DBID", row.at("DBID"));
    remove->setBind("INSTANCE_NUMBER", row.at("INSTANCE_NUMBER"));
    remove->execute();
    // LAST_MODIFIED is set on a copy, leaving the caller's map unchanged.
    StatspackArguments stored = row;
    stored["LAST_MODIFIED"] = Value::date(sysdate(session));
    insertRow(session, parameterTable, stored);
}

// Non-NULL arguments override stored values; for example, stored NUM_SQL 50 with argument NUM_SQL
// 10 and SNAP_LEVEL NULL gives NUM_SQL 10 and keeps SNAP_LEVEL 5. MODIFY_PARAMETER itself never
// enters the row.
StatspackArguments mergedParameters(Session& session, const InstanceKey& key, const StatspackArguments& arguments) {
    StatspackArguments parameters = storedParameters(session, key);
    for (const auto& [name, value] : arguments)
        if (!value.isNull() && name != "MODIFY_PARAMETER") parameters[name] = value;
    const auto modify = arguments.find("MODIFY_PARAMETER");
    // The merged values are persisted only when MODIFY_PARAMETER is exactly 'TRUE'; either way
    // they drive this snapshot.
    if (modify != arguments.end() && !modify->second.isNull() && modify->second.asText() == "TRUE") storeParameters(session, parameters);
    return parameters;
}

void recordDatabaseInstance(Session& session, const InstanceKey& key, std::int64_t snapId) {
    const ValueRow instance = queryRow(session,
                                  "SELECT d.name, i.instance_name, i.host_name, i.version, i.startup_time, i.parallel, d.platform_name "
                                  "FROM v$database d, v$instance i",
                                  {});
    // The startup time identifies the instance's incarnation: the first snapshot after a restart
    // finds no row for it and inserts one tagged with its snap_id.
    const Value startup = instance.at(4);
    const auto known = queryRow(session,
                                "SELECT COUNT(*) FROM perfstat.stats$database_instance WHERE dbid = :dbid AND instance_number = :instance_number "
                                "AND startup_time = :startup_time",
                                {{"DBID", Value::integer(key.dbid)}, {"INSTANCE_NUMBER", Value::integer(key.instance)}, {"STARTUP_TIME", startup}});
    if (known.at(0).asInteger() > 0) return;
    insertRow(session, "PERFSTAT.STATS$DATABASE_INSTANCE",
              {{"DBID", Value::integer(key.dbid)}, {"INSTANCE_NUMBER", Value::integer(key.instance)}, {"DB_NAME", instance.at(0)},
               {"INSTANCE_NAME", instance.at(1)}, {"HOST_NAME", instance.at(2)}, {"VERSION", instance.at(3)}, {"STARTUP_TIME", startup},
               {"PARALLEL", instance.at(5)}, {"SNAP_ID", Value::integer(snapId)}, {"PLATFORM_NAME", instance.at(6)}});
}

void recordSnapshot(Session& session, const InstanceKey& key, std::int64_t snapId, const StatspackArguments& parameters) {
    const ValueRow instance = queryRow(session, "SELECT i.startup_time, s.sid, s.serial# FROM v$instance i, v$session s", {});
    // The row starts from the merged parameters, so STATS$SNAPSHOT records the thresholds this
    // snapshot used; the keys and the session figures then overwrite their entries.
    StatspackArguments row = parameters;
    row["SNAP_ID"] = Value::integer(snapId);
    row["DBID"] = Value::integer(key.dbid);
    row["INSTANCE_NUMBER"] = Value::integer(key.instance);
    row["SNAP_TIME"] = Value::date(sysdate(session));
    row["STARTUP_TIME"] = instance.at(0);
    // SESSION_ID and SERIAL# come from the first row of the v$instance × v$session join and
    // replace any SESSION_ID parameter.
    row["SESSION_ID"] = instance.at(1);
    row["SERIAL#"] = instance.at(2);
    row["SNAPSHOT_EXEC_TIME_S"] = Value::integer(0);
    insertRow(session, "PERFSTAT.STATS$SNAPSHOT", row);
}

void captureStatistics(Session& session, Release release, const InstanceKey& key, std::int64_t snapId, const StatspackArguments& parameters) {
    // The thresholds travel as binds alongside the snapshot keys, so capture WHERE clauses can
    // name them.
    StatspackArguments binds = parameters;
    binds["SNAP_ID"] = Value::integer(snapId);
    binds["DBID"] = Value::integer(key.dbid);
    binds["INSTANCE_NUMBER"] = Value::integer(key.instance);
    // The level decides which captures run (each Capture's level or below) and whether plans are
    // captured; at() throws if the row lacks SNAP_LEVEL.
    const int level = static_cast<int>(parameters.at("SNAP_LEVEL").asInteger());
    runCaptures(session, "STATSPACK", release, statspackCaptures(), level, binds);
    captureStatspackPlans(session, release, level, binds);
}

}  // namespace

// The merge can write the parameter row before the snapshot, and the instance row is written
// before the snapshot row that shares its snap_id.
std::int64_t takeStatspackSnapshot(Session& session, Release release, const StatspackArguments& arguments) {
    const InstanceKey key = currentInstance(session);
    const StatspackArguments parameters = mergedParameters(session, key, arguments);
    // The sequence value is consumed even if a later step fails.
    const std::int64_t snapId = queryRow(session, "SELECT perfstat.stats$snapshot_id.NEXTVAL FROM dual", {}).at(0).asInteger();
    recordDatabaseInstance(session, key, snapId);
    recordSnapshot(session, key, snapId, parameters);
    captureStatistics(session, release, key, snapId, parameters);
    return snapId;
}

void modifyStatspackParameters(Session& session, const StatspackArguments& arguments) {
    InstanceKey key = currentInstance(session);
    // DBID and INSTANCE_NUMBER arguments override the current instance, and the overlay below also
    // copies them into the row, so its keys match the row that is deleted.
    if (const auto dbid = arguments.find("DBID"); dbid != arguments.end() && !dbid->second.isNull()) key.dbid = dbid->second.asInteger();
    if (const auto inst = arguments.find("INSTANCE_NUMBER"); inst != arguments.end() && !inst->second.isNull())
        key.instance = inst->second.asInteger();
    StatspackArguments parameters = storedParameters(session, key);
    for (const auto& [name, value] : arguments)
        if (!value.isNull() && name != "MODIFY_PARAMETER") parameters[name] = value;
    // The row is stored on every call, unlike in snap, where storing depends on MODIFY_PARAMETER.
    storeParameters(session, parameters);
}

std::int64_t purgeStatspack(Session& session, std::int64_t low, std::int64_t high, std::int64_t dbid, std::int64_t instance, bool extended) {
    const StatspackArguments binds = {{"LOW", Value::integer(low)}, {"HIGH", Value::integer(high)}, {"DBID", Value::integer(dbid)},
                                      {"INSTANCE_NUMBER", Value::integer(instance)}};
    // BETWEEN is inclusive: low 10 and high 12 remove snaps 10, 11 and 12.
    const std::string range = " WHERE dbid = :dbid AND instance_number = :instance_number AND snap_id BETWEEN :low AND :high";
    // The return value is the row count of this delete alone.
    const std::int64_t removed = execute(session, "DELETE FROM perfstat.stats$snapshot" + range, binds);
    // An empty column list means the table does not exist, so undostat rows are deleted only where
    // the table is present.
    if (!tableColumns(session, "PERFSTAT.STATS$UNDOSTAT").empty()) execute(session, "DELETE FROM perfstat.stats$undostat" + range, binds);
    if (extended) {
        // Compares on text_subset alone, across every dbid.
        execute(session, "DELETE FROM perfstat.stats$sqltext t WHERE NOT EXISTS (SELECT 1 FROM perfstat.stats$sql_summary m "
                         "WHERE m.text_subset = t.text_subset)", {});
        // Segment names are removed only for the given dbid, and only when they no longer appear
        // in any seg_stat row with the same obj# and dataobj#.
        if (!tableColumns(session, "PERFSTAT.STATS$SEG_STAT_OBJ").empty())
            execute(session, "DELETE FROM perfstat.stats$seg_stat_obj o WHERE o.dbid = :dbid AND NOT EXISTS (SELECT 1 FROM "
                             "perfstat.stats$seg_stat g WHERE g.dbid = o.dbid AND g.obj# = o.obj# AND g.dataobj# = o.dataobj#)",
                    {{"DBID", Value::integer(dbid)}});
    }
    return removed;
}

}  // namespace orx::engine::workload
