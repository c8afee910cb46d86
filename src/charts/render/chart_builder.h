#pragma once

#include "charts/render/chart_document.h"

#include <QChart>

#include <memory>

namespace orx::charts {

// A Qt Charts chart of the document. Main (GUI) thread only, as is everything that touches a
// QChart; a worker thread goes through MainThreadRenderer.
//
// Every chart series becomes one or more Qt series whose object name is the chart series' name:
// a line or area is cut into one Qt series per run of points between gaps and per colour, so that a
// gap really breaks it; only the first run has a legend entry.
std::unique_ptr<QChart> buildChart(const ChartDocument& document);

// The Qt series drawn for the chart series `name`.
QList<QAbstractSeries*> qtSeriesOf(const QChart& chart, const QString& name);

}  // namespace orx::charts
