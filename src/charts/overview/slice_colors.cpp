/*
 * Keeps one colour per slice label across calls: colorOf gives each new label the palette colour
 * at the count of labels stored so far, and paint applies it to every point.
 */
#include "charts/overview/slice_colors.h"

#include "charts/model/series_palette.h"

namespace orx::charts {

QColor SliceColors::colorOf(const QString& label) {
    const auto found = byLabel_.constFind(label);
    if (found != byLabel_.constEnd()) return *found;
    const QColor color = seriesPaletteColor(static_cast<int>(byLabel_.size()));
    byLabel_.insert(label, color);
    return color;
}

void SliceColors::paint(ChartSeries& pie) {
    for (ChartPoint& point : pie.points) point.color = colorOf(point.label);
}

}  // namespace orx::charts
