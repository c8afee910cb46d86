#pragma once

#include <string>
#include <vector>

namespace orx::engine::workload::awr_reports {

enum class Align { Left, Right };

struct ReportColumn {
    std::string heading;
    int width = 10;  // characters in the text layout
    Align align = Align::Right;
};

struct ReportRow {
    std::vector<std::string> cells;
    std::string detail;  // a long value (SQL text, a file name) under the row in text, a last column in HTML
};

// One section of a report: a titled table. A table without columns holds lines of text only.
struct ReportTable {
    std::string title;
    std::vector<std::string> notes;  // "-> ordered by ..." lines under the title
    std::vector<ReportColumn> columns;
    std::string detailHeading;       // heading of the rows' detail, when they have one
    std::vector<ReportRow> rows;
    std::vector<std::string> lines;  // free text after the table
};

struct Report {
    std::string title;  // "WORKLOAD REPOSITORY report for", ...
    std::vector<ReportTable> tables;
};

// Text lines of at most 80 characters, as the *_text functions return them.
inline constexpr std::size_t textLineWidth = 80;
std::vector<std::string> textLines(const Report& report);
// A well-formed HTML page, every value escaped, in lines of at most 1500 characters.
inline constexpr std::size_t htmlLineWidth = 1500;
std::vector<std::string> htmlLines(const Report& report);

// Figures as the reports print them: thousands grouped, `decimals` after the point; an empty
// text for a figure that cannot be computed (NaN).
std::string figure(double value, int decimals = 0);
// part of whole in percent with two decimals; empty when whole is 0.
std::string percentOf(double part, double whole);

}  // namespace orx::engine::workload::awr_reports
