/*
 * Lays out a Report, a list of titled tables, either as plain text lines no wider than
 * textLineWidth or as an HTML page, and formats numbers the way the reports print them. In text,
 * each table becomes its title underlined with tildes, wrapped notes, multi-line headings, a rule
 * of dashes, padded cells with any row detail wrapped beneath, then its free lines and a blank
 * line. In HTML the same parts become h3, list, table and paragraph elements, with every value
 * escaped through cellText. Both layouts print a fixed message instead of the header when a table
 * has columns but no rows, and both end with "End of Report".
 */
#include "engine/workload/awr_reports/report_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orx::engine::workload::awr_reports {
namespace {

// This message is printed in place of the table when a table has columns but no rows.
constexpr const char* noData = "No data exists for this section of the report.";

// The longest start of `text` of at most `bytes` bytes that does not cut a UTF-8 sequence.
std::string utf8Prefix(const std::string& text, std::size_t bytes) {
    // When cutting, steps back from the byte at the limit over continuation bytes (10xxxxxx) so
    // the cut lands on the start of a character. For example, limit 3 on "ab" followed by a
    // two-byte character at bytes 2 and 3 gives "ab".
    if (text.size() <= bytes) return text;
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::string padded(std::string text, const ReportColumn& column) {
    const auto width = static_cast<std::size_t>(column.width);
    // The text is cut to the column width first, so the fill size never goes below zero. The cut
    // counts bytes, so multibyte characters are padded by bytes, not by displayed characters.
    text = utf8Prefix(text, width);
    const std::string fill(width - text.size(), ' ');
    return column.align == Align::Right ? fill + text : text + fill;
}

std::string joinedCells(const std::vector<ReportColumn>& columns, const std::vector<std::string>& cells) {
    std::string line;
    // Cells beyond the columns are ignored, and missing ones print blank; columns are separated by
    // one space.
    for (std::size_t c = 0; c < columns.size(); ++c) line += (c ? " " : "") + padded(c < cells.size() ? cells[c] : "", columns[c]);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return utf8Prefix(line, textLineWidth);
}

// A long text cut into lines of the text width, each indented, breaking at blanks where it can.
void appendWrapped(std::vector<std::string>& out, const std::string& text, const std::string& indent) {
    // Tabs and line breaks become blanks so that every output line really is one line.
    const std::size_t width = textLineWidth - indent.size();
    std::string rest = text;
    for (char& ch : rest)
        if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
    while (!rest.empty()) {
        // Breaks at the last blank within the width. For example, width 80 on a 100-byte text with
        // a blank at 75 cuts at 75, and the next line starts after that blank.
        std::size_t cut = rest.size() <= width ? rest.size() : rest.rfind(' ', width);
        // With no blank to break at, or only a leading one, the word is cut at the width instead,
        // on a character boundary.
        if (cut == std::string::npos || cut == 0) cut = utf8Prefix(rest, width).size();
        // If the width is 0, or the first character is wider than the width, cut would stay 0 and
        // the loop would never advance; taking the whole rest ends it.
        if (cut == 0) cut = rest.size();
        out.push_back(indent + rest.substr(0, cut));
        rest = rest.substr(cut);
        while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    }
}

// A heading in lines that fit its column, words kept whole where they fit.
std::vector<std::string> headingLines(const std::string& heading, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    // Splits at single blanks and greedily joins words while line, blank and word still fit. A
    // word longer than the width gets a line of its own and is cut later by padded. For example,
    // "Elapsed Time (ms)" at width 14 gives "Elapsed Time" and "(ms)".
    std::size_t start = 0;
    while (start < heading.size()) {
        std::size_t end = heading.find(' ', start);
        if (end == std::string::npos) end = heading.size();
        const std::string word = heading.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.size() + 1 + word.size() <= width) {
            line += " " + word;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line = word;
    }
    // An empty heading still yields one empty line, so every column takes part in the heading
    // rows.
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

// The column headings, as many lines as the longest needs, each heading at the bottom.
void appendHeadings(std::vector<std::string>& out, const std::vector<ReportColumn>& columns) {
    std::vector<std::vector<std::string>> split;
    std::size_t height = 1;
    for (const ReportColumn& column : columns) {
        split.push_back(headingLines(column.heading, static_cast<std::size_t>(column.width)));
        height = std::max(height, split.back().size());
    }
    for (std::size_t row = 0; row < height; ++row) {
        std::vector<std::string> cells;
        for (const auto& lines : split) {
            // Shorter headings get blank lines above them, so every heading ends on the last
            // heading row.
            const std::size_t blank = height - lines.size();
            cells.push_back(row < blank ? std::string() : lines[row - blank]);
        }
        out.push_back(joinedCells(columns, cells));
    }
}

void appendTextTable(std::vector<std::string>& out, const ReportTable& table) {
    if (!table.title.empty()) {
        out.push_back(utf8Prefix(table.title, textLineWidth));
        // The underline is as long as the title, capped at the text width.
        out.push_back(std::string(std::min(table.title.size(), textLineWidth), '~'));
    }
    for (const std::string& note : table.notes) appendWrapped(out, "-> " + note, "");
    if (!table.columns.empty()) {
        if (table.rows.empty()) {
            out.emplace_back(noData);
        } else {
            std::vector<std::string> rules;
            // There is one rule of dashes per column, as wide as the column, and the rules are
            // joined like a row.
            for (const ReportColumn& column : table.columns) rules.emplace_back(static_cast<std::size_t>(column.width), '-');
            appendHeadings(out, table.columns);
            out.push_back(joinedCells(table.columns, rules));
            for (const ReportRow& row : table.rows) {
                out.push_back(joinedCells(table.columns, row.cells));
                // A row's detail is wrapped under it with a two-space indent.
                if (!row.detail.empty()) appendWrapped(out, row.detail, "  ");
            }
        }
    }
    for (const std::string& line : table.lines) appendWrapped(out, line, "");
    // A blank line separates each table from the next.
    out.emplace_back();
}

std::string escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default:
            // Control characters are not allowed in XML text.
            if (static_cast<unsigned char>(ch) < 0x20 && ch != '\n' && ch != '\t') out += ' ';
            else out += ch;
        }
    }
    return out;
}

// A cell's escaped text short enough that its line stays within the HTML line width.
std::string cellText(const std::string& text) {
    // The cut happens before escaping, so the escaped text can be longer than 1000 bytes.
    constexpr std::size_t longest = 1000;
    return escaped(utf8Prefix(text, longest));
}

// The style lines are built once, on first use, and shared by every page.
const std::vector<std::string>& htmlHead() {
    static const std::vector<std::string> head = {
        "<style type=\"text/css\">",
        "body.awr {font:bold 10pt Arial,Helvetica,Geneva,sans-serif;color:black; background:White;}",
        "h1.awr {font:bold 20pt Arial,Helvetica,Geneva,sans-serif;color:#336699;border-bottom:1px solid #cccc99;"
        "margin-top:0pt; margin-bottom:0pt;padding:0px 0px 0px 0px;}",
        "h3.awr {font:bold 16pt Arial,Helvetica,Geneva,sans-serif;color:#336699;margin-top:4pt; margin-bottom:0pt;}",
        "li.awr {font: 8pt Arial,Helvetica,Geneva,sans-serif; color:black; background:White;}",
        "th.awrbg {font:bold 8pt Arial,Helvetica,Geneva,sans-serif; color:White; background:#0066CC;padding-left:4px; "
        "padding-right:4px;padding-bottom:2px}",
        "td.awrnc {font:8pt Arial,Helvetica,Geneva,sans-serif;color:black;background:White;vertical-align:top;}",
        "td.awrc {font:8pt Arial,Helvetica,Geneva,sans-serif;color:black;background:#FFFFCC; vertical-align:top;}",
        "</style>",
    };
    return head;
}

void appendHtmlTable(std::vector<std::string>& out, const ReportTable& table) {
    if (!table.title.empty()) out.push_back("<h3 class=\"awr\">" + cellText(table.title) + "</h3>");
    if (!table.notes.empty()) {
        out.emplace_back("<ul>");
        for (const std::string& note : table.notes) out.push_back("<li class=\"awr\">" + cellText(note) + "</li>");
        out.emplace_back("</ul>");
    }
    if (!table.columns.empty()) {
        if (table.rows.empty()) {
            out.push_back(std::string("<p>") + noData + "</p>");
        } else {
            // The escaped title is repeated as the table's summary attribute.
            out.push_back("<table border=\"0\" width=\"600\" summary=\"" + cellText(table.title) + "\">");
            std::string headings = "<tr>";
            for (const ReportColumn& column : table.columns) headings += "<th class=\"awrbg\" scope=\"col\">" + cellText(column.heading) + "</th>";
            // A detail heading adds one last column; rows then print their detail in that column
            // instead of under the row as in text.
            if (!table.detailHeading.empty()) headings += "<th class=\"awrbg\" scope=\"col\">" + cellText(table.detailHeading) + "</th>";
            out.push_back(headings + "</tr>");
            // Row classes alternate, starting with the shaded awrc.
            bool shaded = true;
            for (const ReportRow& row : table.rows) {
                const std::string cls = shaded ? "awrc" : "awrnc";
                shaded = !shaded;
                std::string line = "<tr>";
                for (std::size_t c = 0; c < table.columns.size(); ++c) {
                    const std::string align = table.columns[c].align == Align::Right ? " align=\"right\"" : "";
                    // Cells missing from a row print as empty cells, so every row has one cell per
                    // column.
                    line += "<td class=\"" + cls + "\"" + align + ">" + cellText(c < row.cells.size() ? row.cells[c] : "") + "</td>";
                }
                if (!table.detailHeading.empty()) line += "<td class=\"" + cls + "\">" + cellText(row.detail) + "</td>";
                out.push_back(line + "</tr>");
            }
            out.emplace_back("</table>");
        }
    }
    for (const std::string& line : table.lines) out.push_back("<p>" + cellText(line) + "</p>");
    out.emplace_back("<br />");
}

}  // namespace

std::vector<std::string> textLines(const Report& report) {
    std::vector<std::string> out;
    out.push_back(utf8Prefix(report.title, textLineWidth));
    out.emplace_back();
    for (const ReportTable& table : report.tables) appendTextTable(out, table);
    out.emplace_back("End of Report");
    return out;
}

std::vector<std::string> htmlLines(const Report& report) {
    // The title is escaped twice, once for the head's title and once for the h1.
    std::vector<std::string> out = {"<html><head><title>" + cellText(report.title) + "</title>"};
    for (const std::string& line : htmlHead()) out.push_back(line);
    out.emplace_back("</head><body class=\"awr\">");
    out.push_back("<h1 class=\"awr\">" + cellText(report.title) + "</h1>");
    for (const ReportTable& table : report.tables) appendHtmlTable(out, table);
    out.emplace_back("<p>End of Report</p>");
    out.emplace_back("</body></html>");
    return out;
}

std::string figure(double value, int decimals) {
    // NaN and infinity print as empty text.
    if (std::isnan(value) || std::isinf(value)) return {};
    char digits[64];
    // Formats the magnitude and adds the sign afterwards, so commas are only ever inserted between
    // digits.
    std::snprintf(digits, sizeof digits, "%.*f", decimals, std::fabs(value));
    std::string text = digits;
    const std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point);
    // Inserts a comma every three digits, counting back from the point. For example, 1234567.891
    // with 2 decimals gives "1234567.89", then "1234,567.89", then "1,234,567.89".
    for (auto at = static_cast<long>(whole.size()) - 3; at > 0; at -= 3) whole.insert(static_cast<std::size_t>(at), ",");
    // A negative value that rounds to all zeros, such as -0.004 with 2 decimals, prints as "0.00"
    // without a minus.
    const bool negative = value < 0 && text.find_first_not_of("0.") != std::string::npos;
    return (negative ? "-" : "") + whole + fraction;
}

// For example, part 25 of whole 200 gives "12.50".
std::string percentOf(double part, double whole) { return whole == 0 ? std::string() : figure(100 * part / whole, 2); }

}  // namespace orx::engine::workload::awr_reports
