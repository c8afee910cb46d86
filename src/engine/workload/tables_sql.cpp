/*
 * Builds the shared-pool views from the per-statement figures. SQL and SQLAREA both use sqlRow
 * over the statements executed since the startup and differ only in the last column: child number
 * 0 for SQL and version count 1 for SQLAREA. SQLTEXT splits each text into 64-character pieces.
 * SEGMENT_STATISTICS credits the gets and reads of each statement to its table and the table's _PK
 * index. ACTIVE_SESSION_HISTORY makes up an hour of ten-second samples whose session count follows
 * the load model, and picks each session's statement, event and state from one hash. address()
 * builds the 8-byte RAW used by the ADDRESS columns.
 */
#include "engine/workload/dynamic_table.h"

#include "engine/values/oracle_date.h"

#include <algorithm>
#include <cmath>

namespace orx::engine::workload {
namespace {

constexpr double secondsPerDay = 86400;
constexpr double sampleSeconds = 10;

// The column list shared by SQL and SQLAREA. Each caller appends its own final column.
const std::string sqlColumns =
    "SQL_TEXT VARCHAR2(1000), SQL_ID VARCHAR2(13), SHARABLE_MEM NUMBER, PERSISTENT_MEM NUMBER, RUNTIME_MEM NUMBER, SORTS NUMBER, "
    "LOADED_VERSIONS NUMBER, OPEN_VERSIONS NUMBER, USERS_OPENING NUMBER, FETCHES NUMBER, EXECUTIONS NUMBER, "
    "END_OF_FETCH_COUNT NUMBER, USERS_EXECUTING NUMBER, LOADS NUMBER, FIRST_LOAD_TIME VARCHAR2(19), INVALIDATIONS NUMBER, "
    "PARSE_CALLS NUMBER, DISK_READS NUMBER, DIRECT_WRITES NUMBER, BUFFER_GETS NUMBER, APPLICATION_WAIT_TIME NUMBER, "
    "CONCURRENCY_WAIT_TIME NUMBER, CLUSTER_WAIT_TIME NUMBER, USER_IO_WAIT_TIME NUMBER, PLSQL_EXEC_TIME NUMBER, "
    "JAVA_EXEC_TIME NUMBER, ROWS_PROCESSED NUMBER, COMMAND_TYPE NUMBER, OPTIMIZER_MODE VARCHAR2(10), OPTIMIZER_COST NUMBER, "
    "PARSING_USER_ID NUMBER, PARSING_SCHEMA_ID NUMBER, KEPT_VERSIONS NUMBER, ADDRESS RAW(8), HASH_VALUE NUMBER, "
    "OLD_HASH_VALUE NUMBER, PLAN_HASH_VALUE NUMBER, MODULE VARCHAR2(64), ACTION VARCHAR2(64), CPU_TIME NUMBER, "
    "ELAPSED_TIME NUMBER, LAST_ACTIVE_TIME DATE";

// Statements that never ran since the startup are not in the shared pool.
template <class F>
std::vector<Row> eachCachedStatement(const InstanceState& state, F&& row) {
    std::vector<Row> rows;
    for (const SqlFigures& f : state.sql())
        if (f.executions > 0) rows.push_back(row(f));
    return rows;
}

Row sqlRow(const InstanceState& state, const SqlFigures& f, std::int64_t versionOrChild) {
    const SqlDefinition& d = *f.definition;
    const double startup = state.identity().startupTime;
    // Sharable memory grows with the text length: a 100-character text gives 12000, with
    // persistent memory at one eighth (1500) and runtime memory at one third (4000).
    const std::int64_t sharable = 8000 + static_cast<std::int64_t>(d.text.size()) * 40;
    // CONCURRENCY_WAIT_TIME is CPU/50, and USER_IO_WAIT_TIME is elapsed minus CPU. PLSQL_EXEC_TIME
    // is CPU/3 only for command type 47. OPTIMIZER_COST is log2(gets+2)·3, so 1022 gets per
    // execution cost 30. The parsing user and schema are 61 when a module is set. OLD_HASH_VALUE
    // and PLAN_HASH_VALUE are XORs of the hash value, and the plan hash matches
    // SQL_PLAN_HASH_VALUE in ACTIVE_SESSION_HISTORY. FIRST_LOAD_TIME is the startup and
    // LAST_ACTIVE_TIME is now.
    return {text(d.text), text(f.sqlId), number(sharable), number(sharable / 8), number(sharable / 3), number(f.sorts), number(1),
            number(1), number(0), number(f.fetches), number(f.executions), number(f.executions), number(0), number(1),
            text(formatDate(startup, "YYYY-MM-DD/HH24:MI:SS")), number(0), number(f.parseCalls), number(f.diskReads), number(0),
            number(f.bufferGets), number(0), number(f.cpuMicros / 50), number(0), number(f.elapsedMicros - f.cpuMicros),
            number(d.commandType == 47 ? f.cpuMicros / 3 : 0), number(0), number(f.rowsProcessed), number(d.commandType),
            text("ALL_ROWS"), number(static_cast<std::int64_t>(std::log2(d.getsPerExecution + 2) * 3)),
            number(d.module.empty() ? 0 : 61), number(d.module.empty() ? 0 : 61), number(0), address(static_cast<std::uint64_t>(f.hashValue)),
            number(f.hashValue), number(f.hashValue ^ 0x5a5a5a), number(f.hashValue ^ 0x33cc33), text(d.module), text(""),
            number(f.cpuMicros), number(f.elapsedMicros), date(state.now()), number(versionOrChild)};
}

std::vector<Row> sqlView(const InstanceState& state) {
    return eachCachedStatement(state, [&](const SqlFigures& f) { return sqlRow(state, f, 0); });
}

std::vector<Row> sqlText(const InstanceState& state) {
    std::vector<Row> rows;
    for (const SqlFigures& f : state.sql()) {
        if (f.executions == 0) continue;
        const std::string& sql = f.definition->text;
        // Pieces are 64 characters, the last one shorter. A 150-character text gives pieces 0, 1
        // and 2 of 64, 64 and 22 characters. An empty text gives no rows.
        for (std::size_t piece = 0; piece * 64 < sql.size(); ++piece)
            rows.push_back({address(static_cast<std::uint64_t>(f.hashValue)), number(f.hashValue), text(f.sqlId),
                            number(f.definition->commandType), number(static_cast<std::int64_t>(piece)), text(sql.substr(piece * 64, 64))});
    }
    return rows;
}

// OBJ# falls in 51000..59999, hashed from the segment name, so SEGMENT_STATISTICS and CURRENT_OBJ#
// in ACTIVE_SESSION_HISTORY give a segment the same number.
std::int64_t objectNumber(const SegmentDefinition& segment) { return 51000 + static_cast<std::int64_t>(std::hash<std::string>{}(segment.name) % 9000); }

std::vector<Row> segmentStatistics(const InstanceState& state) {
    // The second element scales the segment's gets. Kinds with 0 are either replaced further down
    // or reported as 0, as the direct reads and writes are.
    static const std::vector<std::pair<std::string, double>> kinds = {
        {"logical reads", 1},       {"buffer busy waits", 0},   {"db block changes", 0.04}, {"physical reads", 0},
        {"physical writes", 0.004}, {"physical reads direct", 0}, {"physical writes direct", 0}, {"ITL waits", 0},
        {"row lock waits", 0},      {"space used", 0},          {"space allocated", 0},     {"segment scans", 0}};
    std::vector<Row> rows;
    for (const SegmentDefinition& segment : segments()) {
        std::int64_t gets = 0, reads = 0, scans = 0;
        for (const SqlFigures& f : state.sql()) {
            // A statement counts toward its own segment and toward that segment's _PK index.
            if (f.definition->segment != segment.name && f.definition->segment + "_PK" != segment.name) continue;
            const bool index = segment.type == "INDEX";
            // An index takes a third of the statement's gets and reads, and a table takes the
            // remainder. 1000 gets split as 333 to the index and 667 to the table.
            gets += index ? f.bufferGets / 3 : f.bufferGets - f.bufferGets / 3;
            reads += index ? f.diskReads / 3 : f.diskReads - f.diskReads / 3;
            // Only statements that average over 10000 gets per execution count as scanning, and
            // each execution adds one scan.
            scans += f.definition->getsPerExecution > 10000 ? f.executions : 0;
        }
        // Row lock waits and buffer busy waits are charged only to STOCK and ORDERS.
        const bool hot = segment.name == "STOCK" || segment.name == "ORDERS";
        const std::int64_t rowLocks = hot ? state.statistic("enqueue waits") / 2 : 0;
        // Allocation runs from 8 to 900 MB, and space used is four fifths of it.
        const std::int64_t allocated = static_cast<std::int64_t>(state.model().spread(segment.name, 8, 900)) * 1048576;
        // STATISTIC# numbers the kinds from 0 to 11 in list order, starting again for each
        // segment.
        int number_ = 0;
        for (const auto& [name, share] : kinds) {
            std::int64_t value = static_cast<std::int64_t>(static_cast<double>(gets) * share);
            if (name == "physical reads") value = reads;
            if (name == "buffer busy waits") value = hot ? state.eventWaits("buffer busy waits") / 3 : 0;
            if (name == "row lock waits") value = rowLocks;
            if (name == "ITL waits") value = rowLocks / 40;
            if (name == "segment scans") value = scans;
            if (name == "space allocated") value = allocated;
            if (name == "space used") value = allocated * 4 / 5;
            // TS# is 0 for SYSTEM and 4 for any other tablespace. OBJ# and DATAOBJ# are equal.
            rows.push_back({text(segment.owner), text(segment.name), text(""), text(segment.tablespace),
                            number(segment.tablespace == "SYSTEM" ? 0 : 4), number(objectNumber(segment)), number(objectNumber(segment)),
                            text(segment.type), text(name), number(number_++), number(value)});
        }
    }
    return rows;
}

// What a sampled session waits for: mostly reads and commits, now and then a busy buffer.
const EventDefinition& waitedEvent(const std::vector<EventDefinition>& events, std::uint64_t pick) {
    // One pick in six returns buffer busy waits when that event is defined. Every other pick, and
    // a buffer busy pick when that event is absent, indexes events[pick % 5], so the list needs at
    // least five events.
    if (pick % 6 == 0)
        for (const EventDefinition& e : events)
            if (e.name == "buffer busy waits") return e;
    return events[pick % 5];
}

// Active sessions sampled every ten seconds over the last hour, as many as the load then keeps busy.
std::vector<Row> activeSessionHistory(const InstanceState& state) {
    std::vector<Row> rows;
    const double startup = state.identity().startupTime;
    // last is the index of the current ten-second slot counted from day 0. Samples last−359
    // through last cover 360 samples, which is one hour.
    const auto last = static_cast<std::int64_t>(std::floor(state.now() * secondsPerDay / sampleSeconds));
    const auto& sql = state.sql();
    const auto& events = workload::events();
    for (std::int64_t sample = last - 359; sample <= last; ++sample) {
        const double at = static_cast<double>(sample) * sampleSeconds / secondsPerDay;
        if (at < startup) continue;
        const auto load = state.model().load(at);
        // A weighted load sum. OLTP at 1 and batch at 0.5 give 3 + 1 = 4; a spread of 0.9 then
        // gives 3.6, floored to 3 sessions.
        const double busy = load[Channel::Oltp] * 3 + load[Channel::Batch] * 2 + load[Channel::RunawayScan] * 2 +
                            load[Channel::LockStorm] * 4 + load[Channel::LogSwitch];
        const auto sessions = static_cast<int>(std::floor(busy * state.model().spread("ash" + std::to_string(sample), 0.6, 1.4)));
        for (int s = 0; s < sessions; ++s) {
            // One hash per sample and session drives every choice from different bits: the
            // statement from the whole value, the event from bits above 8 and the CPU state from
            // bits above 16. sql must not be empty for the modulo.
            const std::uint64_t pick = state.model().hash(std::to_string(sample) + ":" + std::to_string(s));
            const SqlFigures& f = sql[pick % sql.size()];
            const EventDefinition& e = waitedEvent(events, pick >> 8);
            const bool onCpu = (pick >> 16) % 3 == 0;
            // Session ids begin at 100 and serials cycle through 1..7. On CPU, the event is empty
            // with a WAIT_TIME of 1000 and a TIME_WAITED of 0. While waiting, TIME_WAITED is the
            // event's average in microseconds.
            rows.push_back({number(sample), date(at), number(100 + s), number(1 + s % 7), number(61), text(f.sqlId), number(0),
                            number(f.hashValue ^ 0x33cc33), number(f.definition->commandType), text("FOREGROUND"),
                            text(onCpu ? "" : e.name), number(onCpu ? 0 : e.number), number(static_cast<std::int64_t>(pick % 4000)),
                            number(onCpu ? 1000 : 0), number(onCpu ? 0 : static_cast<std::int64_t>(e.averageMillis * 1000)),
                            number(objectNumber(segments()[pick % segments().size()])), number(4), number(static_cast<std::int64_t>(pick % 60000)),
                            text("JDBC Thin Client"), text(f.definition->module), text(""), text(onCpu ? "ON CPU" : "WAITING"),
                            text(onCpu ? "" : e.waitClass)});
        }
    }
    return rows;
}

}  // namespace

// Writes the hash big-endian into 8 bytes, so 0x0102 gives six zero bytes followed by 01 02.
Value address(std::uint64_t hash) {
    std::vector<std::uint8_t> bytes(8);
    for (int i = 7; i >= 0; --i, hash >>= 8) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(hash & 0xff);
    return Value::blob(std::move(bytes));
}

void addSqlTables(std::vector<DynamicTable>& tables) {
    // SQL ends with CHILD_NUMBER 0 and is registered without a release. SQLAREA and SQLTEXT are
    // registered the same way.
    tables.push_back({"SQL", sqlColumns + ", CHILD_NUMBER NUMBER", sqlView});
    // SQLAREA reuses sqlRow with 1 as VERSION_COUNT.
    tables.push_back({"SQLAREA", sqlColumns + ", VERSION_COUNT NUMBER", [](const InstanceState& state) {
                          return eachCachedStatement(state, [&](const SqlFigures& f) { return sqlRow(state, f, 1); });
                      }});
    tables.push_back({"SQLTEXT", "ADDRESS RAW(8), HASH_VALUE NUMBER, SQL_ID VARCHAR2(13), COMMAND_TYPE NUMBER, PIECE NUMBER, SQL_TEXT VARCHAR2(64)",
                      sqlText});
    tables.push_back({"SEGMENT_STATISTICS",
                      "OWNER VARCHAR2(30), OBJECT_NAME VARCHAR2(30), SUBOBJECT_NAME VARCHAR2(30), TABLESPACE_NAME VARCHAR2(30), "
                      "TS# NUMBER, OBJ# NUMBER, DATAOBJ# NUMBER, OBJECT_TYPE VARCHAR2(18), STATISTIC_NAME VARCHAR2(64), "
                      "STATISTIC# NUMBER, VALUE NUMBER",
                      segmentStatistics, Release::R920});
    tables.push_back({"ACTIVE_SESSION_HISTORY",
                      "SAMPLE_ID NUMBER, SAMPLE_TIME DATE, SESSION_ID NUMBER, SESSION_SERIAL# NUMBER, USER_ID NUMBER, "
                      "SQL_ID VARCHAR2(13), SQL_CHILD_NUMBER NUMBER, SQL_PLAN_HASH_VALUE NUMBER, SQL_OPCODE NUMBER, "
                      "SESSION_TYPE VARCHAR2(10), EVENT VARCHAR2(64), EVENT# NUMBER, SEQ# NUMBER, WAIT_TIME NUMBER, "
                      "TIME_WAITED NUMBER, CURRENT_OBJ# NUMBER, CURRENT_FILE# NUMBER, CURRENT_BLOCK# NUMBER, PROGRAM VARCHAR2(48), "
                      "MODULE VARCHAR2(48), ACTION VARCHAR2(32), SESSION_STATE VARCHAR2(7), WAIT_CLASS VARCHAR2(64)",
                      activeSessionHistory, Release::R101});
}

}  // namespace orx::engine::workload
