#pragma once

#include "charts/render/chart_document.h"

#include <QPageLayout>
#include <QRectF>

#include <vector>

class QPagedPaintDevice;

namespace orx::charts {

// Where each of `count` charts goes on a page of `page` device units: inside the print margins of
// 4, 6, 3 and 5 percent (left, top, right, bottom), one column in portrait, one row in landscape.
std::vector<QRectF> printCells(const QSizeF& page, std::size_t count, QPageLayout::Orientation orientation);

// Lays out the charts on one page of the device in the given orientation (printCells), each chart
// drawn as it looks on screen at `screenSize` and scaled to its cell. Main thread only. Returns false when the
// device cannot be painted on (a printer that failed to start).
bool printCharts(const std::vector<ChartDocument>& charts, QPagedPaintDevice& device, QPageLayout::Orientation orientation,
                 const QSizeF& screenSize);

}  // namespace orx::charts
