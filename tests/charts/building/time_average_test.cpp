/*
 * Checks averaging by hour of day, day of week and month of year. Each snapshot pair's value goes
 * into the bucket of its end snapshot's time, and negative and missing values are left out. An
 * empty bucket becomes a gap. A unit test traces averagePoints over made-up pairs. A history test
 * builds two average items on one chart with SeriesBuilder::buildAverages and compares them with
 * sysstat deltas grouped by hour.
 */
#include "charts/building/series_builder.h"
#include "charts/building/time_average.h"

#include "charted_history.h"

#include <gtest/gtest.h>

namespace orx::charts {
namespace {

// Only the end time places a pair in a bucket; the start is put an hour earlier and both ids are
// fixed.
SnapshotPair endingAt(const char* time) {
    const QDateTime end = QDateTime::fromString(QLatin1String(time), Qt::ISODate);
    return {{1, end.addSecs(-3600), {}}, {2, end, {}}};
}

TEST(TimeAverage, FoldsPairsIntoTheBucketOfTheirEndSnapshot) {
    const std::vector<SnapshotPair> pairs{endingAt("2026-03-02T01:00:00"), endingAt("2026-03-03T01:30:00"),
                                          endingAt("2026-03-02T03:00:00"), endingAt("2026-03-08T03:00:00"),
                                          endingAt("2026-05-09T23:00:00")};
    // One value per pair, in the same order.
    const std::vector<std::optional<double>> values{10, 20, -5, std::nullopt, 4};

    // Hour 1 gets 10 and 20, from 01:00 and 01:30, so it averages 15. Hour 3 gets only −5 and an
    // empty value, so it is a gap.
    const auto hours = averagePoints(AverageKind::Hour, pairs, values);
    ASSERT_EQ(hours.size(), 24u);
    EXPECT_EQ(hours[0].label, QStringLiteral("0:00"));
    EXPECT_EQ(hours[23].label, QStringLiteral("23:00"));
    EXPECT_EQ(hours[1], (ChartPoint{"1:00", 15, {}}));
    EXPECT_FALSE(hours[3].value.has_value()) << "negative and empty values are not counted";
    EXPECT_EQ(hours[23].value, 4);
    EXPECT_FALSE(hours[0].value.has_value()) << "an empty bucket is a gap";

    const auto days = averagePoints(AverageKind::Week, pairs, values);
    QStringList labels;
    for (const ChartPoint& point : days) labels << point.label;
    EXPECT_EQ(labels, QStringList({"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
    // Monday gets 10 from March 2, since the −5 of the same day is excluded. Tuesday gets 20 from
    // March 3, and Saturday gets 4 from May 9.
    EXPECT_EQ(days[0].value, 10) << "2026-03-02 is a Monday";
    EXPECT_EQ(days[1].value, 20);
    EXPECT_EQ(days[5].value, 4);

    const auto months = averagePoints(AverageKind::Month, pairs, values);
    ASSERT_EQ(months.size(), 12u);
    // March gets 10 and 20 and excludes −5 and the empty value, so it averages 15.
    EXPECT_EQ(months[2], (ChartPoint{"Mar", 15, {}}));
    EXPECT_EQ(months[4], (ChartPoint{"May", 4, {}}));
    EXPECT_EQ(months[11].label, QStringLiteral("Dec"));
    EXPECT_FALSE(months[0].value.has_value());
}

TEST(TimeAverage, TwoItemsOnOneChartEachAverageTheirOwnValues) {
    ChartedHistory history(false);
    ChartBook book;
    const reports::ReportNode report = history.report(QStringLiteral("Instance Activity Statistics"));
    const QStringList statistics{"user calls", "execute count"};
    for (const QString& statistic : statistics)
        history.chart(book, report, statistic, QStringLiteral("Total"), QStringLiteral("Chart1"), {false, AverageKind::Hour});

    // A day and a half after the restart, so that some hours get two values.
    const auto& snapshots = history.snapshots();
    const std::size_t first = history.restart();
    // Thirty-six pairs from the first snapshot after the restart.
    const std::size_t last = first + 36;
    SeriesBuilder builder(history.session());
    // Average items are built only by buildAverages, one result per item in chart order.
    const auto built = builder.buildAverages(book.itemsOf(QStringLiteral("Chart1")),
                                             {QStringLiteral("Chart1"), history.entry(), false,
                                              {snapshots[first].snapId, snapshots[last].snapId}, {}});
    ASSERT_EQ(built.size(), 2u);
    EXPECT_TRUE(builder.build(book.itemsOf(QStringLiteral("Chart1")), {QStringLiteral("Chart1"), history.entry(), false,
                                                                       {snapshots[first].snapId, snapshots[last].snapId}, {}})
                    .empty())
        << "average items are not plain items";

    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(statistics[s].toStdString());
        const auto values = history.sysstat(statistics[s]);
        std::array<double, 24> sum{};
        std::array<int, 24> count{};
        // The expected average for each hour uses the pair's sysstat delta bucketed by the end
        // snapshot's hour, skipping negative deltas as the builder does.
        for (std::size_t i = first + 1; i <= last; ++i) {
            const qint64 delta = values.at(snapshots[i].snapId) - values.at(snapshots[i - 1].snapId);
            if (delta < 0) continue;
            const int hour = snapshots[i].snapTime.time().hour();
            sum[static_cast<std::size_t>(hour)] += double(delta);
            ++count[static_cast<std::size_t>(hour)];
        }
        const auto& points = built[static_cast<std::size_t>(s)].series.points;
        ASSERT_EQ(points.size(), 24u);
        for (std::size_t h = 0; h < 24; ++h) {
            // Every hour must have had a value, so a gap is never expected here.
            ASSERT_GT(count[h], 0);
            // value_or(-1) makes a gap fail the comparison.
            EXPECT_DOUBLE_EQ(points[h].value.value_or(-1), sum[h] / count[h]) << h;
        }
    }
}

}  // namespace
}  // namespace orx::charts
