/*
 * Turns the facts of a STATSPACK report into a flat list of findings, grouped by topic. The list
 * holds every top event, the load profile figures above fixed per-second limits, the efficiency
 * ratios below fixed healthy values, and up to five statements each by gets and by reads.
 * Descriptions come from the wait event and statistic tables through described(), and are empty
 * when no row is found. The advice is fixed text from the limit tables or is chosen from the
 * figures.
 */
#include "reports/analyzer/report_findings.h"

#include "reports/descriptions/statistic_descriptions.h"

#include <QLocale>

namespace orx::reports::analyzer {
namespace {

// The US English locale makes the figures read the same on any system: 1234567.891 with 2 decimals
// gives "1,234,567.89".
QString figureText(double value, int decimals = 0) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(value, 'f', decimals);
}

// 10g names an enqueue or latch wait after what it waits for ("enq: TX - row lock contention",
// "latch: shared pool"); the description tables hold the older general names.
QString describedEventName(const QString& event) {
    if (event.startsWith(QStringLiteral("enq:"), Qt::CaseInsensitive)) return QStringLiteral("enqueue");
    if (event.startsWith(QStringLiteral("latch:"), Qt::CaseInsensitive)) return QStringLiteral("latch free");
    return event;
}

// A null row, returned when the table has no entry for the name, gives an empty description and
// advice.
Finding described(FindingTopic topic, const QString& title, const QString& observation, const DescriptionRow* row,
                  bool attention) {
    return {topic, title, observation, row ? row->description : QString(), row ? row->advice : QString(), attention};
}

void addTopEvents(const StatspackReportFacts& facts, std::vector<Finding>& findings) {
    for (const TopEvent& event : facts.topEvents) {
        // 1234.4 seconds at 41.237% gives "1,234 s, 41.24% of the total". A wait count of 5000
        // puts "5,000 waits, " in front.
        QString observation = QStringLiteral("%1 s, %2% of the total").arg(figureText(event.seconds), figureText(event.percentOfTotal, 2));
        if (event.waits) observation = QStringLiteral("%1 waits, ").arg(figureText(*event.waits)) + observation;
        // CPU time gets its own fixed description and advice instead of a table lookup, and is
        // never marked for attention.
        if (event.name == QLatin1String("CPU time")) {
            findings.push_back({FindingTopic::WaitEvents, event.name, observation,
                                QStringLiteral("The CPU the sessions used while they were not waiting."),
                                QStringLiteral("High CPU time with few waits is healthy when the work is needed; "
                                               "otherwise look at the SQL ordered by gets below, as logical reads "
                                               "cost CPU."),
                                false});
            continue;
        }
        // An event with 20% or more of the total is marked for attention; 19.99% is not.
        findings.push_back(described(FindingTopic::WaitEvents, event.name, observation,
                                     waitEventDescriptions().find(describedEventName(event.name)), event.percentOfTotal >= 20));
    }
}

// Load profile figures per second beyond which an instance is usually in trouble.
struct ProfileLimit {
    // The label as the Load Profile section prints it, used as the key into facts.loadProfile.
    const char* label;
    // The statistic whose description-table row explains the figure.
    const char* statistic;
    double perSecond;
    const char* advice;
};

void addLoadProfile(const StatspackReportFacts& facts, std::vector<Finding>& findings) {
    static const ProfileLimit limits[] = {
        {"Hard parses", "parse count (hard)", 10,
         "Many hard parses: statements differ in their literals. Use bind variables, or CURSOR_SHARING, and "
         "size the shared pool so that cursors stay cached."},
        {"Parses", "parse count (total)", 300,
         "Many parse calls: keep cursors open in the application and use the session cursor cache "
         "(SESSION_CACHED_CURSORS)."},
        {"Redo size", "redo size", 1024.0 * 1024.0,
         "Over a megabyte of redo per second: check the log file size and switch rate, commit in larger "
         "batches and use NOLOGGING for bulk loads where recovery allows."},
        {"Physical reads", "physical reads", 1000,
         "Many physical reads: find the statements in SQL ordered by Reads, check for full scans that an "
         "index would avoid, and size the buffer cache."},
        {"Logons", "logons cumulative", 1,
         "More than one logon per second: use a connection pool instead of connecting per request."},
    };
    for (const ProfileLimit& limit : limits) {
        const auto found = facts.loadProfile.find(QLatin1String(limit.label));
        // Labels missing from the report are skipped. Only a figure strictly above the limit
        // counts: exactly 10 hard parses per second gives no finding, 10.5 does.
        if (found == facts.loadProfile.end() || found->second.perSecond <= limit.perSecond) continue;
        const DescriptionRow* row = statisticDescriptions().find(QLatin1String(limit.statistic));
        // Every load profile finding is marked for attention, because it only exists above its
        // limit.
        Finding finding = described(FindingTopic::LoadProfile, QLatin1String(limit.label),
                                    QStringLiteral("%1 per second (%2 per transaction), above %3 per second")
                                        .arg(figureText(found->second.perSecond, 2),
                                             figureText(found->second.perTransaction, 2), figureText(limit.perSecond)),
                                    row, true);
        // The limit's own advice comes first, and the table's advice, if any, follows after a line
        // break, which the page shows as <BR/>.
        finding.advice = QLatin1String(limit.advice) + (finding.advice.isEmpty() ? QString() : QStringLiteral("\n") + finding.advice);
        findings.push_back(finding);
    }
}

// Ratios of the efficiency block and the value below which each deserves a look.
struct RatioLimit {
    const char* label;
    // A value strictly below this is flagged, in percent: 90 means 90%.
    double healthy;
    // Null where no description is looked up, which leaves the finding without a description.
    const char* statistic;
    const char* advice;
};

void addEfficiency(const StatspackReportFacts& facts, std::vector<Finding>& findings) {
    static const RatioLimit limits[] = {
        {"Buffer Hit %", 90, "physical reads",
         "Blocks are read from disk that a larger buffer cache or better access paths would find in memory. "
         "Tune the statements in SQL ordered by Reads first; grow the cache only when they are sound."},
        {"Library Hit %", 95, "parse count (hard)",
         "Statements are loaded into the library cache again: use bind variables and give the shared pool "
         "enough room."},
        {"Soft Parse %", 90, "parse count (hard)",
         "Too many parses are hard parses: use bind variables so that cursors are shared."},
        {"Latch Hit %", 99, nullptr,
         "Latch contention: see the latch waits among the top events and the SQL that drives them."},
        {"Execute to Parse %", 40, "parse count (total)",
         "Statements are parsed nearly as often as they run: keep cursors open and reuse them."},
        {"Buffer Nowait %", 99, nullptr, "Sessions wait for buffers other sessions hold: see buffer busy waits."},
        {"Redo NoWait %", 99, "redo log space requests",
         "Sessions wait for space in the redo log: larger log files or a larger log buffer."},
        {"In-memory Sort %", 95, "sorts (disk)",
         "Sorts spill to disk: raise SORT_AREA_SIZE or PGA_AGGREGATE_TARGET."},
    };
    for (const RatioLimit& limit : limits) {
        const auto found = facts.efficiency.find(QLatin1String(limit.label));
        // A Buffer Hit % of 89.99 is below 90 and gives a finding; 90.00 does not.
        if (found == facts.efficiency.end() || found->second >= limit.healthy) continue;
        const DescriptionRow* row = limit.statistic ? statisticDescriptions().find(QLatin1String(limit.statistic)) : nullptr;
        Finding finding = described(
            FindingTopic::Efficiency, QLatin1String(limit.label),
            QStringLiteral("%1%, below the healthy %2%").arg(figureText(found->second, 2), figureText(limit.healthy)), row,
            true);
        // Unlike the load profile, the table's advice is replaced here by the limit's own, while
        // the table's description is kept.
        finding.advice = QLatin1String(limit.advice);
        findings.push_back(finding);
    }
}

void addStatements(const std::vector<TopStatement>& statements, const QString& measure, const char* statistic,
                   std::vector<Finding>& findings) {
    constexpr std::size_t shown = 5;
    const DescriptionRow* row = statisticDescriptions().find(QLatin1String(statistic));
    // Only the first five statements of a section, in the report's order, become findings.
    for (std::size_t i = 0; i < statements.size() && i < shown; ++i) {
        const TopStatement& s = statements[i];
        // With zero executions the whole measure counts as one execution, which avoids dividing by
        // zero. 50,000 gets over 4 executions gives 12,500.0 per execution.
        const double perExecution = s.executions > 0 ? s.measure / s.executions : s.measure;
        // The observation's second line is the statement text, and the module part appears only
        // when one was read. A statement with 25% or more of the section's total is marked for
        // attention.
        Finding finding = described(
            FindingTopic::TopSql, QStringLiteral("Hash value %1 (%2)").arg(s.hashValue, measure),
            QStringLiteral("%1 %2 in %3 executions, %4 per execution, %5% of the total%6\n%7")
                .arg(figureText(s.measure), measure, figureText(s.executions), figureText(perExecution, 1),
                     figureText(s.percentOfTotal, 2),
                     s.module.isEmpty() ? QString() : QStringLiteral(", module ") + s.module, s.text),
            row, s.percentOfTotal >= 25);
        // 10,000 or more per execution gets the plan advice and anything less gets the
        // run-less-often advice; 12,500 gets per execution takes the first.
        finding.advice = perExecution >= 10000
                             ? QStringLiteral("Each execution touches many blocks: check the statement's plan for full "
                                              "scans and missing or unselective indexes.")
                             : QStringLiteral("Cheap per execution but run often: check whether the application can run "
                                              "it less often or cache its result.");
        findings.push_back(finding);
    }
}

}  // namespace

std::vector<Finding> findingsOf(const StatspackReportFacts& facts) {
    std::vector<Finding> findings;
    addTopEvents(facts, findings);
    addLoadProfile(facts, findings);
    addEfficiency(facts, findings);
    addStatements(facts.sqlByGets, QStringLiteral("buffer gets"), "session logical reads", findings);
    addStatements(facts.sqlByReads, QStringLiteral("physical reads"), "physical reads", findings);
    return findings;
}

}  // namespace orx::reports::analyzer
