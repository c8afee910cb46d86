/*
 * Writes the Instance Activity, Tablespace IO and File IO sections of the STATSPACK text report as
 * lists of lines. The IO sections share one grouped query over data and temporary file statistics.
 * They also share one set of column widths and one figure formatter. A section's figures start
 * after its grouping columns.
 */
#include "reports/spreport/report_sections.h"
#include "reports/spreport/statspack_interval.h"
#include "reports/spreport/text_columns.h"

#include "repository/db/db_query.h"

#include <algorithm>

namespace orx::reports::spreport {
namespace {

// The IO of data and temporary files over the interval, summed by `groupBy` (tablespace, or
// tablespace and file). Read times are kept in centiseconds.
std::unique_ptr<db::DbQuery> fileIo(const StatspackInterval& interval, const QString& groupBy) {
    // Takes the end snapshot :eid minus the begin snapshot :bid per file. The outer join with nvl
    // counts a file missing at the begin snapshot from zero.
    const QString delta = QStringLiteral(
        "select e.tsname, e.filename, e.phyrds - nvl(b.phyrds, 0) reads, e.phyblkrd - nvl(b.phyblkrd, 0) blocks, "
        "e.readtim - nvl(b.readtim, 0) readtime, e.phywrts - nvl(b.phywrts, 0) writes "
        "from %1 e, %1 b where e.snap_id = :eid and e.dbid = :dbid and e.instance_number = :inst "
        "and b.snap_id (+) = :bid and b.dbid (+) = e.dbid and b.instance_number (+) = e.instance_number "
        "and b.tsname (+) = e.tsname and b.filename (+) = e.filename");
    // The query returns the groupBy columns first, then reads, blocks, read time and writes. Rows
    // are ordered by total reads plus writes, largest first, then by the grouping columns.
    return interval.query(QStringLiteral("select %1, sum(reads), sum(blocks), sum(readtime), sum(writes) from (%2 "
                                         "union all %3) group by %1 order by sum(reads) + sum(writes) desc, %1")
                              .arg(groupBy, delta.arg(QStringLiteral("stats$filestatxs")),
                                   delta.arg(QStringLiteral("stats$tempstatxs"))));
}

// Reads, average reads per second, average read time in ms, blocks per read, writes and writes
// per second of one line of the IO sections.
QStringList ioFigures(const StatspackInterval& interval, const db::DbQuery& row, int first) {
    // The elapsed time is floored at one second so the per-second figures never divide by zero.
    const double seconds = std::max(1.0, interval.elapsedSeconds());
    const double reads = row.field(first).asNumber();
    const double writes = row.field(first + 3).asNumber();
    return {grouped(reads),
            grouped(reads / seconds),
            reads > 0 ? grouped(10 * row.field(first + 2).asNumber() / reads, 1) : QString(),
            reads > 0 ? grouped(row.field(first + 1).asNumber() / reads, 1) : QString(),
            grouped(writes),
            grouped(writes / seconds)};
}

const std::vector<TextColumn>& ioColumns() {
    // Widths of Reads, Av Rd/s, Rd(ms), Blks/Rd, Writes and Av Wr/s, in the order ioFigures
    // returns them.
    static const std::vector<TextColumn> columns{{14}, {7}, {6}, {7}, {12}, {8}};
    return columns;
}

QString ioHeadings() {
    return tableLine(ioColumns(), {QStringLiteral("Reads"), QStringLiteral("Av Rd/s"), QStringLiteral("Rd(ms)"),
                                   QStringLiteral("Blks/Rd"), QStringLiteral("Writes"), QStringLiteral("Av Wr/s")});
}

}  // namespace

QStringList instanceActivitySection(const StatspackInterval& interval) {
    const std::vector<TextColumn> columns{{33, true}, {18}, {14}, {12}};
    QStringList lines{interval.sectionTitle(QStringLiteral("Instance Activity Stats")), QString(),
                      tableLine(columns, {QStringLiteral("Statistic"), QStringLiteral("Total"),
                                          QStringLiteral("per Second"), QStringLiteral("per Trans")}),
                      dashLine(columns)};
    const double seconds = std::max(1.0, interval.elapsedSeconds());
    const double transactions = interval.transactions();
    // The statistics are copied into a vector so they can be sorted by name, ignoring case.
    std::vector<std::pair<QString, double>> statistics(interval.statistics().begin(), interval.statistics().end());
    std::sort(statistics.begin(), statistics.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    for (const auto& [name, value] : statistics)
        lines << tableLine(columns, {name, grouped(value), grouped(value / seconds, 1), grouped(value / transactions, 1)});
    lines << QString();
    return lines;
}

QStringList tablespaceIoSection(const StatspackInterval& interval) {
    QStringList lines{interval.sectionTitle(QStringLiteral("Tablespace IO Stats")),
                      QStringLiteral("->ordered by IOs (Reads + Writes) desc"), QString(), QStringLiteral("Tablespace"),
                      QStringLiteral("------------------------------"), ioHeadings(), dashLine(ioColumns())};
    // A single tsname column puts the figures at field 1.
    for (const auto rows = fileIo(interval, QStringLiteral("tsname")); !rows->eof(); rows->next())
        lines << rows->field(0).asText() << tableLine(ioColumns(), ioFigures(interval, *rows, 1)) << QString();
    return lines;
}

QStringList fileIoSection(const StatspackInterval& interval) {
    QStringList lines{interval.sectionTitle(QStringLiteral("File IO Stats")),
                      QStringLiteral("->ordered by Tablespace, File"), QString(),
                      QStringLiteral("Tablespace               Filename"),
                      QStringLiteral("------------------------ ----------------------------------------------------"),
                      ioHeadings(), dashLine(ioColumns())};
    // Grouping by tablespace and file puts the figures at field 2.
    for (const auto rows = fileIo(interval, QStringLiteral("tsname, filename")); !rows->eof(); rows->next())
        lines << QStringLiteral("%1 %2").arg(rows->field(0).asText(), -24).arg(rows->field(1).asText())
              << tableLine(ioColumns(), ioFigures(interval, *rows, 2)) << QString();
    return lines;
}

}  // namespace orx::reports::spreport
