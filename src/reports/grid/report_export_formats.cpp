#include "reports/grid/report_export_formats.h"

#include "reports/grid/report_export.h"

namespace orx::reports {

const std::array<ReportExportFormat, 4>& reportExportFormats() {
    static const std::array<ReportExportFormat, 4> formats{{
        {QStringLiteral("Save To HTML File"), QStringLiteral("report"), QStringLiteral("html"),
         QStringLiteral("HTML Files (*.html);;Web Archive (*.mht);;All Files (*.*)"), writeHtmlReport},
        {QStringLiteral("Save To Text File"), QStringLiteral("report.txt"), QStringLiteral("txt"),
         QStringLiteral("Text Files (*.txt)"), writeTextReport},
        {QStringLiteral("Save To CSV File"), QStringLiteral("report.csv"), QStringLiteral("csv"),
         QStringLiteral("CSV Files (*.csv)"), writeCsvReport},
        {QStringLiteral("Save To MS Word File"), QStringLiteral("report.doc"), QStringLiteral("doc"),
         QStringLiteral("MS Word Files (*.doc)"), writeWordReport},
    }};
    return formats;
}

}  // namespace orx::reports
