#pragma once

#include "reports/grid/report_table.h"

#include <QString>

#include <array>

namespace orx::reports {

// What the report page's save dialog needs for one export: its title, the name it proposes, the
// suffix it adds, its filters (";;" between them) and the writer of the chosen file.
struct ReportExportFormat {
    QString dialogTitle;
    QString defaultName;
    QString defaultSuffix;
    QString filters;
    QString key;  // as scripts name the format: "html", "text", "csv", "doc"
    void (*write)(const ReportTable& table, const QString& path);
    QByteArray (*render)(const ReportTable& table);
};

// "HTML", "Text", "CSV" and "MS Word File", in the order of the page's export menu.
const std::array<ReportExportFormat, 4>& reportExportFormats();

}  // namespace orx::reports
