/*
 * Tests DatabaseOverviewPage on the shared report history. SetUp stores two overview statistic
 * properties for the 10.2 non-AWR Instance Activity Statistics report, then shows the page, opens
 * it and waits for its background work. TearDown destroys the page before deleting those
 * properties, so the shared repository keeps no test rows. Tests read the page's selectors,
 * charts, list and model and drive it through actions and emitted signals.
 */
#include "viewer/database_overview_page.h"

#include "alerting/alert_history.h"
#include "alerting/property_store.h"
#include "charts/render/chart_builder.h"
#include "reports/execution/report_runner.h"
#include "viewer/alert_history_view.h"
#include "viewer/charts/chart_panel_view.h"
#include "viewer/charts/overview_chart_frame.h"

#include "../support/report_history.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLegend>
#include <QLegendMarker>
#include <QListWidget>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace orx::testing {
namespace {

// The overview of DB102's STATSPACK history with "user calls" and "user commits" marked for it.
class DatabaseOverviewPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        repository_ = ReportHistory::instance().repository();
        // The report is found by title, version and an AWR flag of 'N', and its SQL becomes each
        // property's query.
        const qint64 reportId = ReportHistory::number(
            *repository_, QStringLiteral("select id from worx_reports where title = 'Instance Activity Statistics' "
                                         "and version = '10.2.' and awr = 'N'"));
        const reports::ReportNode report = reports::ReportRunner(*repository_).readReport(reportId);
        for (const char* statistic : {"user calls", "user commits"}) {
            // Each property watches field 1 of the rows whose STATNAME equals the statistic, and
            // its statName adds " - Total", which line titles show after "DB102:1: ".
            alerting::StatisticProperty property;
            property.reportId = reportId;
            property.dbid = ReportHistory::kDbid;
            property.instanceNumber = 1;
            property.fieldNumber = 1;
            property.referenceField = QStringLiteral("STATNAME");
            property.referenceValue = QString::fromLatin1(statistic);
            property.statName = property.referenceValue + QStringLiteral(" - Total");
            property.query = report.sql;
            property.message = QStringLiteral("Alert message.");
            property.overview = true;
            store().insert(property);
            // insert fills property.id, which TearDown removes and the signal checks compare
            // against.
            ids_.push_back(property.id);
        }
        page_ = std::make_unique<DatabaseOverviewPage>(
            std::shared_ptr<db::DbSession>(ReportHistory::instance().database(false)), *repository_, false,
            DatabaseOverviewPage::Services{prompts_, [this](const QString& message) { errors_.append(message); }, 6});
        page_->resize(1200, 900);
        page_->show();
        // The page must be exposed before open so its charts are built on a shown window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
        ASSERT_TRUE(page_->open());
        // Waiting here makes every test begin from a finished build.
        page_->work().wait();
        ASSERT_TRUE(errors_.isEmpty()) << errors_.join(u'|').toStdString();
    }
    void TearDown() override {
        page_.reset();
        for (qint64 id : ids_) store().remove(id);
    }

    alerting::PropertyStore store() { return alerting::PropertyStore(*repository_); }
    // Gives the pie only when the frame's chart holds exactly one series that is a pie; otherwise
    // null.
    static QPieSeries* pieOf(OverviewChartFrame* frame) {
        const QList<QAbstractSeries*> series = frame->view()->chart()->series();
        return series.size() == 1 ? qobject_cast<QPieSeries*>(series.front()) : nullptr;
    }

    ScriptedPrompts prompts_;
    QStringList errors_;
    std::unique_ptr<db::DbSession> repository_;
    std::vector<qint64> ids_;
    std::unique_ptr<DatabaseOverviewPage> page_;
};

TEST_F(DatabaseOverviewPageTest, OpensOnTheLastSnapshotsWithTheLineChartAndReadablePies) {
    EXPECT_EQ(page_->caption(), QStringLiteral("Database Overview for \"DB102:1\""));
    EXPECT_EQ(page_->databaseSelector()->currentText(), QStringLiteral("DB102:1"));
    EXPECT_EQ(page_->startSelector()->currentIndex(), 5) << "SnapCnt 6";
    EXPECT_EQ(page_->finishSelector()->currentIndex(), 0);
    ASSERT_EQ(page_->statisticsList()->count(), 2);
    EXPECT_EQ(page_->statisticsList()->item(0)->checkState(), Qt::Checked);

    const charts::ChartDocument& line = page_->lineChart()->view()->document();
    EXPECT_EQ(line.title, page_->caption());
    ASSERT_EQ(line.series.size(), 2u);
    EXPECT_EQ(line.series[0].title, QStringLiteral("DB102:1: user calls - Total"));
    // Six snapshots give five points per line, and at least one value above zero shows real data
    // was read.
    EXPECT_EQ(line.series[0].points.size(), 5u);
    EXPECT_TRUE(std::any_of(line.series[0].points.begin(), line.series[0].points.end(),
                            [](const charts::ChartPoint& point) { return point.value > 0; }));

    const QPieSeries* waits = pieOf(page_->waitsChart());
    ASSERT_TRUE(waits);
    EXPECT_EQ(waits->count(), 5);
    // Keeps the largest slice, starting from the first; on equal values the earlier slice stays.
    const QPieSlice* biggest = waits->slices().front();
    for (const QPieSlice* slice : waits->slices()) {
        EXPECT_TRUE(slice->isLabelVisible());
        EXPECT_TRUE(slice->label().contains(QStringLiteral("<br>"))) << slice->label().toStdString();
        if (slice->value() > biggest->value()) biggest = slice;
    }
    EXPECT_TRUE(biggest->isExploded());
    EXPECT_DOUBLE_EQ(biggest->explodeDistanceFactor(), 0.2);
    ASSERT_TRUE(pieOf(page_->responseChart()));
    EXPECT_EQ(pieOf(page_->responseChart())->count(), 3);
    EXPECT_EQ(page_->responseChart()->view()->chart()->title(), QStringLiteral("Response Time"));
}

// Unchecking hides the series in place: the same QChart object, no further report run and no work
// started. Lines are named "OvrSeries" plus their row in the statistics list.
TEST_F(DatabaseOverviewPageTest, UncheckingAStatisticOrClickingItsLegendEntryHidesItsLineInTheSameChart) {
    const QChart* before = page_->lineChart()->view()->chart();
    const int runs = page_->model().reportRuns();
    page_->statisticsList()->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(page_->lineChart()->view()->chart(), before);
    EXPECT_EQ(page_->model().reportRuns(), runs);
    EXPECT_FALSE(page_->work().isRunning());
    for (const QAbstractSeries* series : charts::qtSeriesOf(*before, QStringLiteral("OvrSeries1")))
        EXPECT_FALSE(series->isVisible());
    for (const QAbstractSeries* series : charts::qtSeriesOf(*before, QStringLiteral("OvrSeries0")))
        EXPECT_TRUE(series->isVisible());
    EXPECT_FALSE(page_->model().statistics()[1].checked);

    // A click on the first line's legend entry clears its check box as well.
    const QList<QLegendMarker*> markers = before->legend()->markers();
    const auto marker = std::find_if(markers.begin(), markers.end(), [](QLegendMarker* each) {
        return each->series()->objectName() == QLatin1String("OvrSeries0");
    });
    ASSERT_NE(marker, markers.end());
    // Emitting clicked directly stands in for a mouse click on the legend marker.
    emit (*marker)->clicked();
    EXPECT_EQ(page_->statisticsList()->item(0)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(page_->model().statistics()[0].checked);
    for (const QAbstractSeries* series : charts::qtSeriesOf(*before, QStringLiteral("OvrSeries0")))
        EXPECT_FALSE(series->isVisible());
}

TEST_F(DatabaseOverviewPageTest, ModeSwitchesShowTheirPiesAndTurnTheOthersOff) {
    // The four mode actions act as one choice: picking Per Transaction unchecks the others,
    // retitles the pies and sets the model's mode.
    page_->action(QStringLiteral("Per Transaction"))->trigger();
    EXPECT_EQ(page_->responseChart()->view()->chart()->title(), QStringLiteral("Response Time Per Transaction"));
    EXPECT_EQ(page_->serviceChart()->view()->chart()->title(), QStringLiteral("Service Time Per Transaction"));
    for (const char* other : {"Total", "Per Execution", "Per Call"})
        EXPECT_FALSE(page_->action(QString::fromLatin1(other))->isChecked()) << other;
    EXPECT_EQ(page_->model().mode(), charts::OverviewMode::PerTransaction);
}

// Enlarging hides the other charts, the selector panel and the list panel, and a double click on
// the enlarged view brings them back. The pie splitter then holds three sizes with the outer two
// within 12 pixels. At 1600 wide, the first two are near 400 and the third exceeds 700.
TEST_F(DatabaseOverviewPageTest, AChartEnlargesToThePageAndGivesItBack) {
    page_->waitsChart()->enlargeButton()->click();
    EXPECT_TRUE(page_->waitsChart()->isVisible());
    for (QWidget* hidden : {static_cast<QWidget*>(page_->lineChart()), static_cast<QWidget*>(page_->responseChart()),
                            static_cast<QWidget*>(page_->serviceChart()), page_->selectorPanel(), page_->listPanel()})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();

    QTest::mouseDClick(page_->waitsChart()->view()->viewport(), Qt::LeftButton);
    for (QWidget* shown : {static_cast<QWidget*>(page_->lineChart()), static_cast<QWidget*>(page_->responseChart()),
                           static_cast<QWidget*>(page_->serviceChart()), page_->selectorPanel(), page_->listPanel()})
        EXPECT_TRUE(shown->isVisible()) << shown->objectName().toStdString();
    const QList<int> thirds = page_->pieSplitter()->sizes();
    ASSERT_EQ(thirds.size(), 3);
    EXPECT_NEAR(thirds[0], thirds[2], 12);

    page_->resize(1600, 900);
    QCoreApplication::processEvents();
    const QList<int> quarters = page_->pieSplitter()->sizes();
    EXPECT_NEAR(quarters[0], 400, 12);
    EXPECT_NEAR(quarters[1], 400, 12);
    EXPECT_GT(quarters[2], 700);
}

TEST_F(DatabaseOverviewPageTest, ReversedIntervalIsRefusedAndDoubleClickAsksForTheProperties) {
    page_->startSelector()->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the signal is emitted to stand in for a user's
    // pick.
    emit page_->startSelector()->activated(0);
    page_->finishSelector()->setCurrentIndex(3);
    emit page_->finishSelector()->activated(3);
    // Start at index 0, the newest, after finish at index 3 is a reversed interval; refresh shows
    // the message and starts no work.
    page_->action(QStringLiteral("Refresh Database Overview"))->trigger();
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Invalid snapshot interval is specified."));
    EXPECT_FALSE(page_->work().isRunning());

    QSignalSpy requested(page_.get(), &DatabaseOverviewPage::propertiesRequested);
    // A double click asks for the properties of that row's statistic, identified by its stored id.
    emit page_->statisticsList()->itemDoubleClicked(page_->statisticsList()->item(1));
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.front().front().toLongLong(), ids_[1]);
}

TEST_F(DatabaseOverviewPageTest, TheAlertListShowsTheDatabaseOrTheClickedStatistic) {
    alerting::AlertHistory history(*repository_);
    for (const qint64 id : ids_) {
        // One alert is recorded for each stored property, so the database has two alerts.
        alerting::AlertRecord alert{0, id, {}, 5, QDateTime::currentDateTime(), QStringLiteral("crossed"), {}, false, {}};
        history.record(alert);
    }
    AlertHistoryView& alerts = *page_->alertList();
    alerts.refresh();
    EXPECT_EQ(alerts.alerts().size(), 2u) << "Show All Alerts lists the whole database";

    // Clicking a statistic narrows the list to its own alerts.
    emit page_->statisticsList()->itemClicked(page_->statisticsList()->item(1));
    ASSERT_EQ(alerts.alerts().size(), 1u);
    EXPECT_EQ(alerts.alerts().front().statId, ids_[1]);

    alerts.showAllBox()->setChecked(false);
    // Turning Show All Alerts off and back on lists the whole database again and clears the
    // current row of the statistics list.
    alerts.showAllBox()->setChecked(true);
    EXPECT_EQ(alerts.alerts().size(), 2u);
    EXPECT_EQ(page_->statisticsList()->currentRow(), -1);
}

// While refresh runs, the selectors and the refresh action are disabled and the cancel button
// shows. Cancelling and waiting restores them and hides the button without reporting an error.
TEST_F(DatabaseOverviewPageTest, RefreshIsBusyUntilItsWorkEndsAndCancelKeepsWhatWasBuilt) {
    page_->refresh();
    ASSERT_TRUE(page_->work().isRunning());
    EXPECT_FALSE(page_->selectorPanel()->isEnabled());
    EXPECT_FALSE(page_->action(QStringLiteral("Refresh Database Overview"))->isEnabled());
    EXPECT_TRUE(page_->cancelButton()->isVisible());
    page_->cancelButton()->click();
    page_->work().wait();
    EXPECT_TRUE(page_->selectorPanel()->isEnabled());
    EXPECT_FALSE(page_->cancelButton()->isVisible());
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'|').toStdString();
    // Whether the click stopped the build or came after it, every line drawn is whole, and pies are
    // read only after the whole line chart.
    const auto& items = page_->model().items();
    // whole is true when every item has a builtMark of 1; pies must be empty unless whole holds.
    const bool whole = std::all_of(items.begin(), items.end(), [](const charts::ChartItem& item) { return item.builtMark == 1; });
    for (const charts::ChartItem& item : items)
        EXPECT_TRUE(item.series.points.empty() || item.series.points.size() == 5u);
    EXPECT_TRUE(whole || page_->model().pies().waits.points.empty());
}

}  // namespace
}  // namespace orx::testing
