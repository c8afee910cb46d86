#pragma once

#include "charts/render/chart_document.h"
#include "reports/grid/report_table.h"

#include <QSize>
#include <QString>

namespace orx::charts {

// "Save To HTML": the report grid's HTML export at `path`, the chart as a JPEG beside it named like
// the page with ".jpg" appended, and the page's closing lines showing that picture. Returns the
// text to show: "Report data and chart have been successfully saved to <path>". Throws UserError
// when a file cannot be written; the page then keeps whatever was written before the failure.
QString saveChartHtmlPage(const reports::ReportTable& table, const ChartDocument& document, const QSize& size,
                          const QString& path);

// The lines appended to the page, each ended by a line break.
QByteArray chartHtmlLines(const QString& pictureName, const QSize& size);

}  // namespace orx::charts
