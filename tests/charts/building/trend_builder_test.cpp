/*
 * Tests TrendBuilder, which turns a chart item's statistic into a trend over a list of snapshot
 * ranges. The fixture charts the "user calls" Total cell of Instance Activity Statistics onto
 * Chart1 of a ChartBook. Each test then builds from that book's items with a TrendRequest whose
 * ranges and one-point flag vary. It checks every point against differences of the sysstat counter
 * read directly from the history.
 */
#include "charts/building/trend_builder.h"

#include "charted_history.h"

#include <gtest/gtest.h>

#include <set>

namespace orx::charts {
namespace {

const QString kChart = QStringLiteral("Chart1");

// A trend of "user calls" over ranges of DB102's STATSPACK history before the restart.
class TrendBuilderTest : public ::testing::Test {
protected:
    TrendBuilderTest() {
        history_.chart(book_, history_.report(QStringLiteral("Instance Activity Statistics")), QStringLiteral("user calls"),
                       QStringLiteral("Total"), kChart, {true, std::nullopt});
    }

    // Maps an index into the history's snapshot list to its snap id; at() throws rather than
    // reading past the end.
    qint64 snap(std::size_t i) const { return history_.snapshots().at(i).snapId; }
    // Expected value of a point is the counter at the end snapshot minus the counter at the begin
    // snapshot, so snaps holding 100 and 130 give 30; at() throws if either snap id has no value.
    qint64 delta(qint64 begin, qint64 end) const { return values_.at(end) - values_.at(begin); }

    TrendRequest request(std::vector<reports::SnapshotRange> ranges, bool onePoint) const {
        return {kChart, history_.entry(), false, std::move(ranges), onePoint, {false, true, {}}};
    }

    ChartedHistory history_{false};
    // Initialised from history_, which is declared earlier and so is already constructed; moving
    // this field above history_ would read an unbuilt member.
    std::map<qint64, qint64> values_ = history_.sysstat(QStringLiteral("user calls"));
    ChartBook book_;
};

TEST_F(TrendBuilderTest, OnePointPerRangeUntilAReversedRange) {
    // The fourth range starts and ends on the same snapshot and so counts as reversed; the fifth
    // is valid but comes after it, which shows that building stops there rather than skipping it.
    const std::vector<reports::SnapshotRange> ranges{{{}, snap(2), snap(6)}, {{}, snap(10), snap(12)},
                                                     {{}, snap(20), snap(25)}, {{}, snap(9), snap(9)},
                                                     {{}, snap(3), snap(4)}};
    const auto built = TrendBuilder(history_.session()).build(book_.itemsOf(kChart), request(ranges, true));
    ASSERT_EQ(built.size(), 1u);
    const auto& points = built.front().series.points;
    ASSERT_EQ(points.size(), 3u) << "the reversed range ends the item";
    for (std::size_t i = 0; i < 3; ++i) {
        // A one-point label joins the two snap ids with a dash, so a range from snap 5 to snap 9
        // is labelled "5-9".
        EXPECT_EQ(points[i].label, QStringLiteral("%1-%2").arg(ranges[i].start).arg(ranges[i].end));
        EXPECT_EQ(points[i].value, double(delta(ranges[i].start, ranges[i].end)));
    }
    // Merging gives the book's item these points, and the second build must then return nothing
    // for it.
    book_.merge(built);
    EXPECT_TRUE(TrendBuilder(history_.session()).build(book_.itemsOf(kChart), request(ranges, true)).empty())
        << "a trend with points is left as it is";
}

TEST_F(TrendBuilderTest, FullSeriesOfEachRangeInItsOwnColourWithAGapBetween) {
    const auto built = TrendBuilder(history_.session())
                           .build(book_.itemsOf(kChart), request({{{}, snap(2), snap(5)}, {{}, snap(10), snap(13)}}, false));
    ASSERT_EQ(built.size(), 1u);
    const auto& points = built.front().series.points;
    // A range of four snapshots gives three consecutive deltas, and one gap point follows each
    // range, so two ranges give 8 points.
    ASSERT_EQ(points.size(), 8u) << "3 points and a gap, twice";
    const std::size_t starts[] = {2, 10};
    for (std::size_t r = 0; r < 2; ++r) {
        for (std::size_t i = 0; i < 3; ++i) {
            const ChartPoint& point = points[r * 4 + i];
            // Point i of range r is the delta ending at snapshot starts[r]+i+1 and is labelled
            // with that snap id alone; with start 2, index 0 covers snapshot 2 to snapshot 3.
            EXPECT_EQ(point.label, QString::number(snap(starts[r] + i + 1)));
            EXPECT_EQ(point.value, double(delta(snap(starts[r] + i), snap(starts[r] + i + 1))));
            EXPECT_EQ(point.color, points[r * 4].color);
        }
        EXPECT_FALSE(points[r * 4 + 3].value.has_value()) << "a gap, not a zero";
        EXPECT_EQ(points[r * 4 + 3].label, points[r * 4 + 2].label);
    }
    ASSERT_TRUE(points[0].color && points[4].color);
    EXPECT_NE(*points[0].color, *points[4].color);
}

}  // namespace
}  // namespace orx::charts
