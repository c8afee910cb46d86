/*
 * Tests buildChart, which turns a ChartDocument of ChartSeries into a Qt Charts QChart, and
 * qtSeriesOf, which finds the Qt series drawn for one ChartSeries name. series() makes a red
 * series whose points are labelled by hour and may hold gaps, and documentOf wraps series in a
 * titled document with the legend on. The tests check how gaps and point colours split a line or
 * area into several Qt series. They also cover the pen, brush and width of each series type, pie
 * slices, value marks and hidden series. Last come the look's title, legend and bottom axis, and
 * how bottom labels thin out with plot width.
 */
#include "charts/render/chart_builder.h"

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>

#include <gtest/gtest.h>

#include <memory>

namespace orx::charts {
namespace {

// Point i is labelled "03/04 i:00" with values[i] as its value, where nullopt makes a gap; the
// title puts "PROD:1: " before the name.
ChartSeries series(SeriesType type, std::vector<std::optional<double>> values, const QString& name = "SerChart11") {
    ChartSeries result{name, "PROD:1: " + name, type, QColor(Qt::red), false, true, {}};
    for (std::size_t i = 0; i < values.size(); ++i) result.points.push_back({QString("03/04 %1:00").arg(i), values[i], {}});
    return result;
}

ChartDocument documentOf(std::vector<ChartSeries> all) {
    ChartDocument document;
    document.title = "Chart1";
    document.series = std::move(all);
    document.look.legendVisible = true;
    return document;
}

// The legend shows only the markers that fit, so the chart gets room for all of them first.
int visibleMarkers(QChart& chart, const QString& name) {
    // The scene gives the legend a layout to place markers in; the chart is removed again before
    // the scene is destroyed, since a scene deletes the items it still holds.
    QGraphicsScene scene;
    scene.addItem(&chart);
    chart.setGeometry(0, 0, 1200, 800);
    int count = 0;
    // Counts over every Qt series of the name, so a series split into runs still counts each
    // visible marker.
    for (QAbstractSeries* qt : qtSeriesOf(chart, name))
        for (QLegendMarker* marker : chart.legend()->markers(qt)) count += marker->isVisible() ? 1 : 0;
    scene.removeItem(&chart);
    return count;
}

TEST(ChartBuilder, GapsBreakLinesAndAreasWithOneLegendEntry) {
    for (SeriesType type : {SeriesType::Line, SeriesType::Area}) {
        // Gaps at indices 2, 5 and 6 leave runs 0–1, 3–4 and 7, so there are three Qt series whose
        // x values keep the original point indices.
        const auto chart = buildChart(documentOf({series(type, {1, 2, std::nullopt, 4, 5, std::nullopt, std::nullopt, 8})}));
        const QList<QAbstractSeries*> runs = qtSeriesOf(*chart, "SerChart11");
        ASSERT_EQ(runs.size(), 3) << static_cast<int>(type);
        const auto points = [&](int run) {
            // An area's points are read from its upper line.
            const QXYSeries* line = type == SeriesType::Area ? static_cast<QAreaSeries*>(runs.at(run))->upperSeries()
                                                             : static_cast<QXYSeries*>(runs.at(run));
            return line->points();
        };
        EXPECT_EQ(points(0), (QList<QPointF>{{0, 1}, {1, 2}}));
        EXPECT_EQ(points(1), (QList<QPointF>{{3, 4}, {4, 5}}));
        EXPECT_EQ(points(2), (QList<QPointF>{{7, 8}}));
        // One visible marker across three runs means the legend lists the series once.
        EXPECT_EQ(visibleMarkers(*chart, "SerChart11"), 1);
    }
}

TEST(ChartBuilder, LinesAreTwoPixelsWideAndALonePointIsDrawn) {
    const auto chart = buildChart(documentOf({series(SeriesType::Line, {1, std::nullopt, 3, 4})}));
    const QList<QAbstractSeries*> runs = qtSeriesOf(*chart, "SerChart11");
    ASSERT_EQ(runs.size(), 2);
    // The first run holds only point 0, so it must show its point to be seen at all; the two-point
    // run does not.
    const auto* lone = static_cast<QLineSeries*>(runs.at(0));
    EXPECT_EQ(lone->pen().width(), 2);
    EXPECT_EQ(lone->color(), QColor(Qt::red));
    EXPECT_TRUE(lone->pointsVisible());
    EXPECT_FALSE(static_cast<QLineSeries*>(runs.at(1))->pointsVisible());
}

TEST(ChartBuilder, AreasAreSeventyPercentTransparentWithoutOutline) {
    const auto chart = buildChart(documentOf({series(SeriesType::Area, {1, 2, 3})}));
    const auto* area = static_cast<QAreaSeries*>(qtSeriesOf(*chart, "SerChart11").at(0));
    // 77 is 30% of 255 (76.5) rounded, which makes the fill 70% transparent.
    EXPECT_EQ(area->brush().color().alpha(), 77);
    EXPECT_EQ(area->brush().color().rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(area->pen().style(), Qt::NoPen);
}

TEST(ChartBuilder, BarsAreHalfWidthWithoutOutlineAndSkipGaps) {
    const auto chart = buildChart(documentOf({series(SeriesType::Bar, {5, std::nullopt, 7})}));
    const auto* bars = static_cast<QBarSeries*>(qtSeriesOf(*chart, "SerChart11").at(0));
    EXPECT_DOUBLE_EQ(bars->barWidth(), 0.5);
    ASSERT_EQ(bars->barSets().size(), 1);
    const QBarSet* set = bars->barSets().at(0);
    EXPECT_EQ(set->pen().style(), Qt::NoPen);
    ASSERT_EQ(set->count(), 3);
    EXPECT_EQ(set->at(0), 5);
    // The gap becomes a zero entry, so the set keeps one value per point.
    EXPECT_EQ(set->at(1), 0);
    EXPECT_EQ(set->at(2), 7);
}

TEST(ChartBuilder, PieHasASliceForEachPointWithAValue) {
    ChartSeries pie = series(SeriesType::Pie, {5, std::nullopt, 7});
    pie.points[2].color = QColor(Qt::green);
    const auto chart = buildChart(documentOf({pie}));
    const auto* qtPie = static_cast<QPieSeries*>(qtSeriesOf(*chart, "SerChart11").at(0));
    // Point 1 has no value, so two slices remain, and the second is point 2 with its own green.
    ASSERT_EQ(qtPie->count(), 2);
    EXPECT_EQ(qtPie->slices().at(0)->label(), "03/04 0:00");
    EXPECT_EQ(qtPie->slices().at(1)->color(), QColor(Qt::green));
    EXPECT_TRUE(chart->axes().isEmpty());
}

TEST(ChartBuilder, MarksShowEverySecondPointAsValues) {
    ChartSeries marked = series(SeriesType::Line, {1, 2, 3, std::nullopt, 5, 6});
    marked.marksVisible = true;
    const auto chart = buildChart(documentOf({marked}));
    const QList<QAbstractSeries*> runs = qtSeriesOf(*chart, "SerChart11");
    ASSERT_EQ(runs.size(), 2);
    // Which points are marked counts from the series' first point, across the gap.
    const auto labelled = [](const QXYSeries* line, int index) {
        // Points without their own configuration count as labelled, hence the default of true.
        return line->pointConfiguration(index).value(QXYSeries::PointConfiguration::LabelVisibility, true).toBool();
    };
    const auto* first = static_cast<QXYSeries*>(runs.at(0));
    const auto* second = static_cast<QXYSeries*>(runs.at(1));
    EXPECT_TRUE(first->pointLabelsVisible());
    EXPECT_EQ(first->pointLabelsFormat(), "@yPoint");
    // Marks fall on even indices of the whole series: 0 and 2 in the first run, then 4 as the
    // second run's first point.
    EXPECT_TRUE(labelled(first, 0));
    EXPECT_FALSE(labelled(first, 1));
    EXPECT_TRUE(labelled(first, 2));
    EXPECT_TRUE(labelled(second, 0));   // point 4
    EXPECT_FALSE(labelled(second, 1));  // point 5
}

TEST(ChartBuilder, PointColoursSplitALineIntoJoinedRuns) {
    ChartSeries ranges = series(SeriesType::Line, {1, 2, 3, 4});
    // Points 2 and 3 are blue, so the line splits where the colour changes.
    for (std::size_t i = 2; i < 4; ++i) ranges.points[i].color = QColor(Qt::blue);
    const auto chart = buildChart(documentOf({ranges}));
    const QList<QAbstractSeries*> runs = qtSeriesOf(*chart, "SerChart11");
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(static_cast<QLineSeries*>(runs.at(0))->color(), QColor(Qt::red));
    EXPECT_EQ(static_cast<QLineSeries*>(runs.at(1))->color(), QColor(Qt::blue));
    // The blue run starts at the last red point (x 1, y 2), so the two runs join without a break.
    EXPECT_EQ(static_cast<QLineSeries*>(runs.at(1))->points().front(), QPointF(1, 2));
}

TEST(ChartBuilder, HiddenSeriesAreNotDrawnNorListed) {
    ChartSeries hidden = series(SeriesType::Line, {1, 2}, "SerChart12");
    hidden.visible = false;
    const auto chart = buildChart(documentOf({series(SeriesType::Line, {1, 2}), hidden}));
    // A hidden series still gets its Qt series, only not visible.
    EXPECT_FALSE(qtSeriesOf(*chart, "SerChart12").at(0)->isVisible());
    EXPECT_EQ(visibleMarkers(*chart, "SerChart12"), 0);
    EXPECT_EQ(visibleMarkers(*chart, "SerChart11"), 1);
}

TEST(ChartBuilder, LookReachesTitleLegendAndBottomAxis) {
    ChartDocument document = documentOf({series(SeriesType::Line, {1, 2, 3})});
    document.look.legendVisible = false;
    document.look.bottomAxisVisible = false;
    const auto chart = buildChart(document);
    EXPECT_EQ(chart->title(), "Chart1");
    EXPECT_FALSE(chart->legend()->isVisible());
    EXPECT_EQ(chart->backgroundBrush().color(), document.look.background);
    const QList<QAbstractAxis*> bottom = chart->axes(Qt::Horizontal);
    ASSERT_EQ(bottom.size(), 1);
    EXPECT_EQ(bottom.at(0)->titleText(), "Snapshots");
    // Compared by magnitude, so labels turned upright in either direction pass.
    EXPECT_EQ(std::abs(bottom.at(0)->labelsAngle()), 90);
    EXPECT_FALSE(bottom.at(0)->isVisible());
    // One category per point.
    EXPECT_EQ(static_cast<QCategoryAxis*>(bottom.at(0))->categoriesLabels().size(), 3);
}

// Upright labels closer than about 22 pixels are cut to dots, so a chart shows as many as its plot
// area leaves room for, at most 24, and again after a resize.
TEST(ChartBuilder, BottomLabelsThinOutToTheWidthOfThePlotArea) {
    // 168 equal values, so only the label count varies between widths.
    std::vector<std::optional<double>> week(168, 1.0);
    const std::unique_ptr<QChart> chart = buildChart(documentOf({series(SeriesType::Line, week)}));
    QGraphicsScene scene;
    scene.addItem(chart.get());
    const auto labelsAt = [&](qreal width) {
        chart->setGeometry(0, 0, width, 400);
        // Activated twice so the layout settles before the label count is read.
        for (int pass = 0; pass < 2; ++pass) chart->layout()->activate();
        const auto* axis = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
        // -1 marks a missing or non-category axis, which fails the checks below.
        return axis ? axis->count() : -1;
    };
    const int wide = labelsAt(1600);
    const int narrow = labelsAt(400);
    // At 1600 pixels the cap of 24 labels applies.
    EXPECT_EQ(wide, 24);
    EXPECT_GE(narrow, 2);
    // At most one label for every 22 pixels of plot width.
    EXPECT_LE(narrow, static_cast<int>(chart->plotArea().width() / 22));
    EXPECT_EQ(labelsAt(1600), wide) << "a chart made wide again shows all its labels again";
    scene.removeItem(chart.get());
}

}  // namespace
}  // namespace orx::charts
