#pragma once

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

namespace orx::charts {

// The kinds of series a chart item can be drawn as; the numbers are the stored series types.
enum class SeriesType { Line = 0, Area = 1, Bar = 2, Pie = 3 };

// One point of a series. A point without a value is a gap: the line breaks there instead of
// dropping to zero (a pair across an instance restart, a missing or negative value, an empty
// bucket, the separator between two trend ranges).
struct ChartPoint {
    QString label;
    std::optional<double> value;
    // A colour of its own (each range of a full-series trend); none: the series' colour.
    std::optional<QColor> color;

    bool operator==(const ChartPoint&) const = default;
};

// A series as the chart draws it, independent of any chart component, so that a worker thread can
// fill it and the renderer can draw it in a window or a picture.
struct ChartSeries {
    QString name;   // unique on its chart ("SerChart17")
    QString title;  // what the legend and the series list show
    SeriesType type = SeriesType::Line;
    QColor color;
    bool marksVisible = false;
    bool visible = true;
    std::vector<ChartPoint> points;

    bool operator==(const ChartSeries&) const = default;
};

}  // namespace orx::charts
