#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace orx::reports::spreport {

// Figures as the report prints them: grouped thousands, a fixed number of decimals, "." always.
QString grouped(double value, int decimals = 0);
// A ratio in percent of `part` over `whole` with two decimals; blank when the whole is zero.
QString percent(double part, double whole);

// One column of a fixed-width table: its width and whether the text is pushed to the left.
struct TextColumn {
    int width;
    bool left = false;
};

// A table line: each cell fitted to its column, columns apart by one blank, trailing blanks cut.
QString tableLine(const std::vector<TextColumn>& columns, const QStringList& cells);
// The dashes under a table's headings, one run per column.
QString dashLine(const std::vector<TextColumn>& columns);

// A section heading with its underline of "~".
QStringList heading(const QString& title);

// `text` broken into lines of at most `width` characters, at blanks where it can.
QStringList wrapped(const QString& text, int width);

}  // namespace orx::reports::spreport
