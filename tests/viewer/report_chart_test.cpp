/*
 * Tests the chart commands of a report page on DB102's STATSPACK history. Each test selects grid
 * cells, triggers actions by caption, waits with settle() for the page's worker, then checks the
 * chart documents in ChartPanels and the items of the charts book. SetUp points ORX_HOME at a
 * temporary directory before building the page. TearDown destroys the page before unsetting it.
 * reportRuns() counts the report runs a build needed, which the tests compare with the number of
 * snapshot pairs.
 */
#include "viewer/report_chart_controller.h"

#include "viewer/charts/chart_panels.h"
#include "viewer/report_grid_view.h"
#include "viewer/report_page.h"
#include "viewer/report_tree.h"

#include "activity_report_page.h"

#include "../support/report_history.h"

#include <QAction>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace orx::testing {
namespace {

// The statistic charted by most tests and the series title it produces.
const QString kStatistic = QStringLiteral("user calls");
const QString kTitle = QStringLiteral("DB102:1: user calls - Total");

// A report page on DB102's STATSPACK history showing "Instance Activity Statistics" for today.
class ReportChartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // ORX_HOME is set before the page is built, so the page sees the temporary home from the
        // start.
        qputenv("ORX_HOME", home_.path().toUtf8());
        database_ = ReportHistory::instance().database(false);
        repository_ = ReportHistory::instance().repository();
        page_ = showActivityReport(*database_, *repository_, prompts_, errors_,
                                   home_.filePath(QStringLiteral("orxchart.cfg")));
        ASSERT_TRUE(page_);
        // An empty grid means the report did not run; the collected errors are printed to show
        // why.
        ASSERT_GT(page_->gridModel().rowCount(), 0) << errors_.join(u'|').toStdString();
    }
    void TearDown() override {
        // The page goes first, while ORX_HOME still points at the temporary home.
        page_.reset();
        qunsetenv("ORX_HOME");
    }

    // Waits for the build and for the report run it may start.
    void settle() { testing::settle(*page_); }
    // Column 0 holds the statistic name, so the scan of values starts at column 1. An invalid
    // index comes back when no row and header match, e.g. a misspelt statistic.
    QModelIndex cell(const QString& statistic, const QString& column = QStringLiteral("Total")) const {
        const reports::ReportGridModel& model = page_->gridModel();
        for (int row = 0; row < model.rowCount(); ++row)
            for (int field = 1; field < model.columnCount(); ++field)
                if (model.index(row, 0).data().toString() == statistic &&
                    model.headerData(field, Qt::Horizontal).toString() == column)
                    return model.index(row, field);
        return {};
    }
    // Making the cell current selects it as a click would, which is what the chart commands read.
    void select(const QModelIndex& index) const { page_->gridView()->table()->setCurrentIndex(index); }
    void trigger(const QString& caption) const {
        // Actions are looked up on the charts controller first, then on the panels. A missing
        // caption fails the assertion and returns from this helper only.
        QAction* action = page_->charts().action(caption);
        if (!action) action = panels().action(caption);
        ASSERT_NE(action, nullptr) << caption.toStdString();
        action->trigger();
    }
    ChartPanels& panels() const { return *page_->chartPanels(); }
    const charts::ChartDocument& chart(const QString& panel = QStringLiteral("Chart1")) const {
        return panels().document(panel);
    }
    // Snapshots of the page's interval.
    int snapshotsShown() const {
        const reports::IntervalSelection& selection = page_->selection();
        // Start and finish may lie in either order, hence abs, and the count includes both ends:
        // positions 2 and 7 give 6 snapshots, or 5 pairs.
        return std::abs(selection.positionOf(selection.interval().finish) - selection.positionOf(selection.interval().start)) + 1;
    }
    QStringList labels(const charts::ChartSeries& series) const {
        QStringList texts;
        for (const charts::ChartPoint& point : series.points) texts.append(point.label);
        return texts;
    }

    QTemporaryDir home_;
    ScriptedPrompts prompts_;
    QStringList errors_;
    std::unique_ptr<db::DbSession> database_;
    std::unique_ptr<db::DbSession> repository_;
    std::unique_ptr<ReportPage> page_;
};

TEST_F(ReportChartTest, RefreshChartsTheSelectedCellOncePerSnapshotPairAndOnlyOnce) {
    ASSERT_TRUE(cell(kStatistic).isValid());
    select(cell(kStatistic));
    trigger(QStringLiteral("Refresh STATSPACK Chart"));
    // Right after the trigger the build runs in the worker, and the report tree is disabled until
    // it ends.
    EXPECT_TRUE(page_->isBusy()) << "the chart builds in the page's worker";
    EXPECT_FALSE(page_->reportTree()->isEnabled());
    settle();

    // Each pair of adjacent snapshots yields one point and one report run.
    const int pairs = snapshotsShown() - 1;
    ASSERT_EQ(chart().series.size(), 1u) << errors_.join(u'|').toStdString();
    const charts::ChartSeries& series = chart().series.front();
    EXPECT_EQ(series.title, kTitle);
    EXPECT_EQ(int(series.points.size()), pairs);
    EXPECT_TRUE(std::all_of(series.points.begin(), series.points.end(),
                            [](const charts::ChartPoint& point) { return point.value && *point.value > 0; }));
    EXPECT_EQ(page_->charts().reportRuns(), pairs);
    EXPECT_EQ(panels().selectedSeries(), QStringList{series.name}) << "the last series is selected";
    const QModelIndexList selected = page_->gridView()->table()->selectionModel()->selectedIndexes();
    // After the build the grid selection is the charted cell alone.
    EXPECT_EQ(selected, QModelIndexList{cell(kStatistic)}) << "and so is its cell";

    // A second refresh of the same cell reuses the built item: no new runs and no second series.
    trigger(QStringLiteral("Refresh STATSPACK Chart"));
    settle();
    EXPECT_EQ(page_->charts().reportRuns(), pairs) << "an item built for the interval is not built again";
    EXPECT_EQ(chart().series.size(), 1u) << "the same cell makes no second item";
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'|').toStdString();
    EXPECT_TRUE(prompts_.entries().isEmpty()) << prompts_.texts().join(u'|').toStdString();
}

TEST_F(ReportChartTest, FunctionSeriesFollowTheirSourceThroughRebuildsAndRemoval) {
    select(cell(kStatistic));
    trigger(QStringLiteral("Refresh STATSPACK Chart"));
    settle();
    ASSERT_EQ(chart().series.size(), 1u);
    const QString source = chart().series.front().name;
    panels().selectSeries({source});
    // The trend series is computed from the selected source and gets the same point labels.
    trigger(QStringLiteral("Add Trend For Selected Series"));
    ASSERT_EQ(chart().series.size(), 2u);
    EXPECT_EQ(chart().series.back().title, "Trend - " + kTitle);
    EXPECT_EQ(labels(chart().series.back()), labels(chart().series.front()));

    const int runs = page_->charts().reportRuns();
    // Changing the labels to include the time rebuilds the item, and the function series is
    // recomputed from it.
    trigger(QStringLiteral("Show Time"));
    settle();
    EXPECT_GT(page_->charts().reportRuns(), runs) << "new point labels rebuild the chart";
    ASSERT_EQ(chart().series.size(), 2u);
    EXPECT_TRUE(chart().series.front().points.front().label.contains(u'/')) << "snap id and time";
    EXPECT_EQ(labels(chart().series.back()), labels(chart().series.front())) << "the function is computed again";

    panels().selectSeries({source});
    // Removing the source also removes its function series and empties the book.
    trigger(QStringLiteral("Remove Selected Series From Chart"));
    EXPECT_TRUE(chart().series.empty()) << "the function series goes with its source";
    EXPECT_TRUE(page_->charts().book().items().empty());
}

TEST_F(ReportChartTest, CancelStopsTheBuildAndTheNextRefreshBuildsTheItem) {
    const auto& snapshots = page_->selection().snapshots();
    // The whole history is selected, so the build has the most snapshots to work through when
    // Cancel is clicked.
    page_->selection().setStart(std::min(snapshots.front().snapId, snapshots.back().snapId));
    page_->selection().setFinish(std::max(snapshots.front().snapId, snapshots.back().snapId));
    select(cell(kStatistic));
    trigger(QStringLiteral("Refresh STATSPACK Chart"));
    ASSERT_TRUE(page_->isBusy());
    QTest::mouseClick(page_->cancelButton(), Qt::LeftButton);
    // The button is disabled at once, before the worker reacts.
    EXPECT_FALSE(page_->cancelButton()->isEnabled());
    settle();
    EXPECT_TRUE(page_->reportTree()->isEnabled());
    EXPECT_TRUE(page_->cancelButton()->isHidden());
    ASSERT_EQ(page_->charts().book().items().size(), 1u);
    // The worker may have finished the item before the click reached it; then there is nothing left.
    const bool stopped = page_->charts().book().items().front().builtMark == -1;
    EXPECT_EQ(chart().series.front().points.empty(), stopped) << "a stopped item keeps its old, empty series";

    const int runs = page_->charts().reportRuns();
    trigger(QStringLiteral("Refresh STATSPACK Chart"));
    settle();
    // The next refresh runs reports again only if the earlier build was stopped.
    EXPECT_EQ(page_->charts().reportRuns() > runs, stopped);
    ASSERT_EQ(chart().series.size(), 1u);
    EXPECT_EQ(int(chart().series.front().points.size()), snapshotsShown() - 1);
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'|').toStdString();
}

TEST_F(ReportChartTest, TrendAndHourlyAverageCommandsAddTheirSeries) {
    const auto& snapshots = page_->selection().snapshots();
    const qint64 first = std::min(snapshots.front().snapId, snapshots.back().snapId);
    // Two snapshot ranges, so the trend series gets one point per range, labelled first-last.
    ASSERT_TRUE(page_->selection().trendRanges().add(first, first + 5));
    ASSERT_TRUE(page_->selection().trendRanges().add(first + 10, first + 20));
    select(cell(kStatistic));
    trigger(QStringLiteral("Create Trend Graph For Selected Statistics"));
    settle();
    ASSERT_EQ(chart().series.size(), 1u) << errors_.join(u'|').toStdString();
    EXPECT_EQ(chart().series.front().title, "Trend " + kTitle);
    EXPECT_EQ(labels(chart().series.front()),
              QStringList({QStringLiteral("%1-%2").arg(first).arg(first + 5),
                           QStringLiteral("%1-%2").arg(first + 10).arg(first + 20)}));

    select(cell(kStatistic));
    trigger(QStringLiteral("Average By Hour"));
    settle();
    ASSERT_EQ(chart().series.size(), 2u);
    const charts::ChartSeries& hourly = chart().series.back();
    EXPECT_EQ(hourly.title, "Hourly Avg: " + kTitle);
    // The hourly average always has 24 points, labelled 0:00 through 23:00.
    ASSERT_EQ(hourly.points.size(), 24u);
    EXPECT_EQ(hourly.points.front().label, "0:00");
    EXPECT_EQ(hourly.points.back().label, "23:00");
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'|').toStdString();
}

TEST_F(ReportChartTest, ADoubleClickChartsANumberAndClosingAPanelDiscardsOnlyItsItems) {
    select(cell(kStatistic));
    trigger(QStringLiteral("Add To Chart"));
    settle();
    panels().addPanel();
    // The new panel becomes active, and the double-clicked value is charted there.
    ASSERT_EQ(panels().activePanel(), "Chart2");
    QTableView* grid = page_->gridView()->table();
    const QModelIndex commits = cell(QStringLiteral("user commits"));
    grid->scrollTo(commits);
    const QPoint where = grid->visualRect(commits).center();
    // The view takes a double-click for the cell pressed before it.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, where);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, where);
    ASSERT_TRUE(page_->isBusy()) << "a double-click on a number charts it";
    settle();
    ASSERT_EQ(chart(QStringLiteral("Chart2")).series.size(), 1u);
    EXPECT_EQ(chart(QStringLiteral("Chart2")).series.front().title, "DB102:1: user commits - Total");
    EXPECT_EQ(page_->charts().book().items().size(), 2u);

    // Closing Chart2 discards its item only, while Chart1's item and series stay.
    panels().closePanel(QStringLiteral("Chart2"));
    ASSERT_EQ(page_->charts().book().items().size(), 1u);
    EXPECT_EQ(page_->charts().book().items().front().chart, "Chart1");
    ASSERT_EQ(chart().series.size(), 1u);
    EXPECT_EQ(chart().series.front().title, kTitle);
}

TEST_F(ReportChartTest, CommandsWithoutAChartableSelectionSayWhatIsMissing) {
    // %1 is filled per command with what it would build.
    const QString pick = QStringLiteral("Please, select the statistic(s) value in the report grid you want to build %1 for. "
                                        "You can use Ctrl or Shift keys to select multiple statistics at once. ");
    struct Case {
        const char* command;
        bool numberSelected;
        QString message;
    };
    const std::vector<Case> cases = {
        {"Add To Chart", false, pick.arg(QStringLiteral("graph"))},
        {"Create STATSPACK Graph For Selected Statistics", false, pick.arg(QStringLiteral("graph"))},
        {"Create Trend Graph For Selected Statistics", false, pick.arg(QStringLiteral("trend graph"))},
        {"Create Trend Graph For Selected Statistics", true, QStringLiteral("Please, specify snapshot ranges.")},
        {"Add Moving Average For Selected Series", true,
         QStringLiteral("You must select chart series in the \"Series List\" list box to build moving average series for.")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.command);
        // Clearing the prompts makes lastText refer to this case alone.
        prompts_.clear();
        // Index (0, 0) is a statistic name rather than a number, so it counts as no chartable
        // selection.
        select(test.numberSelected ? cell(kStatistic) : page_->gridModel().index(0, 0));
        trigger(QString::fromLatin1(test.command));
        // A refused command starts no build and adds no item.
        EXPECT_FALSE(page_->isBusy());
        EXPECT_EQ(prompts_.lastText(), test.message);
        EXPECT_TRUE(page_->charts().book().items().empty());
    }
}

}  // namespace
}  // namespace orx::testing
