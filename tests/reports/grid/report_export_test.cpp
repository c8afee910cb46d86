/*
 * Writes one awkward table through each export writer and reads every file back with small
 * test-only parsers to prove nothing is lost. CSV goes through readCsv and HTML through regular
 * expressions over tr and th/td cells. The Word output goes through a tokenizer for the RTF subset
 * the writer emits. The text format is checked by column positions, and the format list by dialog
 * title and by the first bytes each writer produces. Each writer must throw UserError naming a
 * path it cannot create.
 */
#include "reports/grid/report_export.h"
#include "reports/grid/report_export_formats.h"

#include "prompt/prompt_service.h"

#include "../../support/csv_reader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>


QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace orx::reports {
namespace {

using orx::testing::readCsv;

// Cells every format has to escape or keep: separators, quotes, line breaks of each kind, markup,
// RTF control characters, text beyond ASCII and beyond the basic plane, empty cells, and a row
// whose first cell is empty.
ReportTable awkwardTable() {
    return ReportTable{
        {{QStringLiteral("Name, \"quoted\""), true}, {QStringLiteral("Value"), false}, {QStringLiteral("Notes <&>"), true}},
        {{QStringLiteral("a,b"), QStringLiteral("1.00"), QStringLiteral("He said \"hi\"")},
         {QStringLiteral("line1\r\nline2"), QStringLiteral("2.50"), QStringLiteral("<b>&amp;</b>")},
         {QString(), QString(), QStringLiteral("Zürich – 東京 😀")},
         {QStringLiteral("Zürich"), QStringLiteral("-3.00"), QStringLiteral("back\\slash {braces}\ttab")},
         {QStringLiteral("cr\ronly"), QString(), QStringLiteral("lf\nonly")}}};
}

// Prepends the column titles as a row so the expected data matches files that start with a header.
std::vector<QStringList> allRows(const ReportTable& table) {
    QStringList header;
    for (const ReportColumn& column : table.columns) header.append(column.title);
    std::vector<QStringList> rows{header};
    rows.insert(rows.end(), table.rows.begin(), table.rows.end());
    return rows;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // A failed open is recorded, but the read still runs and returns empty bytes, so later
    // comparisons fail visibly instead of crashing.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QString htmlUnescaped(QString text) {
    // &amp; is replaced last, so &amp;lt; comes back as &lt; and not as <.
    return text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// The cells of each <tr>; header cells marked by a leading "th:".
std::vector<QStringList> readHtmlTable(const QString& html) {
    static const QRegularExpression rowPattern(QStringLiteral("<tr>(.*?)</tr>"), QRegularExpression::DotMatchesEverythingOption);
    // [^<]* allows no raw < inside a cell, so unescaped markup makes that cell fail to match and
    // the row come out short.
    static const QRegularExpression cellPattern(QStringLiteral("<(th|td)(?: class=\"number\")?>([^<]*)</\\1>"));
    std::vector<QStringList> rows;
    for (const QRegularExpressionMatch& row : rowPattern.globalMatch(html)) {
        QStringList cells;
        for (const QRegularExpressionMatch& cell : cellPattern.globalMatch(row.captured(1)))
            cells.append((cell.captured(1) == QLatin1String("th") ? QStringLiteral("th:") : QString()) +
                         htmlUnescaped(cell.captured(2)));
        rows.push_back(cells);
    }
    return rows;
}

// The text of one "{...}" cell group of the RTF writer: escapes, \line, \tab, \uN? and \b.
QString rtfGroupText(const QString& rtf, qsizetype& at, bool& bold) {
    // \G anchors the match at the position passed to match(), so only a control word starting
    // exactly at at counts.
    static const QRegularExpression control(QStringLiteral("\\G\\\\([a-z]+)(-?\\d+)? ?"));
    EXPECT_EQ(rtf.at(at), QLatin1Char('{'));
    QString text;
    for (++at; at < rtf.size() && rtf.at(at) != QLatin1Char('}'); ) {
        const QChar c = rtf.at(at);
        EXPECT_NE(c, QLatin1Char('{')) << "unescaped brace";
        if (c != QLatin1Char('\\')) {
            text += c;
            ++at;
        } else if (QStringLiteral("\\{}").contains(rtf.at(at + 1))) {
            text += rtf.at(at + 1);
            at += 2;
        } else {
            const QRegularExpressionMatch word = control.match(rtf, at);
            EXPECT_TRUE(word.hasMatch()) << rtf.mid(at, 20).toStdString();
            const QString name = word.captured(1);
            at = word.capturedEnd();
            if (name == QLatin1String("line")) text += QLatin1Char('\n');
            else if (name == QLatin1String("tab")) text += QLatin1Char('\t');
            else if (name == QLatin1String("b")) bold = true;
            else if (name == QLatin1String("u")) {
                text += QChar(static_cast<char16_t>(word.captured(2).toShort()));
                EXPECT_EQ(rtf.at(at++), QLatin1Char('?'));
            }
        }
    }
    // Steps over the closing brace, leaving at on what follows the group, which must be \cell.
    ++at;
    return text;
}

// The cells of each table row (between \trowd and \row); bold cells marked by a leading "b:".
std::vector<QStringList> readRtfTable(const QString& rtf) {
    std::vector<QStringList> rows;
    for (qsizetype start = rtf.indexOf(QStringLiteral("\\trowd")); start >= 0;
         start = rtf.indexOf(QStringLiteral("\\trowd"), start + 1)) {
        // \row followed by a newline bounds the row, so the \intbl markers of the next row are not
        // read into this one.
        const qsizetype end = rtf.indexOf(QStringLiteral("\\row\n"), start);
        QStringList cells;
        for (qsizetype at = rtf.indexOf(QStringLiteral("\\intbl"), start); at >= 0 && at < end;
             at = rtf.indexOf(QStringLiteral("\\intbl"), at)) {
            at = rtf.indexOf(QLatin1Char('{'), at);
            bool bold = false;
            const QString text = rtfGroupText(rtf, at, bold);
            EXPECT_EQ(rtf.mid(at, 5), QStringLiteral("\\cell"));
            cells.append((bold ? QStringLiteral("b:") : QString()) + text);
        }
        rows.push_back(cells);
    }
    return rows;
}

class ReportExportTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir_;
    // Each test writes into its own temporary directory, which is removed when the fixture is
    // destroyed.
    const ReportTable table_ = awkwardTable();
};

TEST_F(ReportExportTest, CsvReadsBackCellForCell) {
    writeCsvReport(table_, path("report.csv"));
    const QByteArray bytes = readAll(path("report.csv"));
    // A header containing a comma and quotes is quoted, with inner quotes doubled, and lines end
    // in CRLF.
    EXPECT_TRUE(bytes.startsWith("\"Name, \"\"quoted\"\"\",Value,Notes <&>\r\n"));
    EXPECT_EQ(readCsv(QString::fromUtf8(bytes)), allRows(table_));
}

TEST_F(ReportExportTest, HtmlIsOneFullWidthTableWithEscapedCells) {
    writeHtmlReport(table_, path("report.html"));
    const QString html = QString::fromUtf8(readAll(path("report.html")));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    // Exactly one table element, and it carries the full-width attribute.
    EXPECT_EQ(html.count(QStringLiteral("<table")), 1);
    EXPECT_TRUE(html.contains(QStringLiteral("<table width=\"100%\">")));

    std::vector<QStringList> expected = allRows(table_);
    // Header cells must be th and all others td.
    for (QString& title : expected.front()) title.prepend(QStringLiteral("th:"));
    EXPECT_EQ(readHtmlTable(html), expected);
}

TEST_F(ReportExportTest, TextHasOneCrLfLinePerRowWithColumnsLinedUp) {
    writeTextReport(table_, path("report.txt"));
    const QString text = QString::fromUtf8(readAll(path("report.txt")));
    ASSERT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
    // Six lines, one header and five rows, show that no line break inside a cell became a line of
    // its own.
    ASSERT_EQ(lines.size(), 6);
    // The first column is as wide as its header (14), the second as "Value" and "-3.00".
    const qsizetype starts[] = {0, 15, 21};
    std::vector<QStringList> rows = allRows(table_);
    // Each kind of break inside a cell becomes a single space in the text format.
    for (QStringList& cells : rows) cells.replaceInStrings(QRegularExpression(QStringLiteral("\r\n|\r|\n")), QStringLiteral(" "));
    for (qsizetype line = 0; line < lines.size(); ++line) {
        SCOPED_TRACE(lines.at(line).toStdString());
        EXPECT_FALSE(lines.at(line).contains(QLatin1Char('\n')) || lines.at(line).contains(QLatin1Char('\r')));
        const QStringList& cells = rows.at(static_cast<std::size_t>(line));
        EXPECT_EQ(lines.at(line).mid(starts[0], starts[1] - starts[0]), cells.at(0).leftJustified(14) + QLatin1Char(' '));
        EXPECT_EQ(lines.at(line).mid(starts[1], starts[2] - starts[1]), cells.at(1).leftJustified(5) + QLatin1Char(' '));
        // The last column is not padded, so lines carry no trailing spaces.
        EXPECT_EQ(lines.at(line).mid(starts[2]), cells.at(2));
    }
}

TEST_F(ReportExportTest, WordFileIsAnAsciiRtfTableWithABoldHeaderRow) {
    writeWordReport(table_, path("report.doc"));
    const QByteArray bytes = readAll(path("report.doc"));
    EXPECT_TRUE(bytes.startsWith("{\\rtf1\\ansi"));
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    const QString rtf = QString::fromLatin1(bytes);
    // ü is written as its code unit in decimal followed by the ? fallback.
    EXPECT_TRUE(rtf.contains(QStringLiteral("Z\\u252?rich")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("back\\\\slash \\{braces\\}")));

    std::vector<QStringList> expected = allRows(table_);
    for (QString& title : expected.front()) title.prepend(QStringLiteral("b:"));
    // CRLF and lone CR are both expected back as \n, since each break is written as one \line.
    for (QStringList& cells : expected) cells.replaceInStrings(QRegularExpression(QStringLiteral("\r\n|\r")), QStringLiteral("\n"));
    EXPECT_EQ(readRtfTable(rtf), expected);
}

TEST_F(ReportExportTest, EachSaveDialogWritesItsOwnFormat) {
    // The order of reportExportFormats is fixed: HTML, text, CSV, Word; the text sample shows the
    // 14-wide first column and Value each followed by one space.
    const std::pair<const char*, const char*> expected[] = {
        {"Save To HTML File", "<!DOCTYPE html>"},
        {"Save To Text File", "Name, \"quoted\" Value Notes <&>\r\n"},
        {"Save To CSV File", "\"Name, \"\"quoted\"\"\",Value"},
        {"Save To MS Word File", "{\\rtf1"},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const ReportExportFormat& format = reportExportFormats().at(i);
        EXPECT_EQ(format.dialogTitle, QString::fromLatin1(expected[i].first));
        // Each format supplies its own default file name, created in the temporary directory.
        const QString file = dir_.filePath(format.defaultName);
        format.write(table_, file);
        EXPECT_TRUE(readAll(file).startsWith(expected[i].second)) << format.dialogTitle.toStdString();
    }
}

TEST_F(ReportExportTest, AFileThatCannotBeCreatedFailsNamingIt) {
    const QString missing = QDir(dir_.path()).filePath(QStringLiteral("no such folder/report"));
    // A path inside a folder that does not exist cannot be created; each writer must throw
    // UserError whose text starts with Cannot create followed by the path.
    for (const auto write : {writeHtmlReport, writeTextReport, writeCsvReport, writeWordReport}) {
        try {
            write(table_, missing);
            ADD_FAILURE() << "no error";
        } catch (const UserError& error) {
            EXPECT_TRUE(error.text().startsWith(QStringLiteral("Cannot create ") + missing)) << error.what();
        }
    }
}

}  // namespace
}  // namespace orx::reports
