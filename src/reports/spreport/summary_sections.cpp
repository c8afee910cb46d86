/*
 * Builds the four opening sections: the header with instance identity and both snapshots, cache
 * sizes at the end snapshot, the load profile and the instance efficiency percentages. Figures
 * come from the StatspackInterval: identity and snapshot marks, statistic deltas by name, and
 * extra queries through interval.query() for single end-snapshot values (endValue) and for column
 * sums over both snapshots (deltaPair). The layout is fixed-width text from right-justified fields
 * and the shared column helpers, each section ending in a blank line.
 */
#include "reports/spreport/report_sections.h"
#include "reports/spreport/statspack_interval.h"
#include "reports/spreport/text_columns.h"

#include "repository/db/db_query.h"

#include <QLocale>

#include <algorithm>

namespace orx::reports::spreport {
namespace {

// A fixed English locale keeps the month abbreviation of "dd-MMM-yy" independent of the system
// locale.
QString snapTime(const QDateTime& time) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(time, QStringLiteral("dd-MMM-yy HH:mm:ss"));
}

// Sizes in bytes as the report shows them: whole megabytes, else kilobytes.
QString memorySize(double bytes) {
    // Sizes of at least 1,048,576 bytes print in megabytes, smaller ones in kilobytes: 8,388,608
    // bytes divide to 8 and take the suffix M, 8,192 bytes divide to 8 and take K.
    constexpr double kilobyte = 1024;
    constexpr double megabyte = 1024 * kilobyte;
    if (bytes >= megabyte) return grouped(bytes / megabyte) + QLatin1Char('M');
    return grouped(bytes / kilobyte) + QLatin1Char('K');
}

// One value of the end snapshot (a parameter, an SGA figure) by the query given; 0 when absent.
double endValue(const StatspackInterval& interval, const QString& sql) {
    const auto row = interval.query(sql);
    // Only the first row's first column is used; with no row the value is 0, which memorySize
    // shows in kilobytes.
    return row->recordCount() > 0 ? row->field(0).asNumber() : 0.0;
}

// Two labelled figures on one line, the layout of the ratio blocks.
QString pairLine(const QString& firstLabel, const QString& first, const QString& secondLabel, const QString& second) {
    // Fields are right-justified to 27, 8, 19 and 8 characters; longer values are not cut and
    // widen the line.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(firstLabel.rightJustified(27), first.rightJustified(8), secondLabel.rightJustified(19),
             second.rightJustified(8));
}

// The change of the sum of two columns of one stats$ table over the interval.
std::pair<double, double> deltaPair(const StatspackInterval& interval, const QString& table, const QString& part,
                                    const QString& whole) {
    // Both snapshots' rows are summed in one pass, end rows added and begin rows negated, so each
    // sum is end total minus begin total: latch gets of 1,500 at the end and 1,000 at the begin
    // give 500. %1 is the table, %2 and %3 the two column expressions.
    const auto row = interval.query(QStringLiteral("select sum(case when snap_id = :eid then %2 else -%2 end), "
                                                   "sum(case when snap_id = :eid then %3 else -%3 end) from %1 "
                                                   "where snap_id in (:bid, :eid) and dbid = :dbid and instance_number = :inst")
                                        .arg(table, part, whole));
    return {row->field(0).asNumber(), row->field(1).asNumber()};
}

}  // namespace

QStringList headerSection(const StatspackInterval& interval) {
    const std::vector<TextColumn> identity{{12, true}, {11}, {12, true}, {8}, {11, true}, {7, true}, {12, true}};
    const std::vector<TextColumn> snaps{{11}, {9}, {18, true}, {8}, {9}, {19, true}};
    // The cluster column is headed "Cluster" from 9.2.0 and "OPS" before it.
    const QString cluster = interval.atLeast(920) ? QStringLiteral("Cluster") : QStringLiteral("OPS");
    const auto snapLine = [&](const QString& label, const SnapshotMark& mark) {
        // Cursors per session, blank when the snapshot recorded no sessions: 120 open cursors over
        // 40 sessions pass 3 to grouped with one decimal.
        const QString cursors = mark.sessions > 0 ? grouped(mark.openCursors / mark.sessions, 1) : QString();
        return tableLine(snaps, {label, QString::number(mark.snapId), snapTime(mark.snapTime),
                                 grouped(mark.sessions), cursors, mark.comment});
    };
    // An empty parallel value shows as NO; the snapshot heading's dash line skips the label
    // column, with twelve spaces in its place.
    return {QStringLiteral("STATSPACK report for"),
            QString(),
            tableLine(identity, {QStringLiteral("DB Name"), QStringLiteral("DB Id"), QStringLiteral("Instance"),
                                 QStringLiteral("Inst Num"), QStringLiteral("Release"), cluster, QStringLiteral("Host")}),
            dashLine(identity),
            tableLine(identity, {interval.dbName(), QString::number(interval.dbid()), interval.instanceName(),
                                 QString::number(interval.instanceNumber()), interval.release(),
                                 interval.parallel().isEmpty() ? QStringLiteral("NO") : interval.parallel(),
                                 interval.hostName()}),
            QString(),
            tableLine(snaps, {QString(), QStringLiteral("Snap Id"), QStringLiteral("    Snap Time"),
                              QStringLiteral("Sessions"), QStringLiteral("Curs/Sess"), QStringLiteral("Comment")}),
            QStringLiteral("            ") + dashLine({snaps.begin() + 1, snaps.end()}),
            snapLine(QStringLiteral("Begin Snap:"), interval.begin()),
            snapLine(QStringLiteral("End Snap:"), interval.end()),
            QStringLiteral("   Elapsed:%1 (mins)").arg(grouped(interval.elapsedSeconds() / 60, 2), 20),
            QString()};
}

QStringList cacheSizesSection(const StatspackInterval& interval) {
    // The parameter name is placed into the SQL text, and to_number converts stats$parameter's
    // value at the end snapshot.
    const auto parameter = [&](const char* name) {
        return endValue(interval, QStringLiteral("select to_number(value) from stats$parameter where snap_id = :eid "
                                                 "and dbid = :dbid and instance_number = :inst and name = '%1'")
                                      .arg(QLatin1String(name)));
    };
    // Database buffers come from stats$sga and the shared pool from the sum of stats$sgastat bytes
    // in that pool, both at the end snapshot and both 0 when no row exists.
    const double buffers = endValue(interval, QStringLiteral("select value from stats$sga where snap_id = :eid and "
                                                             "dbid = :dbid and instance_number = :inst and "
                                                             "name = 'Database Buffers'"));
    const double sharedPool = endValue(interval, QStringLiteral("select sum(bytes) from stats$sgastat where "
                                                                "snap_id = :eid and dbid = :dbid and "
                                                                "instance_number = :inst and pool = 'shared pool'"));
    // From 9.2.0 the label reads "Std Block Size:", before it "Block Size:".
    const QString blockLabel = interval.atLeast(920) ? QStringLiteral("Std Block Size:") : QStringLiteral("Block Size:");
    QStringList lines = heading(QStringLiteral("Cache Sizes (end)"));
    // Value fields here are 10 wide, against pairLine's 8.
    lines << QStringLiteral("%1 %2 %3 %4")
                 .arg(QStringLiteral("Buffer Cache:").rightJustified(27), memorySize(buffers).rightJustified(10),
                      blockLabel.rightJustified(19), memorySize(parameter("db_block_size")).rightJustified(10))
          << QStringLiteral("%1 %2 %3 %4")
                 .arg(QStringLiteral("Shared Pool Size:").rightJustified(27), memorySize(sharedPool).rightJustified(10),
                      QStringLiteral("Log Buffer:").rightJustified(19), memorySize(parameter("log_buffer")).rightJustified(10))
          << QString();
    return lines;
}

QStringList loadProfileSection(const StatspackInterval& interval) {
    // The floor of 1 second keeps per-second rates defined when both snapshot times are equal.
    const double seconds = std::max(1.0, interval.elapsedSeconds());
    const double transactions = interval.transactions();
    // Each line shows total / seconds and total / transactions: 1,200,000 bytes of redo over 600
    // seconds and 300 transactions give 2,000 and 4,000.
    const auto line = [&](const QString& label, double total) {
        return QStringLiteral("%1 %2 %3")
            .arg((label + QLatin1Char(':')).rightJustified(27), grouped(total / seconds, 2).rightJustified(21),
                 grouped(total / transactions, 2).rightJustified(21));
    };
    const auto stat = [&](const char* name) { return interval.statistic(QLatin1String(name)); };
    // Memory and disk sorts counted together; Rows per Sort divides by this and is left blank when
    // it is 0.
    const double sorts = stat("sorts (memory)") + stat("sorts (disk)");
    QStringList lines = heading(QStringLiteral("Load Profile"));
    // Appends the two column headings to the heading's second line, so heading() must return at
    // least two lines; "Per Second" is right-aligned in 38 characters and "Per Transaction" in 22.
    lines[1] += QStringLiteral("%1%2").arg(QStringLiteral("Per Second"), 38).arg(QStringLiteral("Per Transaction"), 22);
    // Dashes under the two figure columns use the same 27/21/21 widths as the lines below; the
    // Transactions line divides transactions by itself, so its per-transaction figure is 1.
    lines << QStringLiteral("%1 %2 %3").arg(QString(27, QLatin1Char(' ')), QString(21, QLatin1Char('-')),
                                            QString(21, QLatin1Char('-')))
          << line(QStringLiteral("Redo size"), stat("redo size"))
          << line(QStringLiteral("Logical reads"), stat("session logical reads"))
          << line(QStringLiteral("Block changes"), stat("db block changes"))
          << line(QStringLiteral("Physical reads"), stat("physical reads"))
          << line(QStringLiteral("Physical writes"), stat("physical writes"))
          << line(QStringLiteral("User calls"), stat("user calls"))
          << line(QStringLiteral("Parses"), stat("parse count (total)"))
          << line(QStringLiteral("Hard parses"), stat("parse count (hard)"))
          << line(QStringLiteral("Sorts"), sorts)
          << line(QStringLiteral("Logons"), stat("logons cumulative"))
          << line(QStringLiteral("Executes"), stat("execute count"))
          << line(QStringLiteral("Transactions"), transactions) << QString()
          << pairLine(QStringLiteral("% Blocks changed per Read:"),
                      percent(stat("db block changes"), stat("session logical reads")),
                      QStringLiteral("Recursive Call %:"),
                      percent(stat("recursive calls"), stat("recursive calls") + stat("user calls")))
          << pairLine(QStringLiteral("Rollback per transaction %:"), percent(stat("user rollbacks"), transactions),
                      QStringLiteral("Rows per Sort:"), sorts > 0 ? grouped(stat("sorts (rows)") / sorts, 2) : QString())
          << QString();
    return lines;
}

QStringList efficiencySection(const StatspackInterval& interval) {
    const auto stat = [&](const char* name) { return interval.statistic(QLatin1String(name)); };
    // 100 × (1 − part / whole), blank when whole is 0: 5 busy waits over 1,000 logical reads give
    // 99.50.
    const auto complement = [](double part, double whole) {
        return whole == 0 ? QString() : QString::number(100.0 * (1.0 - part / whole), 'f', 2);
    };
    const double logicalReads = stat("session logical reads");
    // Only the first sum is used; "0" as the second column makes deltaPair sum zeros for it.
    const double busyWaits =
        deltaPair(interval, QStringLiteral("stats$waitstat"), QStringLiteral("wait_count"), QStringLiteral("0")).first;
    // Library pins and latch gets come from their stats$ tables as end-minus-begin sums, not from
    // the sysstat map.
    const auto [pinHits, pins] = deltaPair(interval, QStringLiteral("stats$librarycache"), QStringLiteral("pinhits"),
                                           QStringLiteral("pins"));
    const auto [latchMisses, latchGets] = deltaPair(interval, QStringLiteral("stats$latch"), QStringLiteral("misses"),
                                                    QStringLiteral("gets"));
    const double sorts = stat("sorts (memory)") + stat("sorts (disk)");
    const double parseCpu = stat("parse time cpu");
    QStringList lines = heading(QStringLiteral("Instance Efficiency Percentages (Target 100%)"));
    // Buffer Hit counts only non-direct physical reads against logical reads: 1,000 physical
    // reads, 200 of them direct, over 100,000 logical reads give 100 × (1 − 800 / 100,000) =
    // 99.20.
    lines << pairLine(QStringLiteral("Buffer Nowait %:"), complement(busyWaits, logicalReads),
                      QStringLiteral("Redo NoWait %:"), complement(stat("redo log space requests"), stat("redo entries")))
          << pairLine(QStringLiteral("Buffer  Hit   %:"),
                      complement(stat("physical reads") - stat("physical reads direct"), logicalReads),
                      QStringLiteral("In-memory Sort %:"), percent(stat("sorts (memory)"), sorts))
          << pairLine(QStringLiteral("Library Hit   %:"), percent(pinHits, pins), QStringLiteral("Soft Parse %:"),
                      complement(stat("parse count (hard)"), stat("parse count (total)")))
          << pairLine(QStringLiteral("Execute to Parse %:"), complement(stat("parse count (total)"), stat("execute count")),
                      QStringLiteral("Latch Hit %:"), complement(latchMisses, latchGets))
          << pairLine(QStringLiteral("Parse CPU to Parse Elapsd %:"), percent(parseCpu, stat("parse time elapsed")),
                      QStringLiteral("% Non-Parse CPU:"), complement(parseCpu, stat("CPU used by this session")))
          << QString();
    return lines;
}

}  // namespace orx::reports::spreport
