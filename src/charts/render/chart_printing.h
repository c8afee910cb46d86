#pragma once

#include "charts/render/chart_document.h"

#include <QPageLayout>

#include <vector>

class QPagedPaintDevice;

namespace orx::charts {

// Print margins of a chart page in percent of the page: left, top, right, bottom.
inline constexpr double kPrintMargins[4] = {4, 6, 3, 5};

// Lays out the charts on one page of the device, in the given orientation, inside the print
// margins: one column in portrait, one row in landscape, each chart drawn as it looks on screen
// at `screenSize` and scaled to its share of the page. Main thread only. Returns false when the
// device cannot be painted on (a printer that failed to start).
bool printCharts(const std::vector<ChartDocument>& charts, QPagedPaintDevice& device, QPageLayout::Orientation orientation,
                 const QSizeF& screenSize);

}  // namespace orx::charts
