/*
 * Turns one statement's interval figures and stored plan into SQL Tuning Advisor findings, and
 * renders the text report for a tuning task. statementInInterval picks the statement out of
 * readInterval's figures. tuneStatement runs the statistics, index and bind checks in that order,
 * each adding at most one finding with one recommendation. tuningReport joins the general,
 * statement, findings and plan sections, dropping detail at the Basic level. Only the thresholds
 * below are shared between the checks, and nothing is kept between calls.
 */
#include "engine/workload/advisor/sql_tuning.h"

#include "engine/values/ora_error.h"
#include "engine/values/oracle_date.h"
#include "engine/workload/advisor/report_text.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>

namespace orx::engine::workload::advisor {
namespace {

constexpr double largeScanGets = 10000;       // blocks per execution that make a scan worth an index
constexpr double estimateFactor = 10;          // optimizer rows off by this much: statistics are stale
// bindFinding flags a statement when its parse calls reach this share of its executions, and only
// from manyExecutions executions up: 500 executions with 450 parses qualify, with 449 they do not.
constexpr double parsedShare = 0.9;            // of executions that parsed again
constexpr double manyExecutions = 100;
const std::string rule(79, '-');

std::string upper(std::string text) {
    // The cast to unsigned char keeps std::toupper defined for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The table a statement reads and the column of its first condition, from the plan when it
// scans a table in full, else from the statement's own FROM and WHERE.
struct ScanTarget {
    std::string owner;
    std::string table;
    std::string column;
    std::string qualified() const { return owner.empty() ? table : owner + "." + table; }
};

// Plans quote their predicates' names ("O"."ORDER_DATE">SYSDATE@!-:B1); statements seldom do.
std::string firstConditionColumn(std::string text) {
    // Stripping the quotes lets \w+ match the names: "O"."ORDER_DATE">SYSDATE@!-:B1 behind "WHERE
    // " becomes WHERE O.ORDER_DATE>SYSDATE@!-:B1, and the capture is ORDER_DATE. Only the first
    // WHERE or AND followed by a name and an operator counts; with none the result is empty.
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    static const std::regex condition(R"((?:WHERE|AND)\s+(?:\w+\.)?(\w+)\s*(?:=|<|>|<=|>=|<>|!=|\bLIKE\b|\bBETWEEN\b|\bIN\b))",
                                      std::regex::icase);
    std::smatch match;
    return std::regex_search(text, match, condition) ? upper(match[1].str()) : std::string();
}

// The first TABLE ACCESS FULL line in plan order wins, with its filter predicates searched for the
// column, or the statement text when it has none. A plan without a full scan gives nothing; only
// with no plan at all is the first FROM name taken from the text, its owner defaulting to the
// statement's schema, and only when at least largeScanGets blocks were read per execution.
std::optional<ScanTarget> scanTarget(const SqlTime& sql, const std::vector<PlanLine>& plan) {
    for (const PlanLine& line : plan)
        if (line.operation == "TABLE ACCESS" && line.options == "FULL" && !line.objectName.empty()) {
            const std::string predicates = line.filterPredicates.empty() ? sql.text : "WHERE " + line.filterPredicates;
            return ScanTarget{line.objectOwner, line.objectName, firstConditionColumn(predicates)};
        }
    if (!plan.empty() || sql.perExecution(sql.bufferGets) < largeScanGets) return std::nullopt;
    static const std::regex from(R"(\bFROM\s+(?:(\w+)\.)?(\w+))", std::regex::icase);
    std::smatch match;
    if (!std::regex_search(sql.text, match, from)) return std::nullopt;
    return ScanTarget{match[1].matched ? upper(match[1].str()) : sql.schema, upper(match[2].str()), firstConditionColumn(sql.text)};
}

std::optional<Finding> indexFinding(const SqlTime& sql, const std::vector<PlanLine>& plan, std::int64_t taskId) {
    const auto target = scanTarget(sql, plan);
    // Without a column there is no index to propose, so a scan with no recognised condition yields
    // no finding.
    if (!target || target->column.empty() || sql.perExecution(sql.bufferGets) < largeScanGets) return std::nullopt;
    const double gets = sql.perExecution(sql.bufferGets);
    // Gets expected through an index are a tenth of the rows per execution plus 3, and at least 3.
    // With 50000 gets and 200 rows per execution that is 23, a benefit of 99.954% clamped to 99.9;
    // with 400000 rows it is 40003, about 20%.
    const double indexedGets = std::max(3.0, sql.perExecution(sql.rowsProcessed) * 0.1 + 3);
    const double benefit = std::clamp((1 - indexedGets / gets) * 100, 0.0, 99.9);
    // Task 42 and owner APP give APP.IDX$$_420001; without an owner the name is unqualified.
    const std::string indexName = (target->owner.empty() ? "" : target->owner + ".") + "IDX$$_" + std::to_string(taskId) + "0001";
    Finding finding;
    finding.name = "Index";
    finding.impactSeconds = benefit;
    finding.message = "The execution plan of this statement can be improved by creating one or more indices.";
    finding.moreInfo = "see explain plans section below";
    Recommendation recommendation{"Index", benefit, {}, {}};
    recommendation.actions.push_back({"CREATE INDEX",
                                      "Consider running the Access Advisor to improve the physical schema design or creating the "
                                      "recommended index.",
                                      "create index " + indexName + " on " + target->qualified() + "(\"" + target->column + "\");"});
    recommendation.rationale.push_back("Creating the recommended indices significantly improves the execution plan of this statement. "
                                       "However, it might be preferable to run \"Access Advisor\" using a representative SQL workload as "
                                       "opposed to a single statement.");
    recommendation.rationale.push_back("The statement scanned " + target->qualified() + " in full, reading " + whole(gets) +
                                       " blocks per execution (" + whole(sql.perExecution(sql.diskReads)) + " from disk) to return " +
                                       whole(sql.perExecution(sql.rowsProcessed)) + " rows.");
    finding.recommendations.push_back(std::move(recommendation));
    return finding;
}

std::optional<Finding> statisticsFinding(const SqlTime& sql, const std::vector<PlanLine>& plan) {
    if (plan.empty()) return std::nullopt;
    // A plan with no costed line counts as unanalysed and goes on to the "not analyzed" message
    // whatever the row counts.
    const bool costed = std::any_of(plan.begin(), plan.end(), [](const PlanLine& line) { return line.hasCost; });
    // The first plan line's cardinality is compared with rows per execution as a ratio either way
    // round: 5 estimated against 80 returned is 16, at least estimateFactor, so the statistics
    // count as stale. A zero on either side never does.
    const double estimated = plan.front().cardinality;
    const double actual = sql.perExecution(sql.rowsProcessed);
    const bool offEstimate = costed && estimated > 0 && actual > 0 &&
                             std::max(estimated, actual) / std::min(estimated, actual) >= estimateFactor;
    if (costed && !offEstimate) return std::nullopt;
    std::string owner, table;
    // The table named is the first TABLE ACCESS line of any kind; a plan that reaches no such
    // line, only indexes for example, yields no finding.
    for (const PlanLine& line : plan)
        if (line.operation == "TABLE ACCESS" && !line.objectName.empty()) {
            owner = line.objectOwner;
            table = line.objectName;
            break;
        }
    if (table.empty()) return std::nullopt;
    const std::string qualified = owner.empty() ? table : owner + "." + table;
    Finding finding;
    finding.name = "Statistics";
    finding.impactSeconds = 0;
    finding.message = costed ? "Table \"" + qualified + "\" has stale optimizer statistics: the plan expected " + whole(estimated) +
                                   " rows where the statement returned " + whole(actual) + " per execution."
                             : "Table \"" + qualified + "\" was not analyzed.";
    Recommendation recommendation{"Statistics", 0, {}, {}};
    recommendation.actions.push_back({"GATHER TABLE STATISTICS", "Consider collecting optimizer statistics for this table.",
                                      "execute dbms_stats.gather_table_stats(ownname => '" + owner + "', tabname => '" + table +
                                          "', estimate_percent => DBMS_STATS.AUTO_SAMPLE_SIZE, method_opt => 'FOR ALL COLUMNS SIZE AUTO');"});
    recommendation.rationale.push_back("The optimizer requires up-to-date statistics for the table in order to select a good execution plan.");
    finding.recommendations.push_back(std::move(recommendation));
    return finding;
}

std::optional<Finding> bindFinding(const SqlTime& sql) {
    if (sql.executions < manyExecutions || sql.parseCalls < sql.executions * parsedShare) return std::nullopt;
    Finding finding;
    finding.name = "Restructure SQL";
    finding.message = "The statement was parsed on " + whole(sql.parseCalls) + " of its " + whole(sql.executions) + " executions.";
    Recommendation recommendation{"Restructure SQL", 0, {}, {}};
    // No relevant object is given, so findingsSection prints no command under this action.
    recommendation.actions.push_back({"RESTRUCTURE SQL",
                                      "Use bind variables instead of literal values, and keep the cursor open between executions, so that "
                                      "the statement is parsed once and executed many times.",
                                      {}});
    recommendation.rationale.push_back("Every parse takes CPU and shared pool latches that the executions themselves do not need.");
    finding.recommendations.push_back(std::move(recommendation));
    return finding;
}

std::string labelled(const std::string& label, const std::string& value) {
    std::string padded = label;
    // resize pads shorter labels and cuts longer ones to 34 characters, so the values line up
    // after the colon.
    padded.resize(34, ' ');
    return padded + ": " + value + "\n";
}

std::string dateText(const std::optional<double>& day) { return day ? formatDate(*day, "MM/DD/YYYY HH24:MI:SS") : std::string(); }

std::string generalInformation(const Task& task, const std::vector<Finding>& findings) {
    std::string out = "GENERAL INFORMATION SECTION\n" + rule + "\n";
    out += labelled("Tuning Task Name", task.name);
    out += labelled("Tuning Task Owner", task.owner);
    // Unset SCOPE and TIME_LIMIT are shown with these defaults.
    out += labelled("Scope", task.parameter("SCOPE").value_or("COMPREHENSIVE"));
    out += labelled("Time Limit(seconds)", task.parameter("TIME_LIMIT").value_or("1800"));
    out += labelled("Completion Status", task.status);
    if (task.executionStart) out += labelled("Started at", dateText(task.executionStart));
    if (task.executionEnd) out += labelled("Completed at", dateText(task.executionEnd));
    // std::map counts by name and lists the names in alphabetical order, one line per distinct
    // finding name.
    std::map<std::string, int> counts;
    for (const Finding& f : findings) ++counts[f.name];
    for (const auto& [name, count] : counts) out += labelled("Number of " + name + " Findings", std::to_string(count));
    return out + "\n";
}

std::string statementSection(const Task& task, const SqlTime& sql, ReportLevel level) {
    std::string out = rule + "\n";
    if (!sql.schema.empty()) out += "Schema Name: " + sql.schema + "\n";
    out += "SQL ID     : " + sql.sqlId + "\n";
    // Continuation lines are indented 13 blanks, the width of "SQL Text   : ", so the text stays
    // in one column.
    out += wrapped("SQL Text   : " + sql.text, 0, 13);
    // The Basic level stops after the statement text, without the figures.
    if (level == ReportLevel::Basic) return out + "\n";
    out += "\nStatistics in snapshots " + task.parameter("BEGIN_SNAP").value_or("") + " to " + task.parameter("END_SNAP").value_or("") + ":\n";
    out += "  Executions           : " + whole(sql.executions) + "\n";
    // perExecution returns the total unchanged when executions is 0, so the per-execution value
    // then equals the total.
    out += "  Elapsed Time (s)     : " + fixed(sql.elapsedSeconds, 2) + " (" + fixed(sql.perExecution(sql.elapsedSeconds), 3) +
           " per execution)\n";
    out += "  CPU Time (s)         : " + fixed(sql.cpuSeconds, 2) + "\n";
    out += "  Buffer Gets          : " + whole(sql.bufferGets) + " (" + whole(sql.perExecution(sql.bufferGets)) + " per execution)\n";
    out += "  Disk Reads           : " + whole(sql.diskReads) + " (" + whole(sql.perExecution(sql.diskReads)) + " per execution)\n";
    out += "  Rows Processed       : " + whole(sql.rowsProcessed) + "\n";
    out += "  Parse Calls          : " + whole(sql.parseCalls) + "\n";
    return out + "\n";
}

std::string findingsSection(const std::vector<Finding>& findings, ReportLevel level) {
    std::string out = rule + "\nFINDINGS SECTION (" + std::to_string(findings.size()) + (findings.size() == 1 ? " finding" : " findings") +
                      ")\n" + rule + "\n\n";
    if (findings.empty()) return out + "There are no recommendations to improve the statement.\n\n";
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const Finding& f = findings[i];
        out += underline(std::to_string(i + 1) + "- " + f.name + " Finding" + (f.moreInfo.empty() ? "" : " (" + f.moreInfo + ")"));
        out += wrapped(f.message, 2, 2) + "\n";
        for (const Recommendation& r : f.recommendations) {
            // Only a positive benefit is shown, and of the three checks only indexFinding can give
            // one.
            out += underline("  Recommendation" + (r.benefitSeconds > 0 ? " (estimated benefit: " + fixed(r.benefitSeconds, 2) + "%)" : std::string()));
            for (const Action& action : r.actions) {
                out += wrapped("- " + action.message, 2, 4);
                if (!action.relevantObject.empty()) out += wrapped(action.relevantObject, 4, 4);
            }
            // The rationale is left out at the Basic level.
            if (level != ReportLevel::Basic && !r.rationale.empty()) {
                out += "\n" + underline("  Rationale");
                for (const std::string& rationale : r.rationale) out += wrapped(rationale, 4, 4);
            }
            out += "\n";
        }
    }
    return out;
}

std::string planSection(const SqlTime& sql, const std::vector<PlanLine>& plan) {
    std::string out = rule + "\nEXPLAIN PLANS SECTION\n" + rule + "\n\n" + underline("1- Original");
    if (plan.empty()) return out + "The plan of the statement was not captured in the workload repository.\n\n" + rule + "\n";
    out += "Plan hash value: " + std::to_string(sql.planHash) + "\n\n";
    // cell pads to the width but never shortens, so longer text widens its row.
    const auto cell = [](std::string text, std::size_t width) {
        text.resize(std::max(text.size(), width), ' ');
        return text;
    };
    std::string lines;
    // The operation column is at least 9 wide, the length of "Operation". It widens to the deepest
    // indented operation plus options plus a blank: depth 2 with TABLE ACCESS FULL needs
    // 2+12+4+1=19.
    std::size_t width = 9;
    for (const PlanLine& line : plan)
        width = std::max(width, static_cast<std::size_t>(line.depth) + line.operation.size() + line.options.size() + 1);
    const std::string headerLine = "| " + cell("Id", 4) + " | " + cell("Operation", width) + " | " + cell("Name", 30) + " | " +
                                   cell("Rows", 8) + " | " + cell("Cost", 6) + " |\n";
    // The Rows and Cost cells stay blank when the cardinality is not positive or the line has no
    // cost.
    for (const PlanLine& line : plan)
        lines += "| " + cell(std::to_string(line.id), 4) + " | " +
                 cell(std::string(static_cast<std::size_t>(line.depth), ' ') + line.operation + (line.options.empty() ? "" : " " + line.options), width) +
                 " | " + cell(line.objectName, 30) + " | " + cell(line.cardinality > 0 ? whole(line.cardinality) : "", 8) + " | " +
                 cell(line.hasCost ? whole(line.cost) : "", 6) + " |\n";
    const std::string border(headerLine.size() - 1, '-');
    return out + border + "\n" + headerLine + border + "\n" + lines + border + "\n\n" + rule + "\n";
}

}  // namespace

// Errors from readInterval pass through. The first matching statement in the figures' order, most
// elapsed time first, is returned. A plan hash of 0 matches any plan, and a statement with no
// executions counts as not run.
SqlTime statementInInterval(Connection& db, const SnapshotInterval& interval, const std::string& sqlId, std::int64_t planHash) {
    const IntervalFigures figures = readInterval(db, interval);
    for (const SqlTime& sql : figures.sql)
        if (sql.sqlId == sqlId && (planHash == 0 || sql.planHash == planHash) && sql.executions > 0) return sql;
    throw OraError(13780, "SQL statement does not exist.");
}

std::vector<Finding> tuneStatement(const SqlTime& sql, const std::vector<PlanLine>& plan, std::int64_t taskId) {
    std::vector<Finding> findings;
    // All three checks run, and their findings keep this order: statistics, index, bind.
    for (auto finding : {statisticsFinding(sql, plan), indexFinding(sql, plan, taskId), bindFinding(sql)})
        if (finding) findings.push_back(std::move(*finding));
    return findings;
}

std::string tuningReport(const Task& task, const SqlTime* sql, const std::vector<Finding>& findings, const std::vector<PlanLine>& plan,
                         ReportLevel level) {
    std::string out = generalInformation(task, findings);
    // Without a statement the report has only the general section and a note that the task was not
    // executed.
    if (!sql) return out + rule + "\nThe task has not been executed.\n" + rule + "\n";
    out += statementSection(task, *sql, level);
    out += findingsSection(findings, level);
    // The plan section appears only above the Basic level.
    if (level != ReportLevel::Basic) out += planSection(*sql, plan);
    return out;
}

}  // namespace orx::engine::workload::advisor
