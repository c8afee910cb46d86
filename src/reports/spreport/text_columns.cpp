/*
 * Plain-text building blocks for the report: fixed-format numbers, fixed-width table rows with the
 * dash rule under their headings, underlined headings and word wrapping. A caller picks one list
 * of TextColumn widths and passes it to both tableLine and dashLine, so each row and the rule
 * under the headings line up, with columns separated by single blanks.
 */
#include "reports/spreport/text_columns.h"

#include <QLocale>


namespace orx::reports::spreport {

QString grouped(double value, int decimals) {
    // A fixed US-English locale keeps "," as the thousands separator and "." as the decimal point
    // whatever the system locale is; for example grouped(1234567.5, 1) gives "1,234,567.5".
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(value, 'f', decimals);
}

QString percent(double part, double whole) {
    if (whole == 0) return {};
    // QString::number does no grouping, so 12.5 of 50 gives "25.00".
    return QString::number(100.0 * part / whole, 'f', 2);
}

QString tableLine(const std::vector<TextColumn>& columns, const QStringList& cells) {
    QString line;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) line += QLatin1Char(' ');
        // Columns without a matching cell print as blanks; cells beyond the last column are
        // ignored.
        const QString cell = i < static_cast<std::size_t>(cells.size()) ? cells[static_cast<int>(i)] : QString();
        const int width = columns[i].width;
        // A figure too wide for its column keeps every digit and pushes the line on, as a
        // truncated number would lie; a name too long is cut to its column.
        line += columns[i].left ? cell.left(width).leftJustified(width) : cell.rightJustified(width);
    }
    while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    return line;
}

QString dashLine(const std::vector<TextColumn>& columns) {
    QStringList runs;
    for (const TextColumn& column : columns) runs << QString(column.width, QLatin1Char('-'));
    return runs.join(QLatin1Char(' '));
}

QStringList heading(const QString& title) { return {title, QString(title.size(), QLatin1Char('~'))}; }

QStringList wrapped(const QString& text, int width) {
    QStringList lines;
    QString rest = text.simplified();
    while (rest.size() > width) {
        // Searching backward from `width` finds the last blank at or before that position. The
        // first line is then at most `width` characters, because the blank itself is dropped by
        // the trim below.
        int cut = rest.lastIndexOf(QLatin1Char(' '), width);
        // No usable blank means one word is longer than the width, so it is cut hard at `width`.
        // For example, width 10 and "aaaa bbbbbbbb cc" give "aaaa". The rest, "bbbbbbbb cc", is 11
        // characters and is cut at its blank at 8, giving "bbbbbbbb" and "cc".
        if (cut <= 0) cut = width;
        lines << rest.left(cut);
        rest = rest.mid(cut).trimmed();
    }
    if (!rest.isEmpty()) lines << rest;
    return lines;
}

}  // namespace orx::reports::spreport
