/*
 * Reads the workload repository figures for one snapshot interval into IntervalFigures.
 * readInterval checks both snapshots, then fills the instance identity, the time model, wait
 * events, SQL statistics and segment statistics, each through its own query scoped by dbid and
 * instance. Cumulative counters (time model, events) are computed as end minus begin, while delta
 * columns (SQL, segments) are summed over the snapshots after begin up to and including end.
 * Events and SQL are sorted by time, descending, and segments by physical reads. readStoredPlan
 * separately loads a captured plan.
 */
#include "engine/workload/advisor/interval_figures.h"

#include "engine/values/ora_error.h"

#include <algorithm>
#include <map>

namespace orx::engine::workload::advisor {
namespace {

// Builds the quoted name of the SYS copy of a repository table.
std::string table(const char* name) { return quoteIdentifier(storageName("SYS", name)); }

// Repository times are kept in microseconds, and every seconds figure here is the stored value
// divided by this.
constexpr double microsPerSecond = 1e6;

bool hasColumn(Connection& db, const char* tableName, const char* column) {
    Statement columns = db.prepare("SELECT 1 FROM pragma_table_info(?) WHERE UPPER(name) = ?", storageName("SYS", tableName), column);
    return columns.step();
}

struct SnapshotRow {
    double startup = 0, end = 0;
};

// Only snapshots with status 0 count. The error names both ends of the interval, whichever of the
// two is missing.
SnapshotRow snapshot(Connection& db, const SnapshotInterval& interval, std::int64_t snapId) {
    Statement row = db.prepare("SELECT startup_time, end_interval_time FROM " + table("WRM$_SNAPSHOT") +
                                   " WHERE dbid = ? AND instance_number = ? AND snap_id = ? AND status = 0",
                               interval.dbid, interval.instance, snapId);
    if (!row.step())
        throw OraError(13769, "Snapshots " + std::to_string(interval.begin) + " and " + std::to_string(interval.end) + " do not exist.");
    return {row.real(0), row.real(1)};
}

// Matching on startup_time picks the instance row of that startup. When no row matches, the names
// stay empty and no error is raised.
void readInstance(Connection& db, IntervalFigures& figures, double startup) {
    Statement row = db.prepare("SELECT db_name, instance_name, host_name, version FROM " + table("WRM$_DATABASE_INSTANCE") +
                                   " WHERE dbid = ? AND instance_number = ? AND startup_time = ?",
                               figures.interval.dbid, figures.interval.instance, startup);
    if (!row.step()) return;
    figures.dbName = row.optionalText(0).value_or("");
    figures.instanceName = row.optionalText(1).value_or("");
    figures.hostName = row.optionalText(2).value_or("");
    figures.version = row.optionalText(3).value_or("");
}

// The growth of a cumulative figure between the two snapshots.
std::string growth(const std::string& valueColumn, const std::string& from, const std::string& key) {
    return "SELECT " + key + ", SUM(CASE WHEN x.snap_id = ?3 THEN x." + valueColumn + " ELSE -x." + valueColumn + " END) FROM " + from +
           " WHERE x.dbid = ?1 AND x.instance_number = ?2 AND x.snap_id IN (?3, ?4) GROUP BY " + key;
}

void readTimeModel(Connection& db, IntervalFigures& figures) {
    const SnapshotInterval& i = figures.interval;
    // The binds are ordered end before begin to fill ?3 and ?4 as growth expects.
    Statement rows = db.prepare(growth("value", table("WRH$_SYS_TIME_MODEL") + " x JOIN " + table("WRH$_STAT_NAME") +
                                                    " n ON n.dbid = x.dbid AND n.stat_id = x.stat_id",
                                       "n.stat_name"),
                                i.dbid, i.instance, i.end, i.begin);
    while (rows.step()) {
        // Statistic names are matched exactly, and any other statistic is ignored; both fields
        // stay at their default when their row is absent.
        if (rows.text(0) == "DB time") figures.dbTimeSeconds = rows.real(1) / microsPerSecond;
        if (rows.text(0) == "DB CPU") figures.dbCpuSeconds = rows.real(1) / microsPerSecond;
    }
}

void readEvents(Connection& db, IntervalFigures& figures) {
    const SnapshotInterval& i = figures.interval;
    // Returns, per event name, its wait class and its growth for the given column.
    const auto eventGrowth = [&](const char* source, const std::string& column) {
        std::map<std::string, std::pair<std::string, double>> byName;
        Statement rows = db.prepare(growth(column, table(source) + " x JOIN " + table("WRH$_EVENT_NAME") +
                                                       " n ON n.dbid = x.dbid AND n.event_id = x.event_id",
                                           "n.event_name, n.wait_class"),
                                    i.dbid, i.instance, i.end, i.begin);
        while (rows.step()) byName[rows.text(0)] = {rows.optionalText(1).value_or(""), rows.real(2)};
        return byName;
    };
    // Time and waits group the same rows by the same key, so every name in time also appears in
    // waits and the .at below finds it.
    const auto time = eventGrowth("WRH$_SYSTEM_EVENT", "time_waited_micro");
    const auto waits = eventGrowth("WRH$_SYSTEM_EVENT", "total_waits");
    const auto background = eventGrowth("WRH$_BG_EVENT_SUMMARY", "time_waited_micro");
    for (const auto& [name, classAndTime] : time) {
        if (classAndTime.first == "Idle") continue;
        const auto bg = background.find(name);
        // Background time is subtracted from the system total, e.g. 12 s total and 2 s background
        // leaves 10 s. Idle events and events left at zero or below are not recorded.
        const double micros = classAndTime.second - (bg == background.end() ? 0 : bg->second.second);
        if (micros <= 0) continue;
        figures.events.push_back({name, classAndTime.first, waits.at(name).second, micros / microsPerSecond});
    }
    std::sort(figures.events.begin(), figures.events.end(), [](const EventTime& a, const EventTime& b) { return a.seconds > b.seconds; });
}

void readSql(Connection& db, IntervalFigures& figures) {
    const SnapshotInterval& i = figures.interval;
    // Older layouts without this column give NULL, which is read as an empty schema.
    const std::string schema = hasColumn(db, "WRH$_SQLSTAT", "PARSING_SCHEMA_NAME") ? "MAX(s.parsing_schema_name)" : "NULL";
    // snap_id > begin and <= end sums the deltas recorded after the begin snapshot. The left join
    // keeps statements that have no stored text, with "" as their text. Grouping by sql_id and
    // plan hash gives one entry per plan.
    Statement rows = db.prepare(
        "SELECT s.sql_id, s.plan_hash_value, MAX(t.sql_text), MAX(s.module), " + schema +
            ", MAX(t.command_type), SUM(s.executions_delta), SUM(s.buffer_gets_delta), SUM(s.disk_reads_delta), "
            "SUM(s.rows_processed_delta), SUM(s.parse_calls_delta), SUM(s.elapsed_time_delta), SUM(s.cpu_time_delta), "
            "SUM(s.iowait_delta), SUM(s.apwait_delta), SUM(s.ccwait_delta) FROM " +
            table("WRH$_SQLSTAT") + " s LEFT JOIN " + table("WRH$_SQLTEXT") +
            " t ON t.dbid = s.dbid AND t.sql_id = s.sql_id WHERE s.dbid = ? AND s.instance_number = ? AND s.snap_id > ? AND "
            "s.snap_id <= ? GROUP BY s.sql_id, s.plan_hash_value",
        i.dbid, i.instance, i.begin, i.end);
    while (rows.step()) {
        SqlTime sql;
        sql.sqlId = rows.text(0);
        sql.planHash = rows.optionalInteger(1).value_or(0);
        sql.text = rows.optionalText(2).value_or("");
        sql.module = rows.optionalText(3).value_or("");
        sql.schema = rows.optionalText(4).value_or("");
        sql.commandType = static_cast<int>(rows.optionalInteger(5).value_or(0));
        // Columns 6 to 10 fill the counters in this order, and columns 11 to 15 fill the times
        // below, converted to seconds.
        double* fields[] = {&sql.executions, &sql.bufferGets, &sql.diskReads, &sql.rowsProcessed, &sql.parseCalls};
        for (int f = 0; f < 5; ++f) *fields[f] = rows.optionalReal(6 + f).value_or(0);
        double* times[] = {&sql.elapsedSeconds, &sql.cpuSeconds, &sql.userIoSeconds, &sql.applicationSeconds, &sql.concurrencySeconds};
        for (int f = 0; f < 5; ++f) *times[f] = rows.optionalReal(11 + f).value_or(0) / microsPerSecond;
        figures.sql.push_back(std::move(sql));
    }
    std::sort(figures.sql.begin(), figures.sql.end(), [](const SqlTime& a, const SqlTime& b) { return a.elapsedSeconds > b.elapsedSeconds; });
}

void readSegments(Connection& db, IntervalFigures& figures) {
    const SnapshotInterval& i = figures.interval;
    // 10.1 did not count segment scans yet.
    const std::string scans = hasColumn(db, "WRH$_SEG_STAT", "TABLE_SCANS_DELTA") ? "SUM(s.table_scans_delta)" : "0";
    // Statistics are summed per owner, name and type across snapshots after begin, then ordered by
    // physical reads (the fourth column), descending.
    Statement rows = db.prepare("SELECT o.owner, o.object_name, o.object_type, SUM(s.physical_reads_delta), " + scans +
                                    ", SUM(s.row_lock_waits_delta) FROM " +
                                    table("WRH$_SEG_STAT") + " s JOIN " + table("WRH$_SEG_STAT_OBJ") +
                                    " o ON o.dbid = s.dbid AND o.\"OBJ#\" = s.\"OBJ#\" AND o.\"DATAOBJ#\" = s.\"DATAOBJ#\" WHERE s.dbid = ? AND "
                                    "s.instance_number = ? AND s.snap_id > ? AND s.snap_id <= ? GROUP BY o.owner, o.object_name, "
                                    "o.object_type ORDER BY 4 DESC",
                                i.dbid, i.instance, i.begin, i.end);
    while (rows.step())
        figures.segments.push_back({rows.text(0), rows.text(1), rows.optionalText(2).value_or(""), rows.optionalReal(3).value_or(0),
                                    rows.optionalReal(4).value_or(0), rows.optionalReal(5).value_or(0)});
}

}  // namespace

// Returns 0 for an event that is absent, which includes Idle events and events with no foreground
// time.
double IntervalFigures::eventSeconds(const std::string& name) const {
    for (const EventTime& e : events)
        if (e.name == name) return e.seconds;
    return 0;
}

double IntervalFigures::waitClassSeconds(const std::string& waitClass) const {
    double total = 0;
    for (const EventTime& e : events)
        if (e.waitClass == waitClass) total += e.seconds;
    return total;
}

// Sums seconds per wait class and sorts the totals by size, largest first.
std::vector<std::pair<std::string, double>> IntervalFigures::waitClasses() const {
    std::map<std::string, double> byClass;
    for (const EventTime& e : events) byClass[e.waitClass] += e.seconds;
    std::vector<std::pair<std::string, double>> sorted(byClass.begin(), byClass.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return sorted;
}

// Both snapshots are looked up before the order check, so a missing snapshot raises ORA-13769 even
// when end <= begin. A different startup time means the instance restarted between them, and
// cumulative counters from the two cannot be subtracted.
IntervalFigures readInterval(Connection& db, const SnapshotInterval& interval) {
    IntervalFigures figures;
    figures.interval = interval;
    const SnapshotRow begin = snapshot(db, interval, interval.begin);
    const SnapshotRow end = snapshot(db, interval, interval.end);
    if (interval.end <= interval.begin)
        throw OraError(13600, "error encountered in Advisor\nThe end snapshot " + std::to_string(interval.end) +
                                  " must follow the start snapshot " + std::to_string(interval.begin) + ".");
    if (begin.startup != end.startup)
        throw OraError(13600, "error encountered in Advisor\nThe instance was restarted between snapshots " + std::to_string(interval.begin) +
                                  " and " + std::to_string(interval.end) + "; their figures cannot be compared.");
    // The interval's times are the end_interval_time of each snapshot.
    figures.beginTime = begin.end;
    figures.endTime = end.end;
    readInstance(db, figures, end.startup);
    readTimeModel(db, figures);
    readEvents(db, figures);
    readSql(db, figures);
    readSegments(db, figures);
    return figures;
}

// A planHash of 0 becomes NULL through NULLIF, and COALESCE then picks the smallest stored plan
// hash for that sql_id. The ?1 and ?2 placeholders reuse the dbid and sql_id binds. The last field
// records whether cost was present, because a NULL cost otherwise reads as 0.
std::vector<PlanLine> readStoredPlan(Connection& db, std::int64_t dbid, const std::string& sqlId, std::int64_t planHash) {
    std::vector<PlanLine> plan;
    Statement rows = db.prepare("SELECT id, depth, operation, options, object_owner, object_name, filter_predicates, access_predicates, "
                                "cost, cardinality FROM " +
                                    table("WRH$_SQL_PLAN") +
                                    " WHERE dbid = ? AND sql_id = ? AND plan_hash_value = COALESCE(NULLIF(?, 0), (SELECT MIN(p.plan_hash_value) "
                                    "FROM " + table("WRH$_SQL_PLAN") + " p WHERE p.dbid = ?1 AND p.sql_id = ?2)) ORDER BY id",
                                dbid, sqlId, planHash);
    while (rows.step())
        plan.push_back({static_cast<int>(rows.optionalInteger(0).value_or(0)), static_cast<int>(rows.optionalInteger(1).value_or(0)),
                        rows.optionalText(2).value_or(""), rows.optionalText(3).value_or(""), rows.optionalText(4).value_or(""),
                        rows.optionalText(5).value_or(""), rows.optionalText(6).value_or(""), rows.optionalText(7).value_or(""),
                        rows.optionalReal(8).value_or(0), rows.optionalReal(9).value_or(0), !rows.isNull(8)});
    return plan;
}

}  // namespace orx::engine::workload::advisor
