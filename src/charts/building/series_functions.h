#pragma once

#include "charts/model/chart_series.h"

#include <vector>

namespace orx::charts {

enum class SeriesFunction { MovingAverage, Trend, Smooth };

// Points over `period` valued points of the source: n when it has fewer than 5, else 5.
int functionPeriod(const std::vector<ChartPoint>& source);

// Each function gives one point per source point, with the source's label. Gaps of the source are
// left out of every computation and stay gaps, except on the trend line, which is straight over
// every position.
//
// Moving average: the mean of the last `period` valued points; a gap until `period` values were seen.
std::vector<ChartPoint> movingAverage(const std::vector<ChartPoint>& source);
// Least-squares line over (position, value); all gaps with fewer than two values.
std::vector<ChartPoint> linearTrend(const std::vector<ChartPoint>& source);
// Exponential smoothing with factor 1, that is one output point per source point:
// s(1) = y(1), s(k) = a y(k) + (1 - a) s(k-1) with a = 2 / (period + 1), the weight that gives the
// same mean age of the data as a moving average over `period` points.
std::vector<ChartPoint> smoothing(const std::vector<ChartPoint>& source);

// A function series of a source series: a line named `name` ("FuncSeries7"), titled
// "Moving Average - ", "Trend - " or "Smooth - " followed by the source's title.
ChartSeries functionSeries(const ChartSeries& source, SeriesFunction function, const QString& name, const QColor& color);

}  // namespace orx::charts
