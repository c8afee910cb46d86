#include "charts/render/chart_printing.h"

#include "charts/render/chart_painter.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace orx::charts {
namespace {

QRectF printArea(const QPagedPaintDevice& device) {
    const double width = device.width();
    const double height = device.height();
    const double left = width * kPrintMargins[0] / 100;
    const double top = height * kPrintMargins[1] / 100;
    return {left, top, width - left - width * kPrintMargins[2] / 100, height - top - height * kPrintMargins[3] / 100};
}

QRectF cell(const QRectF& area, std::size_t index, std::size_t count, QPageLayout::Orientation orientation) {
    const auto share = static_cast<double>(index);
    const auto n = static_cast<double>(count);
    if (orientation == QPageLayout::Portrait)
        return {area.left(), area.top() + area.height() * share / n, area.width(), area.height() / n};
    return {area.left() + area.width() * share / n, area.top(), area.width() / n, area.height()};
}

}  // namespace

bool printCharts(const std::vector<ChartDocument>& charts, QPagedPaintDevice& device, QPageLayout::Orientation orientation,
                 const QSizeF& screenSize) {
    device.setPageOrientation(orientation);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const QRectF area = printArea(device);
    for (std::size_t i = 0; i < charts.size(); ++i) {
        const QRectF target = cell(area, i, charts.size(), orientation);
        // The chart keeps its screen proportions of text to lines, but fills its share of the page.
        const double scale = std::min(target.width() / screenSize.width(), target.height() / screenSize.height());
        const QSizeF layout(target.width() / scale, target.height() / scale);
        paintChart(charts[i], painter, target, layout);
    }
    return painter.end();
}

}  // namespace orx::charts
