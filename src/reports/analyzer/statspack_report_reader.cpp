/*
 * Parses a STATSPACK text report, held as lines, into StatspackReportFacts. readStatspackReport
 * checks for the title and the Load Profile section, then each reader finds its own section by its
 * heading and the dashed rule below it. A figure is a token that isFigure accepts, converted with
 * its thousands commas removed.
 */
#include "reports/analyzer/statspack_report_reader.h"

#include <QRegularExpression>

#include <algorithm>

namespace orx::reports::analyzer {
namespace {

bool isFigure(const QString& token) {
    // Accepts an optional minus, digits with commas and an optional fraction, or a bare fraction:
    // "1,234.5", "-7" and ".25" match; "1.2.3" and "12%" do not.
    static const QRegularExpression figure(QStringLiteral("^-?[0-9][0-9,]*(\\.[0-9]+)?$|^-?\\.[0-9]+$"));
    return figure.match(token).hasMatch();
}

double figure(const QString& token) { return QString(token).remove(QLatin1Char(',')).toDouble(); }

QStringList tokens(const QString& line) { return line.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

bool isDashes(const QString& line) { return line.trimmed().startsWith(QStringLiteral("---")); }

// The index of the first line at or after `from` whose text, leading blanks ignored, starts with
// one of `starts`; -1 when none does.
qsizetype findLine(const QStringList& lines, const QStringList& starts, qsizetype from = 0) {
    for (qsizetype i = std::max<qsizetype>(from, 0); i < lines.size(); ++i) {
        const QString trimmed = lines[i].trimmed();
        for (const QString& start : starts)
            if (trimmed.startsWith(start, Qt::CaseInsensitive)) return i;
    }
    return -1;
}

// A negative start, as when the heading was not found, gives -1 at once.
qsizetype findDashes(const QStringList& lines, qsizetype from) {
    for (qsizetype i = from; i >= 0 && i < lines.size(); ++i)
        if (isDashes(lines[i])) return i;
    return -1;
}

void readHeader(const QStringList& lines, StatspackReportFacts& facts) {
    // The row under the first dashed line after the DB Name heading is split on blanks. Cells 0, 2
    // and 4 are database, instance and release, and with seven or more cells the last is the host.
    const qsizetype names = findLine(lines, {QStringLiteral("DB Name")});
    const qsizetype dashes = findDashes(lines, names);
    if (names >= 0 && dashes >= 0 && dashes + 1 < lines.size()) {
        const QStringList cells = tokens(lines[dashes + 1]);
        facts.dbName = cells.value(0);
        facts.instance = cells.value(2);
        facts.release = cells.value(4);
        if (cells.size() >= 7) facts.hostName = cells.last();
    }
    // Takes the snapshot id and the next two tokens, joined by a blank, as its time. A later
    // matching line overwrites an earlier one.
    static const QRegularExpression snap(QStringLiteral("^\\s*(Begin|End) Snap:\\s+(\\d+)\\s+(\\S+)\\s+(\\S+)"));
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = snap.match(line);
        if (!match.hasMatch()) continue;
        const bool begin = match.captured(1) == QLatin1String("Begin");
        (begin ? facts.beginSnap : facts.endSnap) = match.captured(2);
        (begin ? facts.beginTime : facts.endTime) = match.captured(3) + QLatin1Char(' ') + match.captured(4);
    }
    static const QRegularExpression elapsed(QStringLiteral("^\\s*Elapsed:\\s+([0-9,.]+)"));
    for (const QString& line : lines)
        if (const auto match = elapsed.match(line); match.hasMatch()) facts.elapsedMinutes = figure(match.captured(1));
}

void readLoadProfile(const QStringList& lines, qsizetype start, StatspackReportFacts& facts) {
    // A row is a label up to a colon followed by exactly two figures; "Redo size: 1,200.5 35.2"
    // stores 1200.5 per second and 35.2 per transaction under "Redo size". Rows with a third
    // figure do not match.
    static const QRegularExpression row(QStringLiteral("^\\s*([A-Za-z][^:]*):\\s+(-?[0-9,.]+)\\s+(-?[0-9,.]+)\\s*$"));
    // The section runs up to the efficiency or top-5 heading, or to the end of the text when
    // neither follows.
    const qsizetype stop = findLine(lines, {QStringLiteral("Instance Efficiency"), QStringLiteral("Top 5")}, start);
    for (qsizetype i = start; i < (stop < 0 ? lines.size() : stop); ++i)
        if (const auto match = row.match(lines[i]); match.hasMatch())
            facts.loadProfile[match.captured(1).simplified()] = {figure(match.captured(2)), figure(match.captured(3))};
}

void readEfficiency(const QStringList& lines, StatspackReportFacts& facts) {
    const qsizetype start = findLine(lines, {QStringLiteral("Instance Efficiency")});
    if (start < 0) return;
    // Several label:value pairs may share a line, and the lazy label stops before the blanks in
    // front of the colon. "Buffer Hit %: 98.50 In-memory Sort %: 100.00" gives two entries.
    static const QRegularExpression pair(QStringLiteral("([A-Za-z%][A-Za-z %\\-]*?)\\s*:\\s*(-?[0-9.]+)"));
    for (qsizetype i = start + 1; i < lines.size(); ++i) {
        // Blank lines before the first pair are skipped; the first blank line after a pair ends
        // the section.
        if (lines[i].trimmed().isEmpty()) {
            if (!facts.efficiency.empty()) return;
            continue;
        }
        for (auto it = pair.globalMatch(lines[i]); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            facts.efficiency[match.captured(1).simplified()] = match.captured(2).toDouble();
        }
    }
}

// A table row: the leading words, then the figures; what follows the figures (a wait class) is
// left out.
std::pair<QString, std::vector<double>> splitRow(const QString& line) {
    // "db file sequential read 1,200 35 41.2 User I/O" gives the name "db file sequential read"
    // and the figures 1200, 35 and 41.2.
    const QStringList cells = tokens(line);
    qsizetype first = 0;
    while (first < cells.size() && !isFigure(cells[first])) ++first;
    std::vector<double> figures;
    for (qsizetype i = first; i < cells.size() && isFigure(cells[i]); ++i) figures.push_back(figure(cells[i]));
    return {cells.mid(0, first).join(QLatin1Char(' ')), figures};
}

void readTopEvents(const QStringList& lines, StatspackReportFacts& facts) {
    const qsizetype title = findLine(lines, {QStringLiteral("Top 5 Timed Events"), QStringLiteral("Top 5 Wait Events")});
    const qsizetype dashes = findDashes(lines, title);
    if (title < 0 || dashes < 0) return;
    // The heading is cut to 18 characters and trimmed, which drops what the report prints after
    // the title.
    facts.topEventsTitle = lines[title].trimmed().left(18).trimmed();
    bool centiseconds = false;
    // "(cs)" anywhere between the heading and the dashes means the times are in centiseconds; they
    // are turned into seconds below.
    for (qsizetype i = title; i < dashes; ++i) centiseconds = centiseconds || lines[i].contains(QStringLiteral("(cs)"));
    for (qsizetype i = dashes + 1; i < lines.size() && !lines[i].trimmed().isEmpty(); ++i) {
        const auto [name, figures] = splitRow(lines[i]);
        // The table ends at a blank line, at a row without a name, or at a row with fewer than two
        // figures.
        if (name.isEmpty() || figures.size() < 2) break;
        // With three or more figures the first is the waits and the second the time. With two, as
        // for CPU time, there is no wait count and the first is the time. The last figure is the
        // percentage.
        TopEvent event{name, std::nullopt, figures[figures.size() >= 3 ? 1 : 0], figures.back()};
        if (figures.size() >= 3) event.waits = figures[0];
        if (centiseconds) event.seconds /= 100;
        facts.topEvents.push_back(event);
    }
}

std::vector<TopStatement> readStatements(const QStringList& lines, const QString& section) {
    std::vector<TopStatement> statements;
    const qsizetype title = findLine(lines, {section});
    const qsizetype dashes = findDashes(lines, title);
    if (title < 0 || dashes < 0) return statements;
    for (qsizetype i = dashes + 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QStringList cells = tokens(line);
        // A line of at least four cells, all of them figures, starts a statement: measure,
        // executions and percentage come from cells 0, 1 and 3, and the hash value from the last
        // cell.
        const bool figures = cells.size() >= 4 && std::all_of(cells.begin(), cells.end(), isFigure);
        if (figures) {
            statements.push_back({figure(cells[0]), figure(cells[1]), figure(cells[3]), cells.last(), {}, {}});
            continue;
        }
        // The section ends at its closing dashes or at the next section's title.
        if (isDashes(line) || line.contains(QStringLiteral(" for DB: "))) break;
        // Lines before the first statement and blank lines are skipped; any other line belongs to
        // the latest statement.
        if (statements.empty() || line.trimmed().isEmpty()) continue;
        TopStatement& statement = statements.back();
        if (line.startsWith(QStringLiteral("Module: "))) {
            statement.module = line.mid(8).trimmed();
        } else {
            statement.text += (statement.text.isEmpty() ? QString() : QStringLiteral(" ")) + line.trimmed();
        }
    }
    return statements;
}

}  // namespace

StatspackReportFacts readStatspackReport(const QString& text) {
    // A trailing CR is removed from each line, so CRLF reports read like LF ones.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (findLine(lines, {QStringLiteral("STATSPACK report for")}) < 0)
        throw NotAStatspackReport(QStringLiteral("The file is not a STATSPACK report: its title \"STATSPACK report for\" "
                                                 "is missing."));
    const qsizetype profile = findLine(lines, {QStringLiteral("Load Profile")});
    if (profile < 0)
        throw NotAStatspackReport(QStringLiteral("The STATSPACK report has no Load Profile section."));
    StatspackReportFacts facts;
    readHeader(lines, facts);
    readLoadProfile(lines, profile, facts);
    // The sections read after this one are optional; a missing section leaves its facts empty.
    if (facts.loadProfile.empty())
        throw NotAStatspackReport(QStringLiteral("The STATSPACK report's Load Profile holds no figures."));
    readEfficiency(lines, facts);
    readTopEvents(lines, facts);
    facts.sqlByGets = readStatements(lines, QStringLiteral("SQL ordered by Gets"));
    facts.sqlByReads = readStatements(lines, QStringLiteral("SQL ordered by Reads"));
    return facts;
}

}  // namespace orx::reports::analyzer
