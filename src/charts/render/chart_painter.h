#pragma once

#include "charts/render/chart_document.h"

#include <QImage>
#include <QRectF>
#include <QSize>

class QPainter;
class QPaintDevice;

namespace orx::charts {

// Drawing a document without a window. Main (GUI) thread only, with a QApplication; a worker thread
// goes through MainThreadRenderer.

// The chart laid out at `layoutSize` (the size it would have on screen, which fixes font and line
// proportions) and drawn scaled into `target`.
void paintChart(const ChartDocument& document, QPainter& painter, const QRectF& target, const QSizeF& layoutSize);

// The chart filling a device of `size` device pixels.
void renderChart(const ChartDocument& document, QPaintDevice& device, const QSize& size);

// The chart as an opaque picture of `size`.
QImage renderImage(const ChartDocument& document, const QSize& size);

}  // namespace orx::charts
