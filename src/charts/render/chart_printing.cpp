/*
 * Places several charts on one printed page. printCells splits the area inside percentage margins
 * into equal strips, and printCharts draws each chart into its strip. Each chart is laid out at a
 * size with its strip's shape, scaled uniformly from the screen size.
 */
#include "charts/render/chart_printing.h"

#include "charts/render/chart_painter.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace orx::charts {
namespace {

// Percent of the page: left, top, right, bottom.
constexpr double kMargins[4] = {4, 6, 3, 5};

}  // namespace

// Margins are taken from each page side separately. Example: page 1000×2000, portrait, two charts:
// area 40,120 sized 930×1780, cells 890 high. A count of zero gives an empty vector.
std::vector<QRectF> printCells(const QSizeF& page, std::size_t count, QPageLayout::Orientation orientation) {
    const double left = page.width() * kMargins[0] / 100;
    const double top = page.height() * kMargins[1] / 100;
    const QRectF area(left, top, page.width() - left - page.width() * kMargins[2] / 100,
                      page.height() - top - page.height() * kMargins[3] / 100);
    std::vector<QRectF> cells;
    const auto n = static_cast<double>(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto share = static_cast<double>(i);
        if (orientation == QPageLayout::Portrait)
            cells.emplace_back(area.left(), area.top() + area.height() * share / n, area.width(), area.height() / n);
        else
            cells.emplace_back(area.left() + area.width() * share / n, area.top(), area.width() / n, area.height());
    }
    return cells;
}

bool printCharts(const std::vector<ChartDocument>& charts, QPagedPaintDevice& device, QPageLayout::Orientation orientation,
                 const QSizeF& screenSize) {
    // Set before painting starts, so the width and height read below already reflect it.
    device.setPageOrientation(orientation);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const std::vector<QRectF> cells = printCells(QSizeF(device.width(), device.height()), charts.size(), orientation);
    for (std::size_t i = 0; i < charts.size(); ++i) {
        const QRectF& target = cells[i];
        // The chart keeps its screen proportions of text to lines, but fills its share of the page.
        const double scale = std::min(target.width() / screenSize.width(), target.height() / screenSize.height());
        const QSizeF layout(target.width() / scale, target.height() / scale);
        paintChart(charts[i], painter, target, layout);
    }
    // The result is whether the painter could finish the page.
    return painter.end();
}

}  // namespace orx::charts
