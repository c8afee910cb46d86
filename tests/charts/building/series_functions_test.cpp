/*
 * Checks the pure series functions: the period, moving average, least-squares trend, exponential
 * smoothing and the titled function series built from a source. series() makes points labelled by
 * their index, where a missing value is a gap. valuesOf() rounds results to six decimals so that
 * expected values compare exactly.
 */
#include "charts/building/series_functions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orx::charts {
namespace {

std::vector<ChartPoint> series(const std::vector<std::optional<double>>& values) {
    std::vector<ChartPoint> points;
    for (std::size_t i = 0; i < values.size(); ++i) points.push_back({QString::number(i), values[i], {}});
    return points;
}

std::vector<std::optional<double>> valuesOf(const std::vector<ChartPoint>& points) {
    std::vector<std::optional<double>> values;
    // Rounding to 1e-6 lets 28 / 5 compare equal to 5.6 despite floating-point error.
    for (const ChartPoint& point : points) values.push_back(point.value ? std::optional(std::round(*point.value * 1e6) / 1e6) : std::nullopt);
    return values;
}

constexpr std::nullopt_t gap = std::nullopt;

TEST(SeriesFunctions, PeriodIsFiveOrTheNumberOfValues) {
    EXPECT_EQ(functionPeriod(series({})), 0);
    // Three non-gap values give period 3; seven values are capped at 5, and no values give 0.
    EXPECT_EQ(functionPeriod(series({1, gap, 2, 3})), 3);
    EXPECT_EQ(functionPeriod(series({1, 2, 3, 4, 5, 6, 7})), 5);
}

TEST(SeriesFunctions, MovingAverageOverThePeriodSkippingGaps) {
    // Index 4 averages 1..5 to 3, index 5 averages 2..6 to 4, index 6 averages 3, 4, 5, 6, 10 to
    // 5.6; earlier points lack five values and are gaps.
    EXPECT_EQ(valuesOf(movingAverage(series({1, 2, 3, 4, 5, 6, 10}))),
              (std::vector<std::optional<double>>{gap, gap, gap, gap, 3, 4, 5.6}));
    // Period 3. The window counts values, not positions: index 3 averages 2, 4, 9 to 5, while
    // index 2 has only two values and stays a gap.
    EXPECT_EQ(valuesOf(movingAverage(series({2, gap, 4, 9}))), (std::vector<std::optional<double>>{gap, gap, gap, 5}));
    EXPECT_TRUE(movingAverage(series({})).empty());
}

TEST(SeriesFunctions, TrendIsTheLeastSquaresLine) {
    EXPECT_EQ(valuesOf(linearTrend(series({1, 3, 5, 7}))), (std::vector<std::optional<double>>{1, 3, 5, 7}));
    // Points (0,1) (1,2) (3,2): n 3, Sx 4, Sy 5, Sxx 10, Sxy 8.
    const double slope = (3 * 8 - 4 * 5) / double(3 * 10 - 16);  // (n Sxy - Sx Sy) / (n Sxx - Sx^2)
    // Here the slope is 4 / 14 and the intercept (5 − 8/7) / 3 = 9/7.
    const double intercept = (5 - slope * 4) / 3;
    const auto trend = linearTrend(series({1, 2, gap, 2}));
    ASSERT_EQ(trend.size(), 4u);
    // The gap at index 2 still gets a value on the line.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(*trend[i].value, intercept + slope * double(i), 1e-9);
    // A single value gives no line, so every point is a gap.
    EXPECT_EQ(valuesOf(linearTrend(series({4, gap}))), (std::vector<std::optional<double>>{gap, gap}));
}

TEST(SeriesFunctions, SmoothingIsExponentialWithTheWeightOfThePeriod) {
    // Three values: period 3, weight 2 / 4.
    EXPECT_EQ(valuesOf(smoothing(series({4, gap, 8, 2}))), (std::vector<std::optional<double>>{4, gap, 6, 4}));
}

TEST(SeriesFunctions, FunctionSeriesAreTitledAfterTheirSource) {
    ChartSeries source;
    source.title = QStringLiteral("PROD:1: user calls - Total");
    source.points = series({1, 2, 3});
    const std::pair<SeriesFunction, const char*> cases[] = {{SeriesFunction::MovingAverage, "Moving Average - "},
                                                            {SeriesFunction::Trend, "Trend - "},
                                                            {SeriesFunction::Smooth, "Smooth - "}};
    for (const auto& [function, prefix] : cases) {
        // The source's labels carry over, so the last point keeps label "2".
        const ChartSeries made = functionSeries(source, function, QStringLiteral("FuncSeries4"), Qt::red);
        EXPECT_EQ(made.title, QLatin1String(prefix) + source.title);
        EXPECT_EQ(made.name, QStringLiteral("FuncSeries4"));
        EXPECT_EQ(made.type, SeriesType::Line);
        EXPECT_EQ(made.points.size(), 3u);
        EXPECT_EQ(made.points.back().label, QStringLiteral("2"));
    }
}

}  // namespace
}  // namespace orx::charts
