/*
 * Builds the three "SQL ordered by" sections from stats$sql_summary. statementDeltas reads every
 * statement captured in the end snapshot with its figures less those of the begin snapshot,
 * choosing the hash and timing columns by release. sqlSection drops the statements with none of
 * its measure, sorts the rest by it and formats the first kStatementsShown with their module and
 * wrapped text. Each public function only fills a SqlSection with its title, order, measure,
 * columns, headings and figure cells, so every section runs the statement query again.
 */
#include "reports/spreport/report_sections.h"
#include "reports/spreport/statspack_interval.h"
#include "reports/spreport/text_columns.h"

#include "repository/db/db_query.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace orx::reports::spreport {
namespace {

// Each section lists at most this many statements, the largest by its measure; the rest are read
// and sorted but never shown.
constexpr std::size_t kStatementsShown = 10;

// What one captured statement did in the interval: the end snapshot's cumulative figures less the
// begin snapshot's (a statement first captured in the interval counts from zero).
struct StatementDelta {
    QString hashValue;
    QString module;
    QString text;
    double gets = 0;
    double executions = 0;
    double reads = 0;
    double rowsProcessed = 0;
    double cpuSeconds = 0;
    double elapsedSeconds = 0;
};

// The release's statement identity: 10.2 shows the old hash value under "Hash Value" beside the
// new sql_id; cpu and elapsed time exist from 9.0.1.
std::vector<StatementDelta> statementDeltas(const StatspackInterval& interval) {
    // Only the displayed column changes with the release: the join to the begin snapshot below
    // matches on hash_value for every release.
    const QString hash = interval.atLeast(1020) ? QStringLiteral("e.old_hash_value") : QStringLiteral("e.hash_value");
    // cpu_time and elapsed_time are scaled by 0.000001 into the seconds StatementDelta holds;
    // before 9.0.1 the literal "0, 0" keeps the select at nine columns, so fields 7 and 8 still
    // exist and read as zero.
    const QString times = interval.atLeast(901)
                              ? QStringLiteral("(e.cpu_time - nvl(b.cpu_time, 0)) * 0.000001, "
                                               "(e.elapsed_time - nvl(b.elapsed_time, 0)) * 0.000001")
                              : QStringLiteral("0, 0");
    // The (+) marks make the begin snapshot an outer join matched on hash value, address and text
    // subset, so a statement missing there keeps its row and nvl turns its begin figures into 0.
    // The select order must match StatementDelta's field order, because the loop below fills the
    // struct by position.
    const auto rows = interval.query(
        QStringLiteral("select %1, e.module, e.sql_text, e.buffer_gets - nvl(b.buffer_gets, 0), "
                       "e.executions - nvl(b.executions, 0), e.disk_reads - nvl(b.disk_reads, 0), "
                       "e.rows_processed - nvl(b.rows_processed, 0), %2 "
                       "from stats$sql_summary e, stats$sql_summary b "
                       "where e.snap_id = :eid and e.dbid = :dbid and e.instance_number = :inst "
                       "and b.snap_id (+) = :bid and b.dbid (+) = e.dbid and b.instance_number (+) = e.instance_number "
                       "and b.hash_value (+) = e.hash_value and b.address (+) = e.address "
                       "and b.text_subset (+) = e.text_subset")
            .arg(hash, times));
    std::vector<StatementDelta> statements;
    // Fields 0 to 8 go into the struct in declaration order: hash value, module, text, gets,
    // executions, reads, rows processed, cpu seconds and elapsed seconds.
    for (; !rows->eof(); rows->next())
        statements.push_back({rows->field(0).asText(), rows->field(1).asText(), rows->field(2).asText(),
                              rows->field(3).asNumber(), rows->field(4).asNumber(), rows->field(5).asNumber(),
                              rows->field(6).asNumber(), rows->field(7).asNumber(), rows->field(8).asNumber()});
    return statements;
}

// One "SQL ordered by" section: the statements with the most of `measure`, each figure line
// followed by its module and text.
struct SqlSection {
    QString title;
    QString order;
    std::function<double(const StatementDelta&)> measure;
    std::vector<TextColumn> columns;
    QStringList headings;
    std::function<QStringList(const StatementDelta&)> figures;
};

// The statement query runs anew for each section, so the three sections cost three reads of
// stats$sql_summary.
QStringList sqlSection(const StatspackInterval& interval, const SqlSection& section) {
    std::vector<StatementDelta> statements = statementDeltas(interval);
    // Statements with a zero or negative measure are dropped before sorting: a statement executed
    // 0 times in the interval never appears under Executions, even when it has gets.
    std::erase_if(statements, [&](const StatementDelta& s) { return section.measure(s) <= 0; });
    // Descending by measure; stable_sort keeps statements of equal measure in the order the query
    // returned them.
    std::stable_sort(statements.begin(), statements.end(), [&](const StatementDelta& a, const StatementDelta& b) {
        return section.measure(a) > section.measure(b);
    });
    // Title, the ordering note, a blank line, then the heading row and its dashes laid out by the
    // section's columns; the headings and every figures list need one cell per column.
    QStringList lines{interval.sectionTitle(section.title), QStringLiteral("-> ordered by %1").arg(section.order),
                      QString(), tableLine(section.columns, section.headings), dashLine(section.columns)};
    // Stops at whichever comes first, the end of the surviving statements or kStatementsShown.
    for (std::size_t i = 0; i < statements.size() && i < kStatementsShown; ++i) {
        const StatementDelta& statement = statements[i];
        lines << tableLine(section.columns, section.figures(statement));
        // The module line is left out for an empty module, so statement blocks differ in height.
        if (!statement.module.isEmpty()) lines << QStringLiteral("Module: ") + statement.module;
        // The statement text is wrapped at 64 characters and a blank line separates each statement
        // from the next.
        lines << wrapped(statement.text, 64) << QString();
    }
    // The 62-dash rule and blank line close the section even when no statement survived the
    // filter.
    lines << QString(62, QLatin1Char('-')) << QString();
    return lines;
}

// Blank instead of a division by zero when the statement did not execute; 1,000 gets over 4
// executions pass 250 to grouped with one decimal.
QString perExecution(double value, const StatementDelta& s) {
    return s.executions > 0 ? grouped(value / s.executions, 1) : QString();
}

}  // namespace

// %Total divides each statement's gets by the interval's session logical reads. From 9.0.1 CPU and
// elapsed seconds sit between %Total and Hash Value, giving seven cells; before, five, with a
// wider %Total column.
QStringList sqlByGetsSection(const StatspackInterval& interval) {
    const double logicalReads = interval.statistic(QStringLiteral("session logical reads"));
    const bool timed = interval.atLeast(901);
    SqlSection section{QStringLiteral("SQL ordered by Gets"), QStringLiteral("buffer gets desc"),
                       [](const StatementDelta& s) { return s.gets; }, {}, {}, {}};
    if (timed) {
        section.columns = {{15}, {12}, {14}, {6}, {8}, {9}, {10}};
        section.headings = {QStringLiteral("Buffer Gets"), QStringLiteral("Executions"), QStringLiteral("Gets per Exec"),
                            QStringLiteral("%Total"), QStringLiteral("CPU (s)"), QStringLiteral("Elapsd (s)"),
                            QStringLiteral("Hash Value")};
    } else {
        section.columns = {{15}, {12}, {14}, {7}, {12}};
        section.headings = {QStringLiteral("Buffer Gets"), QStringLiteral("Executions"), QStringLiteral("Gets per Exec"),
                            QStringLiteral("% Total"), QStringLiteral("Hash Value")};
    }
    // The lambda holds logicalReads and timed by reference, so it may only be called before this
    // function returns, as sqlSection does.
    section.figures = [&](const StatementDelta& s) {
        QStringList cells{grouped(s.gets), grouped(s.executions), perExecution(s.gets, s), percent(s.gets, logicalReads)};
        if (timed) cells << grouped(s.cpuSeconds, 2) << grouped(s.elapsedSeconds, 2);
        return cells << s.hashValue;
    };
    return sqlSection(interval, section);
}

// Same layout as the Gets section, but measured by physical reads and with %Total taken against
// the interval's physical reads statistic.
QStringList sqlByReadsSection(const StatspackInterval& interval) {
    const double physicalReads = interval.statistic(QStringLiteral("physical reads"));
    const bool timed = interval.atLeast(901);
    SqlSection section{QStringLiteral("SQL ordered by Reads"), QStringLiteral("physical reads desc"),
                       [](const StatementDelta& s) { return s.reads; }, {}, {}, {}};
    section.columns = {{15}, {12}, {14}, {6}, {8}, {9}, {10}};
    section.headings = {QStringLiteral("Physical Reads"), QStringLiteral("Executions"), QStringLiteral("Reads per Exec"),
                        QStringLiteral("%Total"), QStringLiteral("CPU (s)"), QStringLiteral("Elapsd (s)"),
                        QStringLiteral("Hash Value")};
    if (!timed) {
        // Before 9.0.1 the CPU and elapsed entries, indices 4 and 5, are removed from both columns
        // and headings, leaving five to match the five cells the figures give without timing;
        // %Total keeps width 6 here.
        section.columns.erase(section.columns.begin() + 4, section.columns.begin() + 6);
        section.headings.remove(4, 2);
    }
    section.figures = [&](const StatementDelta& s) {
        QStringList cells{grouped(s.reads), grouped(s.executions), perExecution(s.reads, s), percent(s.reads, physicalReads)};
        if (timed) cells << grouped(s.cpuSeconds, 2) << grouped(s.elapsedSeconds, 2);
        return cells << s.hashValue;
    };
    return sqlSection(interval, section);
}

// Independent of release; rows per execution is never blank here, since the filter already drops
// statements with no executions.
QStringList sqlByExecutionsSection(const StatspackInterval& interval) {
    SqlSection section{QStringLiteral("SQL ordered by Executions"), QStringLiteral("executions desc"),
                       [](const StatementDelta& s) { return s.executions; },
                       {{12}, {15}, {14}, {10}},
                       {QStringLiteral("Executions"), QStringLiteral("Rows Processed"), QStringLiteral("Rows per Exec"),
                        QStringLiteral("Hash Value")},
                       [](const StatementDelta& s) {
                           return QStringList{grouped(s.executions), grouped(s.rowsProcessed),
                                              perExecution(s.rowsProcessed, s), s.hashValue};
                       }};
    return sqlSection(interval, section);
}

}  // namespace orx::reports::spreport
