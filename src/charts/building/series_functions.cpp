/*
 * Derives a moving-average, a least-squares trend or an exponentially smoothed series from a
 * source series' points. Each derived series keeps the source labels through labelsOnly and fills
 * only the values. functionSeries picks one of the three by SeriesFunction and wraps the result as
 * a line series with a prefixed title. The moving average and the smoothing share functionPeriod,
 * which is capped at 5 valued points.
 */
#include "charts/building/series_functions.h"

#include <algorithm>
#include <deque>

namespace orx::charts {
namespace {

int valuedCount(const std::vector<ChartPoint>& points) {
    return static_cast<int>(std::count_if(points.begin(), points.end(), [](const ChartPoint& p) { return p.value.has_value(); }));
}

std::vector<ChartPoint> labelsOnly(const std::vector<ChartPoint>& source) {
    std::vector<ChartPoint> points;
    points.reserve(source.size());
    for (const ChartPoint& point : source) points.push_back({point.label, std::nullopt, {}});
    return points;
}

}  // namespace

// This is zero for a series without values, and then the moving average and the smoothing leave
// every point a gap.
int functionPeriod(const std::vector<ChartPoint>& source) { return std::min(valuedCount(source), 5); }

std::vector<ChartPoint> movingAverage(const std::vector<ChartPoint>& source) {
    const auto period = static_cast<std::size_t>(functionPeriod(source));
    std::vector<ChartPoint> points = labelsOnly(source);
    std::deque<double> window;
    double sum = 0;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (!source[i].value) continue;
        window.push_back(*source[i].value);
        sum += window.back();
        // The window holds the last period valued points; the oldest leaves the running sum as a
        // new one enters. With values 2, 4, 6 and period 3, the first two points are gaps and the
        // third is 4.
        if (window.size() > period) {
            sum -= window.front();
            window.pop_front();
        }
        if (window.size() == period) points[i].value = sum / static_cast<double>(period);
    }
    return points;
}

std::vector<ChartPoint> linearTrend(const std::vector<ChartPoint>& source) {
    std::vector<ChartPoint> points = labelsOnly(source);
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (!source[i].value) continue;
        // x is the source position with gaps counted, so a gap keeps the spacing between the
        // values around it.
        const auto x = static_cast<double>(i);
        const double y = *source[i].value;
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double denominator = n * sxx - sx * sx;
    // Fewer than two values, or a zero denominator, leave every point a gap. Values 2, 4, 6 at
    // positions 0, 1, 2 give slope 2 and intercept 2.
    if (n < 2 || denominator == 0) return points;
    const double slope = (n * sxy - sx * sy) / denominator;
    const double intercept = (sy - slope * sx) / n;
    // Every position gets a value here, including the source's gaps.
    for (std::size_t i = 0; i < points.size(); ++i) points[i].value = intercept + slope * static_cast<double>(i);
    return points;
}

std::vector<ChartPoint> smoothing(const std::vector<ChartPoint>& source) {
    const int period = functionPeriod(source);
    std::vector<ChartPoint> points = labelsOnly(source);
    // With period 3 the weight is 0.5, so values 2, 4, 6 smooth to 2, 3, 4.5.
    const double weight = 2.0 / (period + 1);
    std::optional<double> smoothed;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (!source[i].value) continue;
        // The first value starts the smoothing unchanged. A gap neither updates the smoothed value
        // nor resets it.
        smoothed = smoothed ? weight * *source[i].value + (1 - weight) * *smoothed : *source[i].value;
        points[i].value = smoothed;
    }
    return points;
}

ChartSeries functionSeries(const ChartSeries& source, SeriesFunction function, const QString& name, const QColor& color) {
    ChartSeries series;
    series.name = name;
    series.type = SeriesType::Line;
    series.color = color;
    switch (function) {
    case SeriesFunction::MovingAverage:
        series.title = QStringLiteral("Moving Average - ") + source.title;
        series.points = movingAverage(source.points);
        break;
    case SeriesFunction::Trend:
        series.title = QStringLiteral("Trend - ") + source.title;
        series.points = linearTrend(source.points);
        break;
    case SeriesFunction::Smooth:
        series.title = QStringLiteral("Smooth - ") + source.title;
        series.points = smoothing(source.points);
        break;
    }
    return series;
}

}  // namespace orx::charts
