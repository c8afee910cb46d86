/*
 * Tests SeriesBuilder against the DB102 history, with the report path run for both STATSPACK and
 * AWR and own SQL run on STATSPACK. The parameterised fixture charts "user calls" into a
 * ChartBook, asks the builder for an interval of snapshots, and compares each point with sysstat
 * deltas for its pair. Points come one per adjacent snapshot pair and are labelled from the pair's
 * end snapshot. Other tests cover what gets rebuilt, cancellation and progress, Oracle errors and
 * gaps, label formats, and the SQL scratch table the builder fills for each pair.
 */
#include "charts/building/series_builder.h"
#include "reports/execution/sql_statistics_scratch.h"

#include "charted_history.h"

#include <gtest/gtest.h>

namespace orx::charts {
namespace {

// The chart that both the charted items and the build requests name, so that itemsOf and the build
// agree.
const QString kChart = QStringLiteral("Chart1");

// "user calls" of Instance Activity Statistics charted over ten snapshots around DB102's restart.
class SeriesBuilderTest : public ::testing::TestWithParam<bool> {
protected:
    SeriesBuilderTest() : history_(GetParam()) {}

    // With the defaults the range is snapshots restart − 5 to restart + 4: ten snapshots and nine
    // pairs, and the fifth pair (index 4) crosses the restart.
    SnapshotInterval aroundRestart(std::size_t before = 5, std::size_t after = 4) const {
        const std::size_t restart = history_.restart();
        return {history_.snapshots().at(restart - before).snapId, history_.snapshots().at(restart + after).snapId};
    }

    // By default points show snapshot ids and no time, so labels are the end snap_id.
    BuildRequest request(const SnapshotInterval& interval, PointLabels labels = {false, true, {}}) const {
        return {kChart, history_.entry(), history_.awr(), interval, labels};
    }

    int chartUserCalls(ChartBook& book) {
        const auto ids = history_.chart(book, history_.report(QStringLiteral("Instance Activity Statistics")),
                                        QStringLiteral("user calls"), QStringLiteral("Total"));
        // 0 when the charting made no item.
        return ids.empty() ? 0 : ids.front();
    }

    ChartedHistory history_;
};

TEST_P(SeriesBuilderTest, GivesOnePointPerPairWithTheSysstatDeltasAndAGapAcrossTheRestart) {
    ChartBook book;
    chartUserCalls(book);
    const SnapshotInterval interval = aroundRestart();
    SeriesBuilder builder(history_.session());
    const auto built = builder.build(book.itemsOf(kChart), request(interval));
    // One charted item gives one built item.
    ASSERT_EQ(built.size(), 1u);

    const auto values = history_.sysstat(QStringLiteral("user calls"));
    const auto& snapshots = history_.snapshots();
    // Index in snapshots() of the first snapshot in aroundRestart().
    const std::size_t first = history_.restart() - 5;
    const auto& points = built.front().series.points;
    ASSERT_EQ(points.size(), 9u) << "ten snapshots, nine pairs";
    int valued = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const reports::Snapshot& begin = snapshots.at(first + i);
        const reports::Snapshot& end = snapshots.at(first + i + 1);
        SCOPED_TRACE(end.snapId);
        EXPECT_EQ(points[i].label, QString::number(end.snapId));
        std::optional<double> expected;
        // The expected value comes from raw sysstat values, not from the report.
        const qint64 delta = values.at(end.snapId) - values.at(begin.snapId);
        // STATSPACK lists every statistic, AWR only those that grew; a negative delta is no activity.
        if (begin.startupTime == end.startupTime && (history_.awr() ? delta > 0 : delta >= 0)) expected = double(delta);
        EXPECT_EQ(points[i].value, expected);
        valued += expected.has_value();
    }
    EXPECT_FALSE(points.at(4).value.has_value()) << "the pair across the restart";
    EXPECT_GE(valued, 7);
    // Nine pairs less the one across the restart, which shows a gap without running the report.
    EXPECT_EQ(builder.reportRuns(), 8) << "the pair across the restart runs nothing";
    // After one build the item carries mark 1 and the interval it was built for.
    EXPECT_EQ(built.front().builtMark, 1);
    EXPECT_EQ(built.front().builtInterval, interval);
}

TEST_P(SeriesBuilderTest, RebuildsOnlyWhatChangedAndNeverFrozenOrHiddenItems) {
    ChartBook book;
    const int id = chartUserCalls(book);
    SeriesBuilder builder(history_.session());
    // Merging writes the built series back into the book, so that the next build sees the item as
    // current.
    book.merge(builder.build(book.itemsOf(kChart), request(aroundRestart())));
    const int firstRuns = builder.reportRuns();
    const auto firstPoints = book.item(id)->series.points;

    EXPECT_TRUE(builder.build(book.itemsOf(kChart), request(aroundRestart())).empty());
    EXPECT_EQ(builder.reportRuns(), firstRuns) << "a second refresh of the same interval runs nothing";

    // Invalidating the chart makes a rebuild of the same interval produce the item again.
    book.invalidate(kChart);
    EXPECT_EQ(builder.build(book.itemsOf(kChart), request(aroundRestart())).size(), 1u) << "the labels changed";

    book.toggleFreeze({id});
    EXPECT_EQ(chartUserCalls(book), id + 1) << "charting a frozen cell again makes a live item beside it";
    // aroundRestart(3, 2) spans six snapshots and five pairs, so only the live item changes, to
    // five points.
    book.merge(builder.build(book.itemsOf(kChart), request(aroundRestart(3, 2))));
    EXPECT_EQ(book.item(id)->series.points, firstPoints) << "frozen";
    EXPECT_EQ(book.item(id + 1)->series.points.size(), 5u) << "live";

    std::vector<ChartItem> hidden = book.itemsOf(kChart);
    for (ChartItem& item : hidden) item.series.visible = false;
    // A new interval builds nothing once every item is hidden.
    EXPECT_TRUE(builder.build(hidden, request(aroundRestart(6, 6))).empty());
}

TEST_P(SeriesBuilderTest, StopsBetweenPairsWhenCancelledAndLeavesTheItemToBeBuilt) {
    ChartBook book;
    chartUserCalls(book);
    std::atomic<bool> cancel = false;
    std::vector<std::pair<int, int>> progress;
    SeriesBuilder builder(history_.session());
    builder.setCancel(&cancel);
    // Progress reports (done, total) after each pair; setting cancel at 3 stops the build before
    // the fourth of nine pairs.
    builder.setProgress([&](int done, int total) {
        progress.emplace_back(done, total);
        if (done == 3) cancel = true;
    });
    EXPECT_TRUE(builder.build(book.itemsOf(kChart), request(aroundRestart())).empty());
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 9}, {2, 9}, {3, 9}}));
    // A cancelled build returns nothing, so the item keeps mark −1 and is still due to be built.
    EXPECT_EQ(book.items().front().builtMark, -1);
}

TEST_P(SeriesBuilderTest, RefusesAReversedInterval) {
    ChartBook book;
    chartUserCalls(book);
    const SnapshotInterval interval = aroundRestart();
    // Swapping start and finish throws UserError before any report runs.
    EXPECT_THROW(SeriesBuilder(history_.session()).build(book.itemsOf(kChart), request({interval.finish, interval.start})),
                 UserError);
}

// false runs the suite on the STATSPACK history and true on the AWR one, and each run is named
// after its history.
INSTANTIATE_TEST_SUITE_P(StatspackAndAwr, SeriesBuilderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Awr" : "Statspack"; });

// One report of the test's own on DB102's STATSPACK history.
class OwnReportTest : public ::testing::Test {
protected:
    // A chart item whose report is plain SQL: it matches the STATNAME column (the StatName alias,
    // upper-cased) against "user calls" and charts field 1, the second column.
    ChartItem item(const QString& sql) const {
        ChartItem item;
        item.database = history_.entry();
        item.reportSql = sql;
        item.referenceField = QStringLiteral("STATNAME");
        item.referenceValue = QStringLiteral("user calls");
        item.fieldNumber = 1;
        item.chart = kChart;
        return item;
    }

    // count snapshots ending at the newest, so count − 1 pairs and points.
    SnapshotInterval lastSnapshots(std::size_t count) const {
        const auto& snapshots = history_.snapshots();
        return {snapshots.at(snapshots.size() - count).snapId, snapshots.back().snapId};
    }

    ChartedHistory history_{false};
};

TEST_F(OwnReportTest, AnOracleErrorDropsOnlyItsPair) {
    // For an even end snap id the query divides by zero and Oracle raises an error; only that pair
    // becomes a gap.
    const ChartItem divides = item(QStringLiteral(
        "select name StatName, 100 / mod(:pEndSnap, 2) \"Odd\" from stats$sysstat\n"
        "where snap_id = :pEndSnap and dbid = :pDbId and instance_number = :pInstNum"));
    const auto built = SeriesBuilder(history_.session()).build({divides}, {kChart, history_.entry(), false, lastSnapshots(5), {}});
    ASSERT_EQ(built.size(), 1u);
    ASSERT_EQ(built.front().series.points.size(), 4u);
    // The end snapshot of the first pair; the loop takes the i-th pair's end id as firstEnd + i.
    const qint64 firstEnd = lastSnapshots(4).start;
    for (qint64 i = 0; i < 4; ++i) {
        const bool odd = (firstEnd + i) % 2 != 0;
        EXPECT_EQ(built.front().series.points[static_cast<std::size_t>(i)].value,
                  odd ? std::optional<double>(100) : std::nullopt);
    }
}

TEST_F(OwnReportTest, EmptyNegativeAndMissingValuesAreGaps) {
    // By end snap id mod 3: 0 gives −5, 1 gives null, 2 gives 7. So with end ids 12, 13, 14 only
    // 14 yields a value (7); the negative and the null become gaps.
    const ChartItem values = item(QStringLiteral(
        "select name StatName, decode(mod(:pEndSnap, 3), 0, -5, 1, null, 7) \"Value\" from stats$sysstat\n"
        "where snap_id = :pEndSnap and dbid = :pDbId and instance_number = :pInstNum"));
    ChartItem missing = values;
    // No row has this reference value, so every point of this item is a gap.
    missing.referenceValue = QStringLiteral("no such statistic");
    const auto built = SeriesBuilder(history_.session()).build({values, missing}, {kChart, history_.entry(), false, lastSnapshots(7), {}});
    ASSERT_EQ(built.size(), 2u);
    const qint64 firstEnd = lastSnapshots(6).start;
    for (qint64 i = 0; i < 6; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        EXPECT_EQ(built[0].series.points[at].value, (firstEnd + i) % 3 == 2 ? std::optional<double>(7) : std::nullopt);
        EXPECT_FALSE(built[1].series.points[at].value.has_value());
    }
}

TEST_F(OwnReportTest, LabelsThePointFromItsEndSnapshot) {
    const ChartItem one = item(QStringLiteral("select name StatName, 1 \"One\" from stats$sysstat where snap_id = :pEndSnap"));
    const reports::Snapshot& end = history_.snapshots().back();
    struct Case {
        bool time, ids;
        QString label;
    };
    // The request gives the format in its own notation, "mm/dd hh:nn", and the expectation renders
    // the same layout with Qt's format.
    const QString time = end.snapTime.toString(QStringLiteral("MM/dd HH:mm"));
    const Case cases[] = {{false, false, QString()},
                          {false, true, QString::number(end.snapId)},
                          {true, false, time},
                          {true, true, QString::number(end.snapId) + u' ' + time}};
    for (const Case& c : cases) {
        const auto built = SeriesBuilder(history_.session())
                               .build({one}, {kChart, history_.entry(), false, lastSnapshots(2), {c.time, c.ids, QStringLiteral("mm/dd hh:nn")}});
        ASSERT_EQ(built.size(), 1u);
        EXPECT_EQ(built.front().series.points.at(0).label, c.label);
    }
}

TEST_F(OwnReportTest, FillsTheSqlScratchTableWithTheChartedStatementForEachPair) {
    const SnapshotInterval interval = lastSnapshots(5);
    // The statement with the most buffer gets at the finish snapshot, so it is present there.
    const qint64 hash = testing::ReportHistory::number(
        history_.session(), QStringLiteral("select old_hash_value from (select old_hash_value from stats$sql_summary "
                                           "where snap_id = %1 order by buffer_gets desc) where rownum = 1")
                                .arg(interval.finish));
    // Reads the scratch table that the builder fills for each pair, matching the row through the
    // HASHVALUE column.
    ChartItem gets = item(QStringLiteral("select old_hash_value HashValue, delta_buffer_gets \"Gets\" from STATS$TEMP_SQLSTATS"));
    gets.referenceField = QStringLiteral("HASHVALUE");
    gets.referenceValue = QString::number(hash);
    const auto built = SeriesBuilder(history_.session()).build({gets}, {kChart, history_.entry(), false, interval, {}});
    ASSERT_EQ(built.size(), 1u);
    const auto& points = built.front().series.points;
    ASSERT_EQ(points.size(), 4u);
    // After building, the scratch table holds at most one statement.
    EXPECT_LE(testing::ReportHistory::number(history_.session(), QStringLiteral("select count(*) from stats$temp_sqlstats")), 1)
        << "the charting fill keeps the charted statement only";

    const auto& snapshots = history_.snapshots();
    const std::size_t first = snapshots.size() - 5;
    int valued = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // For each pair the full scratch fill is redone, and the charted statement's delta is read
        // directly; when it has no row the point must be a gap.
        reports::SqlStatisticsScratch(history_.session())
            .prepare(history_.entry(), snapshots[first + i].snapId, snapshots[first + i + 1].snapId);
        db::DbQuery all(history_.session());
        all.setSql(QStringLiteral("select delta_buffer_gets from stats$temp_sqlstats where old_hash_value = :h"));
        all.setInteger(QStringLiteral("h"), hash);
        all.open();
        const std::optional<double> expected = all.eof() ? std::nullopt : std::optional<double>(all.field(0).asNumber());
        EXPECT_EQ(points[i].value, expected) << i;
        valued += expected.has_value();
    }
    // At least one pair must carry a value, or the comparison above proves nothing.
    EXPECT_GT(valued, 0);
}

}  // namespace
}  // namespace orx::charts
