/*
 * Builds the AWR SQL report of one statement: the database and snapshot tables shared with the AWR
 * report, a summary row from the interval's SQL figures, one statistics table per plan, the stored
 * execution plan, and the full text. Every query binds the same five values from bindsOf: the
 * interval's dbid, instance and snapshot bounds, plus the SQL id. Empty results become text-only
 * tables, so each section still appears.
 */
#include "engine/workload/awr_reports/sql_report.h"

#include "engine/workload/awr_reports/awr_report.h"
#include "engine/workload/table_rows.h"

#include <cmath>
#include <limits>

namespace orx::engine::workload::awr_reports {
namespace {

// Converts the summed *_time_delta values into the milliseconds the stat names print.
constexpr double millisPerMicro = 0.001;
// An instance figure marked unknown leaves its percent cell empty.
const double unknown = std::numeric_limits<double>::quiet_NaN();

NamedValues bindsOf(const IntervalFigures& figures, const std::string& sqlId) {
    const SnapshotRange& r = figures.range();
    // Not every query uses every bind; the plan query names only DBID and SQLID.
    return {{"DBID", Value::integer(r.dbid)}, {"INST", Value::integer(r.instance)}, {"BID", Value::integer(r.begin)},
            {"EID", Value::integer(r.end)}, {"SQLID", Value::text(sqlId)}};
}

// The statement's figures per plan over the interval, one table per plan.
std::vector<ReportTable> planStatistics(const IntervalFigures& figures, const std::string& sqlId) {
    std::vector<ReportTable> tables;
    // Counts snapshots after bid up to and including eid, so the begin snapshot's own deltas are
    // left out. Plans come out ordered by elapsed time, largest first.
    const auto plans = queryNamedRows(
        figures.session(),
        "SELECT plan_hash_value, SUM(elapsed_time_delta) elapsed, SUM(cpu_time_delta) cpu, SUM(executions_delta) executions, "
        "SUM(buffer_gets_delta) gets, SUM(disk_reads_delta) reads, SUM(rows_processed_delta) rows_processed, "
        "SUM(parse_calls_delta) parses FROM dba_hist_sqlstat WHERE dbid = :dbid AND instance_number = :inst AND sql_id = :sqlid "
        "AND snap_id > :bid AND snap_id <= :eid GROUP BY plan_hash_value ORDER BY elapsed DESC",
        bindsOf(figures, sqlId));
    for (const NamedValues& plan : plans) {
        const double executions = number(plan, "EXECUTIONS");
        ReportTable table{"Plan Statistics (Plan Hash Value " + text(plan, "PLAN_HASH_VALUE") + ")",
                          {"% Snap Total: the statement's share of the instance's figure over the interval"},
                          {{"Stat Name", 30, Align::Left}, {"Statement Total", 16}, {"Per Execution", 14}, {"% Snap Total", 12}},
                          {},
                          {},
                          {}};
        // Each stat pairs the plan's total with the instance's figure for the same interval, which
        // becomes the % Snap Total denominator; instance seconds are scaled to ms to match.
        const struct {
            const char* name;
            double total;
            double instance;
        } stats[] = {
            {"Elapsed Time (ms)", number(plan, "ELAPSED") * millisPerMicro, figures.dbTimeSeconds() * 1000},
            {"CPU Time (ms)", number(plan, "CPU") * millisPerMicro, figures.dbCpuSeconds() * 1000},
            {"Executions", executions, figures.statistic("execute count")},
            {"Buffer Gets", number(plan, "GETS"), figures.statistic("session logical reads")},
            {"Disk Reads", number(plan, "READS"), figures.statistic("physical reads")},
            {"Parse Calls", number(plan, "PARSES"), figures.statistic("parse count (total)")},
            {"Rows", number(plan, "ROWS_PROCESSED"), unknown},
        };
        // Per Execution is blank when the plan had no executions. % Snap Total is blank when the
        // instance figure is unknown or zero. For example, 500 ms over 4 executions prints 125.0.
        for (const auto& stat : stats)
            table.rows.push_back({{stat.name, figure(stat.total), executions == 0 ? "" : figure(stat.total / executions, 1),
                                   std::isnan(stat.instance) ? "" : percentOf(stat.total, stat.instance)},
                                  {}});
        tables.push_back(std::move(table));
    }
    return tables;
}

ReportTable executionPlan(const IntervalFigures& figures, const std::string& sqlId) {
    ReportTable table{"Execution Plan",
                      {},
                      {{"Id", 4}, {"Operation", 36, Align::Left}, {"Name", 18, Align::Left}, {"Rows", 8}, {"Cost", 8}},
                      {},
                      {},
                      {}};
    // Reads every stored plan of the statement in the database, not only those of the interval,
    // ordered by plan and then by step id.
    for (const NamedValues& row : queryNamedRows(figures.session(),
                                                 "SELECT id, operation, options, object_name, cardinality, cost, NVL(depth, 0) depth "
                                                 "FROM dba_hist_sql_plan WHERE dbid = :dbid AND sql_id = :sqlid ORDER BY plan_hash_value, id",
                                                 bindsOf(figures, sqlId))) {
        const std::string options = text(row, "OPTIONS");
        // Indents each operation by its depth in spaces and appends its options. For example,
        // depth 2 gives "  TABLE ACCESS FULL".
        const std::string operation = std::string(static_cast<std::size_t>(number(row, "DEPTH")), ' ') + text(row, "OPERATION") +
                                      (options.empty() ? "" : " " + options);
        table.rows.push_back({{text(row, "ID"), operation, text(row, "OBJECT_NAME"), text(row, "CARDINALITY"), text(row, "COST")}, {}});
    }
    if (table.rows.empty()) {
        // Clearing the columns makes both layouts print this line instead of the generic no-data
        // message.
        table.columns.clear();
        table.lines = {"No plan is stored for this statement."};
    }
    return table;
}

}  // namespace

Report sqlReport(const IntervalFigures& figures, const std::string& sqlId) {
    Report report{"WORKLOAD REPOSITORY SQL Report", {databaseTable(figures), snapshotTable(figures)}};
    const auto texts = queryNamedRows(figures.session(), "SELECT sql_text FROM dba_hist_sqltext WHERE dbid = :dbid AND sql_id = :sqlid",
                                      bindsOf(figures, sqlId));
    ReportTable summary{"SQL Summary",
                        {},
                        {{"SQL Id", 13, Align::Left}, {"Elapsed Time (ms)", 14}, {"Executions", 12}, {"Module", 30, Align::Left}},
                        {},
                        {},
                        {}};
    // Only figures whose SQL id matches exactly produce a summary row. With none, the table has
    // columns and no rows, so the no-data message shows.
    for (const SqlFigures& sql : figures.sql())
        if (sql.sqlId == sqlId)
            summary.rows.push_back({{sql.sqlId, figure(sql.elapsed * 1000), figure(sql.executions), sql.module}, {}});
    report.tables.push_back(std::move(summary));
    for (ReportTable& table : planStatistics(figures, sqlId)) report.tables.push_back(std::move(table));
    // Three tables means planStatistics returned none, so a text note takes the place of the plan
    // tables.
    if (report.tables.size() == 3)
        report.tables.push_back({"Plan Statistics", {}, {}, {}, {}, {"No figures of this statement were captured in the interval."}});
    report.tables.push_back(executionPlan(figures, sqlId));
    // Only the first stored text row is used.
    report.tables.push_back({"Full SQL Text", {}, {}, {}, {}, {texts.empty() ? "SQL text not captured" : text(texts.front(), "SQL_TEXT")}});
    return report;
}

}  // namespace orx::engine::workload::awr_reports
