/*
 * Checks that a stored baseline becomes a fixed-interval chart item. Loading it twice into a
 * ChartBook adds only one Area series, titled after the database and the baseline's snapshot
 * range. Building series for a chart interval elsewhere still plots the baseline's own snapshots,
 * and a later refresh leaves them alone. The suite runs once for STATSPACK (false) and once for
 * AWR (true), taken from the bool parameter.
 */
#include "alerting/baseline_chart.h"
#include "charts/building/series_builder.h"

#include "../charts/building/charted_history.h"

namespace orx::alerting {
namespace {

const QString kChart = QStringLiteral("Chart1");

// A baseline of "user calls" (Instance Activity Statistics, "Total") over five of DB102's
// snapshots, drawn on a chart that shows another interval.
class BaselineChartTest : public ::testing::TestWithParam<bool> {
protected:
    // A scratch book charts "user calls" only so its cell's field number and reference field and
    // value can be copied into the stored property, which makes the baseline point at that same
    // grid cell.
    BaselineChartTest() : history_(GetParam()) {
        const reports::ReportNode report = history_.report(QStringLiteral("Instance Activity Statistics"));
        charts::ChartBook scratch;
        const auto ids = history_.chart(scratch, report, QStringLiteral("user calls"), QStringLiteral("Total"));
        const charts::ChartItem& cell = *scratch.item(ids.at(0));
        stored_.property.id = 3;
        stored_.property.reportId = report.id;
        stored_.property.query = report.sql;
        stored_.property.fieldNumber = cell.fieldNumber;
        stored_.property.referenceField = cell.referenceField;
        stored_.property.referenceValue = cell.referenceValue;
        stored_.property.awr = GetParam();
        const auto& snapshots = history_.snapshots();
        // The baseline spans list indexes 2 to 6, five snapshots, which gives four consecutive
        // pairs of points.
        stored_.baseline = {1, 3, QStringLiteral("DB102:1 Monday"), snapshots.at(2).snapId, snapshots.at(6).snapId, {}, GetParam()};
    }

    charts::ChartItem item() const {
        return baselineChartItem(stored_, history_.entry(), QStringLiteral("DB102:1"), kChart, charts::SeriesType::Area);
    }

    charts::ChartedHistory history_;
    StoredBaseline stored_;
};

TEST_P(BaselineChartTest, LoadingTwiceAddsOneSeriesWithTheBaselinesOwnSnapshots) {
    charts::ChartBook book;
    const auto id = book.addFixedInterval(item());
    ASSERT_TRUE(id);
    // addFixedInterval returns an empty optional for an item already on the chart, so the second
    // load is refused.
    EXPECT_FALSE(book.addFixedInterval(item())) << "a second load adds nothing";
    ASSERT_EQ(book.itemsOf(kChart).size(), 1u);
    EXPECT_EQ(book.item(*id)->series.title, QStringLiteral("DB DB102:1,Baseline DB102:1 Monday (%1-%2)")
                                                .arg(stored_.baseline.startId)
                                                .arg(stored_.baseline.endId));
    EXPECT_EQ(book.item(*id)->series.type, charts::SeriesType::Area);

    const auto& snapshots = history_.snapshots();
    // The chart shows indexes 20 to 30, far from the baseline's 2 to 6, so points inside 2 to 6
    // prove the baseline used its own range.
    const charts::SnapshotInterval shown{snapshots.at(20).snapId, snapshots.at(30).snapId};
    charts::SeriesBuilder builder(history_.session());
    // merge writes the built series back into the book's items, filling the baseline's points.
    book.merge(builder.build(book.itemsOf(kChart), {kChart, history_.entry(), GetParam(), shown, {false, true, {}}}));
    const auto& points = book.item(*id)->series.points;
    ASSERT_EQ(points.size(), 4u) << "four pairs of the baseline's five snapshots, not the chart's interval";
    const auto values = history_.sysstat(QStringLiteral("user calls"));
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Each point is a delta labelled with the later snapshot id; for example i = 0 carries
        // snapshot 3's id and holds snapshot 3's "user calls" minus snapshot 2's.
        EXPECT_EQ(points[i].label, QString::number(snapshots.at(3 + i).snapId));
        EXPECT_EQ(points[i].value,
                  double(values.at(snapshots.at(3 + i).snapId) - values.at(snapshots.at(2 + i).snapId)));
    }
    // A second build over the same chart returns no series, so an already built baseline item is
    // not rebuilt.
    EXPECT_TRUE(builder.build(book.itemsOf(kChart), {kChart, history_.entry(), GetParam(), shown, {false, true, {}}}).empty())
        << "a refresh of the chart leaves the baseline alone";
}

// Values false and true run every test on the STATSPACK and the AWR history.
INSTANTIATE_TEST_SUITE_P(Kinds, BaselineChartTest, ::testing::Values(false, true));

}  // namespace
}  // namespace orx::alerting
