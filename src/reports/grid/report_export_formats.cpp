/*
 * Lists the report page's four exports as data. Each entry pairs the save dialog's texts and the
 * scripting key with a writer that puts the export in a file and a renderer that returns its
 * bytes. The menu and scripts can then pick a format by position or key and call either function.
 */
#include "reports/grid/report_export_formats.h"

#include "reports/grid/report_export.h"

namespace orx::reports {

const std::array<ReportExportFormat, 4>& reportExportFormats() {
    // A function-local static is built once, on the first call, and lives to program exit. Callers
    // can therefore keep references to entries.
    static const std::array<ReportExportFormat, 4> formats{{
        {QStringLiteral("Save To HTML File"), QStringLiteral("report"), QStringLiteral("html"),
         QStringLiteral("HTML Files (*.html);;Web Archive (*.mht);;All Files (*.*)"), QStringLiteral("html"), writeHtmlReport, htmlReport},
        {QStringLiteral("Save To Text File"), QStringLiteral("report.txt"), QStringLiteral("txt"),
         QStringLiteral("Text Files (*.txt)"), QStringLiteral("text"), writeTextReport, textReport},
        {QStringLiteral("Save To CSV File"), QStringLiteral("report.csv"), QStringLiteral("csv"),
         QStringLiteral("CSV Files (*.csv)"), QStringLiteral("csv"), writeCsvReport, csvReport},
        {QStringLiteral("Save To MS Word File"), QStringLiteral("report.doc"), QStringLiteral("doc"),
         QStringLiteral("MS Word Files (*.doc)"), QStringLiteral("doc"), writeWordReport, wordReport},
    }};
    return formats;
}

}  // namespace orx::reports
