/*
 * Tests ChartBook, which turns cells selected in a report grid into chart items grouped by chart
 * name. The fixture holds one report, a four-column table whose first and last columns are text
 * and whose middle two are numeric, and one database entry PROD:1. add() selects cells of that
 * table for PROD:1 and hands them to addCells, which returns the ids of the items it made. The
 * tests cover titles and names, duplicate detection, freezing, ordering, removal, visibility,
 * colours, the overall item and merging built items back into the book.
 */
#include "charts/building/chart_book.h"

#include <gtest/gtest.h>

namespace orx::charts {
namespace {

// A report grid of two statistics and two numeric columns, as the report page shows it.
class ChartBookTest : public ::testing::Test {
protected:
    // Wraps the fixture's report and table with the given cells and database; the false flag is
    // passed unchanged.
    CellSelection select(std::vector<GridCell> cells, const reports::DatabaseEntry& database) const {
        return {report_, database, false, table_, std::move(cells)};
    }
    // Defaults to Chart1 with the default item kind and series look.
    std::vector<int> add(std::vector<GridCell> cells, const QString& chart = QStringLiteral("Chart1"),
                         const ItemKind& kind = {}, const SeriesLook& look = {}) {
        return book_.addCells(select(std::move(cells), prod_), chart, kind, look);
    }
    // Series titles of the chart's items, in the book's order.
    QStringList titles(const QString& chart = QStringLiteral("Chart1")) const {
        QStringList titles;
        for (const ChartItem& item : book_.itemsOf(chart)) titles << item.series.title;
        return titles;
    }

    reports::ReportNode report_{7, QStringLiteral("Instance Activity Statistics"), {}, {}, 0, false,
                                QStringLiteral("select ..."), {}, {}};
    // The flag is set on STATNAME and Description, the two columns the tests expect not to be
    // charted. Cells below are given as {row, column}.
    reports::ReportTable table_{{{QStringLiteral("STATNAME"), true}, {QStringLiteral("Total"), false},
                                 {QStringLiteral("Per Second"), false}, {QStringLiteral("Description"), true}},
                                {{"physical reads", "10.00", "0.50", "Reads"}, {"user calls", "20.00", "1.00", "Calls"}}};
    reports::DatabaseEntry prod_{1, 1, QStringLiteral("PROD:1"), {}, {}, QStringLiteral("10.2.")};
    ChartBook book_;
};

TEST_F(ChartBookTest, MakesOneItemPerChartableCellColumnByColumn) {
    // Of five cells, {0,0} and {1,3} fall on uncharted columns. The remaining three come out
    // column by column: column 1 rows 0 and 1, then column 2 row 1.
    const auto ids = add({{1, 2}, {0, 1}, {1, 1}, {0, 0}, {1, 3}});
    ASSERT_EQ(ids.size(), 3u) << "the first and the text columns are not charted";
    EXPECT_EQ(titles(), QStringList({"PROD:1: physical reads - Total", "PROD:1: user calls - Total",
                                     "PROD:1: user calls - Per Second"}));
    const ChartItem& item = *book_.item(ids[2]);
    // The third item made carries a 3 in both its name and its series name.
    EXPECT_EQ(item.name, QStringLiteral("PROD:1: user calls - Per Second 3 Chart1"));
    EXPECT_EQ(item.series.name, QStringLiteral("SerChart13"));
    EXPECT_EQ(item.fieldNumber, 2);
    EXPECT_EQ(item.referenceField, QStringLiteral("STATNAME"));
    EXPECT_EQ(item.referenceValue, QStringLiteral("user calls"));
    EXPECT_EQ(item.reportSql, report_.sql);
    // builtMark -1 and an empty builtInterval mark an item that has not been built yet.
    EXPECT_EQ(item.builtMark, -1);
    EXPECT_FALSE(item.builtInterval.has_value());

    // The same cell as an earlier item, but with a different kind, still makes a new item,
    // prefixed "Trend " for the trend and "Week Day Avg: " for the weekday average.
    const auto trend = add({{0, 1}}, QStringLiteral("Chart1"), {true, std::nullopt});
    const auto week = add({{0, 1}}, QStringLiteral("Chart1"), {false, AverageKind::Week});
    EXPECT_EQ(book_.item(trend.at(0))->series.title, QStringLiteral("Trend PROD:1: physical reads - Total"));
    EXPECT_EQ(book_.item(week.at(0))->series.title, QStringLiteral("Week Day Avg: PROD:1: physical reads - Total"));
}

TEST_F(ChartBookTest, ChartsALiveCellOnceAndAFrozenOneAgain) {
    const int id = add({{1, 1}}).at(0);
    // The same live cell in the same chart and database makes nothing.
    EXPECT_TRUE(add({{1, 1}}).empty());
    table_.rows[1][0] = QStringLiteral("USER CALLS");
    EXPECT_TRUE(add({{1, 1}}).empty()) << "titles compare in upper case";
    EXPECT_EQ(add({{1, 1}}, QStringLiteral("Chart2")).size(), 1u) << "another chart";
    EXPECT_EQ(book_.addCells(select({{1, 1}}, {2, 1, QStringLiteral("TEST:1"), {}, {}, {}}), QStringLiteral("Chart1"), {}, {}).size(),
              1u)
        << "another database";

    // Freezing adds the "(Frozen) " prefix. A frozen item no longer counts as a twin, so the next
    // add makes a live item, and that item then blocks further adds.
    book_.toggleFreeze({id});
    EXPECT_EQ(book_.item(id)->series.title, QStringLiteral("(Frozen) PROD:1: user calls - Total"));
    const auto live = add({{1, 1}});
    ASSERT_EQ(live.size(), 1u);
    EXPECT_TRUE(add({{1, 1}}).empty()) << "the new live item is the twin now";
    book_.toggleFreeze({id});
    EXPECT_EQ(book_.item(id)->series.title, QStringLiteral("PROD:1: user calls - Total"));
}

TEST_F(ChartBookTest, FreezingKeepsATitleThatSaysFrozenAndUnfreezingRestoresIt) {
    // A statistic name that already contains "Frozen" gets no prefix when frozen, and unfreezing
    // leaves the title as it was.
    table_.rows[0][0] = QStringLiteral("Frozen rows");
    const int id = add({{0, 1}}).at(0);
    book_.toggleFreeze({id});
    EXPECT_EQ(book_.item(id)->series.title, QStringLiteral("PROD:1: Frozen rows - Total"));
    EXPECT_TRUE(book_.item(id)->frozen);
    book_.toggleFreeze({id});
    EXPECT_EQ(book_.item(id)->series.title, QStringLiteral("PROD:1: Frozen rows - Total"));
    EXPECT_FALSE(book_.item(id)->frozen);
}

TEST_F(ChartBookTest, MovesRemovesAndDiscardsWithinOneChart) {
    const auto first = add({{0, 1}, {1, 1}});
    const auto other = add({{0, 2}}, QStringLiteral("Chart2"));
    const auto last = add({{1, 2}});
    // Chart2's item lies between first[1] and last[0] in the book; moveDown skips it and swaps
    // within Chart1.
    EXPECT_TRUE(book_.moveDown(first[1])) << "past the other chart's item";
    EXPECT_EQ(titles(), QStringList({"PROD:1: physical reads - Total", "PROD:1: user calls - Per Second",
                                     "PROD:1: user calls - Total"}));
    // Moves past either end of the chart return false and change nothing.
    EXPECT_FALSE(book_.moveDown(first[1]));
    EXPECT_FALSE(book_.moveUp(first[0]));

    book_.remove({last[0]});
    EXPECT_EQ(book_.itemsOf(QStringLiteral("Chart1")).size(), 2u);
    // Discarding Chart1 leaves only the Chart2 item.
    book_.discardChart(QStringLiteral("Chart1"));
    ASSERT_EQ(book_.items().size(), 1u) << "the other panel's items stay";
    EXPECT_EQ(book_.items().front().id, other[0]);
}

TEST_F(ChartBookTest, HidesTheSeriesOfOtherDatabasesOnly) {
    add({{0, 1}});
    const reports::DatabaseEntry test{2, 1, QStringLiteral("TEST:1"), {}, {}, {}};
    book_.addCells(select({{1, 1}}, test), QStringLiteral("Chart1"), {}, {});
    book_.addCells(select({{1, 1}}, test), QStringLiteral("Chart2"), {}, {});
    // Only Chart1's TEST:1 item is hidden; the TEST:1 item in Chart2 stays visible, giving {true,
    // false, true}.
    book_.hideOtherDatabases(QStringLiteral("Chart1"), prod_);
    std::vector<bool> visible;
    for (const ChartItem& item : book_.items()) visible.push_back(item.series.visible);
    EXPECT_EQ(visible, (std::vector<bool>{true, false, true}));
}

TEST_F(ChartBookTest, GivesNewSeriesDistinctColoursUnlessOneIsGiven) {
    // Neighbouring new series get different colours when no look is given.
    const auto ids = add({{0, 1}, {1, 1}, {0, 2}});
    const QColor first = book_.item(ids[0])->series.color;
    EXPECT_NE(first, book_.item(ids[1])->series.color);
    EXPECT_NE(book_.item(ids[1])->series.color, book_.item(ids[2])->series.color);
    // A given look sets both the series type and the colour.
    const auto bar = add({{1, 2}}, QStringLiteral("Chart1"), {}, {SeriesType::Bar, QColor(Qt::magenta)});
    EXPECT_EQ(book_.item(bar[0])->series.color, QColor(Qt::magenta));
    EXPECT_EQ(book_.item(bar[0])->series.type, SeriesType::Bar);
}

TEST_F(ChartBookTest, TheOverallItemHasOnePointPerChartableSelectedCell) {
    // {1,0} lies on the statistic-name column and is dropped. The points follow the
    // column-by-column order, with values read from cell text, so "10.00" becomes 10.
    const int id = book_.addOverall(select({{1, 2}, {0, 1}, {1, 1}, {1, 0}}, prod_), QStringLiteral("Chart1"), {});
    const ChartItem& item = *book_.item(id);
    EXPECT_TRUE(item.overall);
    EXPECT_EQ(item.name, QStringLiteral("PROD:1: Overview Chart 1 Chart1"));
    EXPECT_EQ(item.series.title, QStringLiteral("PROD:1: Overview Chart for Report \"Instance Activity Statistics\""));
    EXPECT_EQ(item.series.points, (std::vector<ChartPoint>{{"physical reads - Total", 10, {}},
                                                           {"user calls - Total", 20, {}},
                                                           {"user calls - Per Second", 1, {}}}));
}

TEST_F(ChartBookTest, MergesBuiltItemsByIdKeepingWhatTheUserChangedMeanwhile) {
    const auto ids = add({{0, 1}, {1, 1}});
    // Copies stand in for a build result: each gets one point and builtMark 1, while the user
    // removes one item and freezes the other.
    std::vector<ChartItem> built = book_.itemsOf(QStringLiteral("Chart1"));
    for (ChartItem& item : built) {
        item.series.points = {{"1", 5.0, {}}};
        item.builtMark = 1;
    }
    book_.remove({ids[0]});
    book_.toggleFreeze({ids[1]});
    // Merging by id skips the removed item and takes the new points while keeping the frozen state
    // and its title prefix.
    book_.merge(built);
    ASSERT_EQ(book_.items().size(), 1u) << "a removed item stays removed";
    EXPECT_EQ(book_.items().front().series.points.size(), 1u);
    EXPECT_TRUE(book_.items().front().frozen);
    EXPECT_TRUE(book_.items().front().series.title.startsWith(QLatin1String("(Frozen) ")));
}

}  // namespace
}  // namespace orx::charts
