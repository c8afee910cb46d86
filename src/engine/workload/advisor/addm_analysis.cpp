/*
 * Derives advisor findings from one interval's figures. analyseInterval runs the detectors in a
 * fixed order over one shared Analysis: the incident detectors (runaway scan, row lock storm, log
 * file switches), then top statements, then any wait class still unexplained, then information
 * findings. Each incident detector passes add() the wait class it accounts for. add() marks that
 * class explained and may append a SYMPTOM finding that points back at its problem by 1-based
 * position, so findWaitClasses has to run after the incident detectors. ordered() finally sorts
 * problems by impact and renumbers the symptom links.
 */
#include "engine/workload/advisor/addm_analysis.h"

#include "engine/workload/advisor/report_text.h"

#include <algorithm>
#include <set>

namespace orx::engine::workload::advisor {
namespace {

constexpr int selectCommand = 3;
constexpr int updateCommand = 6;
constexpr int deleteCommand = 7;
// Cap on the recommendations in the Top SQL Statements finding.
constexpr std::size_t mostStatements = 5;
// Passed to eventSeconds and matched by exact name in findLockStorm's rationale loop.
constexpr const char* rowLockEvent = "enq: TX - row lock contention";

// State every detector shares: the figures read, the findings in the order added, and the wait
// classes already explained.
struct Analysis {
    Connection& db;
    const IntervalFigures& figures;
    std::vector<Finding> findings;
    std::set<std::string> explainedClasses;  // wait classes an incident's finding accounts for

    // Fraction of DB time, and 0 when DB time is not positive: 30 seconds of 200 gives 0.15.
    double share(double seconds) const { return figures.dbTimeSeconds > 0 ? seconds / figures.dbTimeSeconds : 0; }
    // Keeps an impact within DB time: 250 seconds against 200 seconds of DB time gives 200.
    double capped(double seconds) const { return std::min(seconds, figures.dbTimeSeconds); }
    std::string percent(double seconds) const { return whole(share(seconds) * 100) + "%"; }

    // The class is marked explained even when its share is too small for a symptom, so
    // findWaitClasses never reports it as a problem of its own.
    void add(Finding finding, const std::string& symptomClass = {}) {
        findings.push_back(std::move(finding));
        if (symptomClass.empty()) return;
        explainedClasses.insert(symptomClass);
        const double seconds = figures.waitClassSeconds(symptomClass);
        if (share(seconds) < significantShare) return;
        Finding symptom;
        symptom.type = "SYMPTOM";
        symptom.name = symptomClass + " Waits";
        symptom.impactSeconds = seconds;
        symptom.message = "Wait class \"" + symptomClass + "\" was consuming significant database time.";
        // findings.size() after the problem was pushed is the problem's 1-based position: a
        // problem pushed as the third element gives parent 3, which ordered() and the report match
        // as index + 1.
        symptom.parent = findings.size();
        findings.push_back(std::move(symptom));
    }
};

// The first line identifies the statement and its text follows after a newline; the report splits
// relevant objects at that first newline.
std::string statementObject(const SqlTime& sql) {
    return "SQL statement with SQL_ID " + sql.sqlId + " and PLAN_HASH " + std::to_string(sql.planHash) + "\n" + sql.text;
}

Action tuneAction(const SqlTime& sql) {
    return {"RUN SQL TUNING ADVISOR", "Run SQL Tuning Advisor on the SQL statement with SQL_ID \"" + sql.sqlId + "\".", statementObject(sql)};
}

std::string executionRationale(const SqlTime& sql) {
    return "SQL statement with SQL_ID \"" + sql.sqlId + "\" was executed " + whole(sql.executions) +
           " times and had an average elapsed time of " + fixed(sql.perExecution(sql.elapsedSeconds), 2) + " seconds.";
}

std::string eventRationale(const Analysis& a, const EventTime& event) {
    const double averageMillis = event.waits > 0 ? event.seconds * 1000 / event.waits : 0;
    return "Waits on event \"" + event.name + "\" took " + whole(event.seconds) + " seconds, " + a.percent(event.seconds) +
           " of database time, in " + whole(event.waits) + " waits of " + fixed(averageMillis, 1) + " ms on average.";
}

// Returns the first statement, in figures.sql order, whose command type is selectCommand, that ran
// at least once and reads at least runawayGetsPerExecution blocks per execution while taking
// significantSqlShare of DB time. executions > 0 is tested before any per-execution figure is
// taken.
const SqlTime* runawayStatement(const Analysis& a) {
    for (const SqlTime& sql : a.figures.sql)
        if (sql.commandType == selectCommand && sql.executions > 0 && sql.perExecution(sql.bufferGets) >= runawayGetsPerExecution &&
            a.share(sql.elapsedSeconds) >= significantSqlShare)
            return &sql;
    return nullptr;
}

void findRunawayScan(Analysis& a) {
    const SqlTime* sql = runawayStatement(a);
    if (!sql) return;
    // May be empty; the messages below then leave out the table.
    const std::string table = scannedTable(a.db, a.figures, *sql);
    Finding finding;
    finding.name = "Runaway Full Table Scan";
    // Impact is the statement's elapsed time capped at DB time, and the recommendation's benefit
    // takes the same figure.
    finding.impactSeconds = a.capped(sql->elapsedSeconds);
    finding.message = "A runaway full table scan by the SQL statement with SQL_ID \"" + sql->sqlId + "\" was consuming significant database time.";
    finding.moreInfo = "Each execution read " + whole(sql->perExecution(sql->bufferGets)) + " blocks" +
                       (table.empty() ? "" : " of " + table) + ", " + whole(sql->perExecution(sql->diskReads)) + " of them from disk.";
    Recommendation recommendation{"SQL Tuning", finding.impactSeconds, {tuneAction(*sql)}, {}};
    recommendation.actions.push_back(
        {"APPLICATION ANALYSIS",
         "Find the session running the statement and end it if the scan is not wanted; give the query a selective predicate on an "
         "indexed column" + (table.empty() ? std::string(".") : " of " + table + ", or create such an index."),
         table});
    recommendation.rationale.push_back(executionRationale(*sql));
    recommendation.rationale.push_back("The statement read " + whole(sql->perExecution(sql->bufferGets)) + " blocks per execution for " +
                                       whole(sql->perExecution(sql->rowsProcessed)) + " rows, the mark of a full scan of a large table.");
    finding.recommendations.push_back(std::move(recommendation));
    // User I/O becomes explained, and a User I/O symptom follows if that class reaches
    // significantShare.
    a.add(std::move(finding), "User I/O");
}

// The statement that waited longest on application locks; where the repository kept no such
// waits per statement, the change that took the most time, since only changes wait on row locks.
const SqlTime* mostBlockedStatement(const Analysis& a) {
    const SqlTime* blocked = nullptr;
    for (const SqlTime& sql : a.figures.sql)
        if (sql.applicationSeconds > 0 && (!blocked || sql.applicationSeconds > blocked->applicationSeconds)) blocked = &sql;
    if (blocked) return blocked;
    for (const SqlTime& sql : a.figures.sql)  // most elapsed time first
        if (sql.commandType == updateCommand || sql.commandType == deleteCommand) return &sql;
    return nullptr;
}

// Returns null when no segment recorded row lock waits; on a tie the earlier segment stays.
const SegmentActivity* mostLockedSegment(const Analysis& a) {
    const SegmentActivity* locked = nullptr;
    for (const SegmentActivity& segment : a.figures.segments)
        if (segment.rowLockWaits > 0 && (!locked || segment.rowLockWaits > locked->rowLockWaits)) locked = &segment;
    return locked;
}

void findLockStorm(Analysis& a) {
    const double seconds = a.figures.eventSeconds(rowLockEvent);
    // With lockStormShare at 0.20, 50 seconds of row lock waits in 200 seconds of DB time (0.25)
    // makes a finding, while 30 seconds (0.15) does not.
    if (a.share(seconds) < lockStormShare) return;
    Finding finding;
    finding.name = "Row Lock Waits";
    finding.impactSeconds = seconds;
    finding.message = "SQL statements were found waiting for row lock waits: a lock storm held sessions on rows that other sessions had locked.";
    Recommendation recommendation{"Application Analysis", seconds, {}, {}};
    // blocked may be null; the first action then carries empty text as its relevant object.
    const SqlTime* blocked = mostBlockedStatement(a);
    recommendation.actions.push_back({"APPLICATION ANALYSIS",
                                      "Trace the cause of row contention in the application logic. Use given blocked SQL to identify the "
                                      "database objects involved. Investigate application logic involving DML on these objects.",
                                      blocked ? statementObject(*blocked) : std::string()});
    if (const SegmentActivity* segment = mostLockedSegment(a))
        recommendation.actions.push_back({"APPLICATION ANALYSIS",
                                          "Look at the transactions changing " + segment->owner + "." + segment->name +
                                              ", the segment with the most row lock waits (" + whole(segment->rowLockWaits) +
                                              "); commit them sooner or change the rows in one order.",
                                          segment->owner + "." + segment->name});
    for (const EventTime& event : a.figures.events)
        if (event.name == rowLockEvent) recommendation.rationale.push_back(eventRationale(a, event));
    // Only a statement chosen by its own application wait time gets this line; the fallback change
    // chosen by elapsed time has no such seconds to report.
    if (blocked && blocked->applicationSeconds > 0)
        recommendation.rationale.push_back("The SQL statement with SQL_ID \"" + blocked->sqlId + "\" was blocked on row locks for " +
                                           whole(blocked->applicationSeconds) + " seconds.");
    finding.recommendations.push_back(std::move(recommendation));
    a.add(std::move(finding), "Application");
}

void findLogSwitches(Analysis& a) {
    double seconds = 0;
    std::vector<const EventTime*> events;
    // rfind from position 0 is a prefix test, so every event starting with "log file switch" is
    // summed: 8 and 4 seconds in 200 seconds of DB time give 0.06, which reaches logSwitchShare at
    // 0.05.
    for (const EventTime& event : a.figures.events)
        if (event.name.rfind("log file switch", 0) == 0) {
            seconds += event.seconds;
            events.push_back(&event);
        }
    if (a.share(seconds) < logSwitchShare) return;
    Finding finding;
    finding.name = "Log File Switches";
    finding.impactSeconds = seconds;
    finding.message = "Log file switch operations were consuming significant database time while waiting for checkpoint completion.";
    Recommendation recommendation{"DB Configuration", seconds, {}, {}};
    recommendation.actions.push_back({"DB CONFIGURATION",
                                      "Increase the size of the log files, or add log file groups, so that they hold at least 20 minutes "
                                      "of redo information.",
                                      {}});
    recommendation.actions.push_back({"DB CONFIGURATION",
                                      "Verify that checkpoints complete before the logs are reused: give DBWR more write throughput or "
                                      "lower FAST_START_MTTR_TARGET.",
                                      {}});
    for (const EventTime* event : events) recommendation.rationale.push_back(eventRationale(a, *event));
    finding.recommendations.push_back(std::move(recommendation));
    a.add(std::move(finding), "Configuration");
}

void findTopStatements(Analysis& a) {
    Finding finding;
    finding.name = "Top SQL Statements";
    finding.message = "SQL statements consuming significant database time were found.";
    for (const SqlTime& sql : a.figures.sql) {
        // The loop breaks rather than skips: statements after the first one below
        // significantSqlShare are never looked at, which relies on the elapsed-time order of
        // figures.sql noted above.
        if (finding.recommendations.size() == mostStatements || a.share(sql.elapsedSeconds) < significantSqlShare) break;
        Recommendation recommendation{"SQL Tuning", a.capped(sql.elapsedSeconds), {tuneAction(sql)}, {executionRationale(sql)}};
        // A statement that spent 30 of its 40 elapsed seconds in User I/O gets "At least 75%".
        if (sql.elapsedSeconds > 0 && sql.userIoSeconds / sql.elapsedSeconds >= 0.5)
            recommendation.rationale.push_back("At least " + whole(sql.userIoSeconds * 100 / sql.elapsedSeconds) +
                                               "% of the elapsed time of this statement was spent waiting for User I/O.");
        // Impact sums the uncapped elapsed times and is capped once below: 120 and 90 seconds in
        // 200 seconds of DB time give 200.
        finding.impactSeconds += sql.elapsedSeconds;
        finding.recommendations.push_back(std::move(recommendation));
    }
    if (finding.recommendations.empty()) return;
    finding.impactSeconds = a.capped(finding.impactSeconds);
    // No symptom class is passed, so top statements leave every wait class to findWaitClasses.
    a.add(std::move(finding));
}

// What to do about a wait class no incident accounts for.
Recommendation classAdvice(const std::string& waitClass, double seconds) {
    // Each branch returns the class's seconds as the benefit and no rationale; findWaitClasses
    // fills in the rationale from events.
    if (waitClass == "User I/O")
        return {"Application Analysis",
                seconds,
                {{"APPLICATION ANALYSIS",
                  "Investigate the SQL statements with the most disk reads for full scans and missing indexes, and the buffer cache "
                  "for its size.",
                  {}}},
                {}};
    if (waitClass == "Commit")
        return {"Host Configuration",
                seconds,
                {{"HOST CONFIGURATION", "Investigate the possibility of improving the performance of I/O to the online redo log files.", {}},
                 {"APPLICATION ANALYSIS", "Investigate application logic for possible reduction in the number of COMMIT operations.", {}}},
                {}};
    if (waitClass == "Concurrency")
        return {"Application Analysis",
                seconds,
                {{"APPLICATION ANALYSIS", "Investigate the hot blocks and latches behind the waits of sessions on one another.", {}}},
                {}};
    // Any other class gets a generic action that names it.
    return {"Application Analysis",
            seconds,
            {{"APPLICATION ANALYSIS", "Investigate the events of wait class \"" + waitClass + "\" that took the most time.", {}}},
            {}};
}

std::string classMessage(const std::string& waitClass, const IntervalFigures& figures) {
    // The Commit message names log file sync only when that event took some time in the interval.
    if (waitClass == "Commit" && figures.eventSeconds("log file sync") > 0)
        return "Waits on event \"log file sync\" while performing COMMIT and ROLLBACK operations were consuming significant database time.";
    return "Wait class \"" + waitClass + "\" was consuming significant database time.";
}

void findWaitClasses(Analysis& a) {
    for (const auto& [waitClass, seconds] : a.figures.waitClasses()) {
        // Skips classes an incident already explained and classes under significantShare, which
        // addInformation lists instead.
        if (a.explainedClasses.count(waitClass) || a.share(seconds) < significantShare) continue;
        Finding finding;
        finding.name = waitClass + " Waits";
        finding.impactSeconds = seconds;
        finding.message = classMessage(waitClass, a.figures);
        Recommendation recommendation = classAdvice(waitClass, seconds);
        // Adds at most three rationale lines, taken from the first events of that class in
        // figures.events order.
        for (const EventTime& event : a.figures.events)
            if (event.waitClass == waitClass && recommendation.rationale.size() < 3) recommendation.rationale.push_back(eventRationale(a, event));
        finding.recommendations.push_back(std::move(recommendation));
        a.add(std::move(finding));
    }
}

void addInformation(Analysis& a) {
    for (const auto& [waitClass, seconds] : a.figures.waitClasses()) {
        // Only classes below significantShare are listed, including ones an incident explained;
        // larger classes are left to the problem and symptom findings.
        if (a.share(seconds) >= significantShare) continue;
        Finding finding;
        finding.type = "INFORMATION";
        finding.name = waitClass + " Waits";
        finding.impactSeconds = seconds;
        finding.message = "Wait class \"" + waitClass + "\" was not consuming significant database time.";
        a.findings.push_back(std::move(finding));
    }
    // CPU usage is reported every time, whatever its share.
    Finding cpu;
    cpu.type = "INFORMATION";
    cpu.name = "CPU Usage";
    cpu.impactSeconds = a.figures.dbCpuSeconds;
    cpu.message = "Database CPU took " + whole(a.figures.dbCpuSeconds) + " seconds, " + a.percent(a.figures.dbCpuSeconds) +
                  " of database time.";
    a.findings.push_back(std::move(cpu));
}

// Problems by impact, each followed by its symptoms; information last.
std::vector<Finding> ordered(std::vector<Finding> findings) {
    // Findings are copied in three passes, and any finding whose type is not PROBLEM, SYMPTOM or
    // INFORMATION is left out.
    std::vector<std::size_t> problems;
    for (std::size_t i = 0; i < findings.size(); ++i)
        if (findings[i].type == "PROBLEM") problems.push_back(i);
    // stable_sort keeps detector order among problems of equal impact.
    std::stable_sort(problems.begin(), problems.end(),
                     [&](std::size_t l, std::size_t r) { return findings[l].impactSeconds > findings[r].impactSeconds; });
    std::vector<Finding> result;
    for (const std::size_t p : problems) {
        result.push_back(findings[p]);
        // A problem at original index 4 has symptoms with parent 5; if it lands first in result,
        // this is 1 and those symptoms are rewritten to parent 1.
        const std::size_t parent = result.size();
        for (const Finding& f : findings)
            if (f.type == "SYMPTOM" && f.parent == p + 1) {
                result.push_back(f);
                result.back().parent = parent;
            }
    }
    for (const Finding& f : findings)
        if (f.type == "INFORMATION") result.push_back(f);
    return result;
}

}  // namespace

std::string scannedTable(Connection& db, const IntervalFigures& figures, const SqlTime& sql) {
    // The first full table access in the stored plan that names an object wins, prefixed by its
    // owner when one is recorded.
    for (const PlanLine& line : readStoredPlan(db, figures.interval.dbid, sql.sqlId, sql.planHash))
        if (line.operation == "TABLE ACCESS" && line.options == "FULL" && !line.objectName.empty())
            return (line.objectOwner.empty() ? "" : line.objectOwner + ".") + line.objectName;
    // Without such a plan line, takes the first TABLE segment in figures.segments with physical
    // reads; returns empty text when neither is found.
    for (const SegmentActivity& segment : figures.segments)
        if (segment.type == "TABLE" && segment.physicalReads > 0) return segment.owner + "." + segment.name;
    return {};
}

std::vector<Finding> analyseInterval(Connection& db, const IntervalFigures& figures) {
    Analysis a{db, figures, {}, {}};
    // Returns no findings at all, not even the information ones, when DB time is zero or negative.
    if (figures.dbTimeSeconds <= 0) return {};
    findRunawayScan(a);
    findLockStorm(a);
    findLogSwitches(a);
    findTopStatements(a);
    findWaitClasses(a);
    addInformation(a);
    return ordered(std::move(a.findings));
}

}  // namespace orx::engine::workload::advisor
