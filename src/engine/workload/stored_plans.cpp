/*
 * Builds estimated execution plans for the statements a STATSPACK or AWR snapshot captured and
 * inserts them into the repository's plan tables. newPlansQuery selects from v$sqlarea the
 * snapshot's statements whose plan is not stored yet, with gets and rows per execution.
 * workloadPlan parses each text and asks the explain layer for a plan whose table reads come from
 * workloadReads. planRows flattens the plan into named rows, and storeNewPlans inserts only the
 * columns the target table has. STATSPACK also records each plan's use through a Capture run after
 * the plans are stored.
 */
#include "engine/workload/stored_plans.h"

#include "engine/explain/statement_shape.h"
#include "engine/sql/parser.h"
#include "engine/values/ora_error.h"
#include "engine/workload/capture.h"
#include "engine/workload/workload_catalogue.h"

#include <algorithm>
#include <cmath>

namespace orx::engine::workload {
namespace {

constexpr int planLevel = 6;
// Turns buffer gets into a table size: 250 gets per execution suggest 250 × 40 = 10000 rows.
constexpr double rowsPerBlock = 40;
// Beyond this many buffer gets an execution cannot have come through an index probe.
constexpr double indexGetsLimit = 1000;

// The statements of the snapshot whose plan the repository does not hold yet, with the figures
// their plans are estimated from.
std::string newPlansQuery(const std::string& captured, const std::string& stored) {
    // GREATEST(executions, 1) avoids dividing by zero; with zero executions the totals are used as
    // they stand.
    return "SELECT s.sql_id, s.plan_hash_value, s.sql_text, s.buffer_gets / GREATEST(s.executions, 1) gets, "
           "s.rows_processed / GREATEST(s.executions, 1) processed FROM v$sqlarea s WHERE s.command_type <> 47 AND " +
           captured + " AND NOT EXISTS (SELECT 1 FROM " + stored + ")";
}

// The workload keeps one index per table at most, named TABLE_PK or TABLE_FK.
explain::TableReads workloadReads(double getsPerExecution, double rowsPerExecution) {
    // The figures are copied into the callback, so it can run after workloadReads returns.
    return [=](const explain::NamedTable& named) {
        explain::TableRead read;
        // Only the last part of a qualified name is matched, and the alias defaults to that name.
        const std::string& name = named.name.back();
        read.table.name = name;
        read.table.alias = named.alias.empty() ? name : named.alias;
        read.table.rowBytes = 48;
        // For example, 500 gets and 20 rows per execution give max(20, 1, 20000) = 20000 rows.
        read.table.rows = std::max({rowsPerExecution, 1.0, getsPerExecution * rowsPerBlock});
        read.selected = std::max(1.0, rowsPerExecution);
        for (const SegmentDefinition& segment : segments()) {
            if (segment.type == "TABLE" && segment.name == name) read.table.owner = segment.owner;
            // An own index is the table name plus "_" and two characters, such as EMP_PK or EMP_FK
            // for EMP. It is used only at 1000 gets per execution or fewer, and then the table is
            // taken to hold at least 100000 rows. When several indexes match, the last in
            // segments() wins.
            const bool ownIndex = segment.type == "INDEX" && segment.name.rfind(name + "_", 0) == 0 && segment.name.size() == name.size() + 3;
            if (!ownIndex || getsPerExecution > indexGetsLimit) continue;
            read.index = explain::IndexSource{segment.owner, segment.name, segment.name.ends_with("_PK"), 1};
            read.table.rows = std::max(read.table.rows, 100000.0);
        }
        return read;
    };
}

std::vector<NamedValues> planRows(const NamedValues& statement, const explain::PlanStyle& style) {
    const explain::PlanStep plan =
        workloadPlan(statement.at("SQL_TEXT").asText(), statement.at("GETS").asNumber(), statement.at("PROCESSED").asNumber(), style);
    std::vector<NamedValues> rows;
    // Estimates are rounded to the nearest integer before being stored.
    const auto figure = [](double v) { return Value::integer(static_cast<std::int64_t>(std::llround(v))); };
    const auto text = [](const std::string& v) { return Value::text(v); };
    for (const explain::PlanRow& row : explain::planRows(plan)) {
        const explain::PlanStep& s = *row.step;
        rows.push_back({{"PLAN_HASH_VALUE", statement.at("PLAN_HASH_VALUE")}, {"ID", Value::integer(row.id)},
                        {"OPERATION", text(s.operation)}, {"OPTIONS", text(s.options)}, {"OBJECT_OWNER", text(s.objectOwner)},
                        {"OBJECT_NAME", text(s.objectName)}, {"OBJECT_TYPE", text(s.objectType)}, {"OPTIMIZER", text(s.optimizer)},
                        {"PARENT_ID", row.parentId < 0 ? Value() : Value::integer(row.parentId)}, {"DEPTH", Value::integer(row.depth)},
                        {"POSITION", Value::integer(row.position)}, {"SEARCH_COLUMNS", Value::integer(s.searchColumns)},
                        {"COST", figure(s.cost)}, {"CARDINALITY", figure(s.cardinality)}, {"BYTES", figure(s.bytes)},
                        {"CPU_COST", figure(explain::cpuCost(s))}, {"IO_COST", figure(explain::ioCost(s))},
                        {"TIME", figure(explain::estimatedSeconds(s))}, {"QBLOCK_NAME", text(s.qblockName)},
                        {"OBJECT_ALIAS", text(s.objectAlias)}});
    }
    return rows;
}

// Adds the plans of the snapshot's statements that `table` lacks; `keys` name the values its rows
// carry besides the plan (snapshot, dbid, sql_id), from the statement or else the snapshot's binds.
void storeNewPlans(Session& session, const std::string& table, const std::string& query, const NamedValues& binds,
                   const std::vector<std::string>& keys) {
    // Only columns present both in the table and in the plan row are written, in the table's
    // column order.
    const std::vector<std::string> columns = tableColumns(session, table);
    const explain::PlanStyle style = explain::planStyle(session.serverVersion());
    for (const NamedValues& statement : queryNamedRows(session, query, binds)) {
        for (NamedValues row : planRows(statement, style)) {
            // Keys are taken from the statement row if it has them, else from the binds; binds.at
            // throws if neither holds the key.
            for (const std::string& key : keys) row[key] = statement.count(key) ? statement.at(key) : binds.at(key);
            row["TIMESTAMP"] = Value::date(sysdate(session));
            std::string names, values;
            NamedValues bound;
            for (const std::string& column : columns) {
                const auto found = row.find(column);
                if (found == row.end()) continue;
                // Bind names are numbered V1, V2, … by how many columns are bound, and column
                // names are double-quoted.
                const std::string bind = "V" + std::to_string(bound.size() + 1);
                names += (names.empty() ? "\"" : ", \"") + column + "\"";
                values += (values.empty() ? ":" : ", :") + bind;
                bound[bind] = found->second;
            }
            execute(session, "INSERT INTO " + table + " (" + names + ") VALUES (" + values + ")", bound);
        }
    }
}

}  // namespace

explain::PlanStep workloadPlan(const std::string& text, double getsPerExecution, double rowsPerExecution, const explain::PlanStyle& style) {
    explain::PlanStep plan = explain::planFromShape(sql::parseStatement(text), workloadReads(getsPerExecution, rowsPerExecution), style);
    // The statement's figures say how many rows it returns: its plan was estimated from them.
    plan.cardinality = std::max(1.0, std::round(rowsPerExecution));
    return plan;
}

void captureStatspackPlans(Session& session, Release release, int level, const NamedValues& binds) {
    // Plans are captured only at level 6 and above and from R920.
    if (level < planLevel || release < Release::R920) return;
    const std::string captured =
        "s.hash_value IN (SELECT m.hash_value FROM perfstat.stats$sql_summary m WHERE m.snap_id = :snap_id AND m.dbid = :dbid "
        "AND m.instance_number = :instance_number)";
    // STATSPACK keeps each plan_hash_value once, whatever the dbid, and takes only SNAP_ID from
    // the binds.
    storeNewPlans(session, "PERFSTAT.STATS$SQL_PLAN", newPlansQuery(captured, "perfstat.stats$sql_plan p WHERE p.plan_hash_value = s.plan_hash_value"),
                  binds, {"SNAP_ID"});
    // Built once on the first call; p.id = 0 joins only each plan's root row, giving one usage row
    // per statement. It runs after the plans are stored, so newly added plans join.
    static const std::vector<Capture> usage = {
        {"PERFSTAT.STATS$SQL_PLAN_USAGE", "", "v$sqlarea s, perfstat.stats$sql_plan p",
         "p.plan_hash_value = s.plan_hash_value AND p.id = 0 AND " + captured, planLevel,
         {{"HASH_VALUE", "s.hash_value"}, {"OLD_HASH_VALUE", "s.old_hash_value"}, {"SQL_ID", "s.sql_id"},
          {"TEXT_SUBSET", "SUBSTR(s.sql_text, 1, 31)"}, {"PLAN_HASH_VALUE", "s.plan_hash_value"}, {"COST", "p.cost"},
          {"ADDRESS", "s.address"}, {"OPTIMIZER", "s.optimizer_mode"}, {"LAST_ACTIVE_TIME", "s.last_active_time"}}}};
    runCaptures(session, "STATSPACK plans", release, usage, level, binds);
}

void captureAwrPlans(Session& session, const NamedValues& binds) {
    // AWR plans are keyed by dbid, sql_id and plan_hash_value and are captured with no level or
    // release check; SQL_ID comes from the statement row, SNAP_ID and DBID from the binds.
    const std::string captured = "s.sql_id IN (SELECT q.sql_id FROM sys.wrh$_sqlstat q WHERE q.snap_id = :snap_id AND q.dbid = :dbid "
                                 "AND q.instance_number = :instance_number)";
    storeNewPlans(session, "SYS.WRH$_SQL_PLAN",
                  newPlansQuery(captured, "sys.wrh$_sql_plan p WHERE p.dbid = :dbid AND p.sql_id = s.sql_id AND p.plan_hash_value = s.plan_hash_value"),
                  binds, {"SNAP_ID", "DBID", "SQL_ID"});
}

}  // namespace orx::engine::workload
