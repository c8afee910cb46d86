#pragma once

#include "reports/grid/report_table.h"

#include <QByteArray>
#include <QString>

namespace orx::reports {

// The grid's export files. Each xReport gives the file's content, the table with its header row
// first; each writeXReport replaces the file with it only when the whole content is written, and a
// file that cannot be written throws UserError naming it.

// One HTML table (header cells as <th>) of the full page width; blanks and line breaks of the
// cells are kept, as in the grid.
QByteArray htmlReport(const ReportTable& table);
void writeHtmlReport(const ReportTable& table, const QString& path);

// One line per row, ended by CR LF; each column but the last is padded with blanks to its widest
// cell and followed by one blank. A cell's own line breaks become blanks to keep one line per row.
QByteArray textReport(const ReportTable& table);
void writeTextReport(const ReportTable& table, const QString& path);

// RFC 4180: commas between cells, CR LF after each line; a cell holding a comma, a double quote,
// a carriage return or a line feed is quoted with its double quotes doubled.
QByteArray csvReport(const ReportTable& table);
void writeCsvReport(const ReportTable& table, const QString& path);

// The "MS Word File": an RTF document holding one table of the cells, header row bold and
// repeated on each page. Word processors open RTF whatever the file's extension, so no word
// processor is needed to write it.
QByteArray wordReport(const ReportTable& table);
void writeWordReport(const ReportTable& table, const QString& path);

}  // namespace orx::reports
