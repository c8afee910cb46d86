/*
 * Renders a report table as an RTF document of A4 size. Column widths are shared out by each
 * column's longest text. Every row gets a row definition with bordered cells at those edges,
 * followed by its escaped cells. The header row is bold and marked to repeat on each page. All
 * output is ASCII, so the final Latin-1 encoding loses nothing.
 */
#include "reports/grid/export_file.h"
#include "reports/grid/report_export.h"

#include <algorithm>

namespace orx::reports {
namespace {

// 11906 wide less two margins of 1134 gives 9638 twips, matching kDocumentStart.
constexpr int kTableWidth = 9638;     // twips: A4 less 2 cm margins
constexpr qsizetype kWidestWeight = 60;  // characters; longer texts wrap in their cell

// \fs18 counts half-points, so the text is 9 pt. Paper size and margins are in twips.
constexpr char kDocumentStart[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
    "{\\fonttbl{\\f0\\fswiss Arial;}}\n"
    "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\n"
    "\\pard\\plain\\f0\\fs18\n";
constexpr char kCellBorders[] =
    "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";

// RTF is 7-bit: control characters escaped, everything beyond ASCII as \uN? with N the signed
// 16-bit value of each UTF-16 unit ("?" is what readers without Unicode show).
QString rtfText(const QString& text) {
    QString rtf;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Backslashes and braces are RTF syntax, so they need a backslash before them.
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            rtf += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue;
        else if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            rtf += QStringLiteral("\\line ");
        else if (c == QLatin1Char('\t'))
            rtf += QStringLiteral("\\tab ");
        else if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            rtf += QStringLiteral("\\u%1?").arg(static_cast<qint16>(c.unicode()));
        else
            rtf += c;
    }
    return rtf;
}

// Right cell edges, sharing the page width by each column's widest text (up to a limit).
std::vector<int> cellEdges(const ReportTable& table) {
    std::vector<qsizetype> weights;
    for (std::size_t column = 0; column < table.columns.size(); ++column) {
        qsizetype widest = table.columns.at(column).title.size();
        for (const QStringList& row : table.rows) widest = std::max(widest, row.at(static_cast<qsizetype>(column)).size());
        // The cap stops one long SQL text from taking the page. The added 2 still gives an empty
        // column a share.
        weights.push_back(std::min(widest, kWidestWeight) + 2);
    }
    qsizetype total = 0;
    for (const qsizetype weight : weights) total += weight;
    std::vector<int> edges;
    qsizetype sum = 0;
    for (const qsizetype weight : weights) {
        sum += weight;
        // Edges add up weights, so the last edge is always kTableWidth. For weights 10 and 62
        // (total 72), the edges are 1338 and 9638.
        edges.push_back(static_cast<int>(kTableWidth * sum / total));
    }
    return edges;
}

QString rowDefinition(const std::vector<int>& edges, bool header) {
    // \trgaph70 sets half the space between cells. \trhdr makes a row repeat at the top of each
    // page.
    QString rtf = QStringLiteral("\\trowd\\trgaph70\\trleft0") + (header ? QStringLiteral("\\trhdr\n") : QStringLiteral("\n"));
    for (const int edge : edges) rtf += QString::fromLatin1(kCellBorders) + QStringLiteral("\\cellx%1\n").arg(edge);
    return rtf;
}

QString cell(const QString& text, bool bold, bool rightAligned) {
    // The braces keep \b confined to this cell's text.
    return QStringLiteral("\\pard\\intbl") + (rightAligned ? QStringLiteral("\\qr") : QStringLiteral("\\ql")) +
           (bold ? QStringLiteral(" {\\b ") : QStringLiteral(" {")) + rtfText(text) + QStringLiteral("}\\cell\n");
}

QString tableRow(const ReportTable& table, const QStringList& cells, const std::vector<int>& edges, bool header) {
    QString rtf = rowDefinition(edges, header);
    for (qsizetype column = 0; column < cells.size(); ++column) {
        // Header cells are never right-aligned. Numeric data cells are.
        const bool numeric = !header && !table.columns.at(static_cast<std::size_t>(column)).text;
        rtf += cell(cells.at(column), header, numeric);
    }
    return rtf + QStringLiteral("\\row\n");
}

}  // namespace

QByteArray wordReport(const ReportTable& table) {
    const std::vector<int> edges = cellEdges(table);
    QString rtf = QString::fromLatin1(kDocumentStart) + tableRow(table, columnTitles(table), edges, true);
    for (const QStringList& row : table.rows) rtf += tableRow(table, row, edges, false);
    // The closing \pard\par ends the table with a plain paragraph before the document's closing
    // brace.
    return (rtf + QStringLiteral("\\pard\\par\n}\n")).toLatin1();
}

void writeWordReport(const ReportTable& table, const QString& path) { writeExportFile(path, wordReport(table)); }

}  // namespace orx::reports
