/*
 * Exercises OverviewModel over DB4's four-snapshot history: opening, interval checks, refresh,
 * checking and unchecking series, pie modes and interval shortcuts. The fixture opens a STATSPACK
 * session on DB4 and the shared report repository. It inserts four properties for DB4: two
 * STATSPACK overview ones, one not marked for the overview and one marked but for AWR, so only the
 * first two should appear. Each test opens a model through openModel, drives its selection and
 * refreshNow, and reads items, pies and documents back. prompts_ collects every message the model
 * shows, and the destructor removes the inserted properties by id.
 */
#include "alerting/property_store.h"
#include "charts/overview/overview_model.h"
#include "prompt/scripted_prompts.h"

#include "overview_history.h"

#include <gtest/gtest.h>

namespace orx::charts {
namespace {

using orx::testing::ReportHistory;
using testing::OverviewHistory;

// Builds a property for DB4 instance 1 whose query takes the change in one sysstat counter between
// the begin and end snapshots, bound through :pBgnSnap, :pEndSnap, :pDbId and :pInstNum.
alerting::StatisticProperty overviewProperty(const QString& statName, bool overview, bool awr) {
    alerting::StatisticProperty property;
    property.dbid = OverviewHistory::kDb4;
    property.instanceNumber = 1;
    property.reportId = 1;
    // Column 1 of the query is the Total difference.
    property.fieldNumber = 1;
    // Matches the alias of the query's first column, so a row is picked by its E.NAME value.
    property.referenceField = QStringLiteral("E.NAME");
    property.referenceValue = statName;
    property.statName = statName + QStringLiteral(" - Total");
    property.query = QStringLiteral("select e.name \"E.NAME\", e.value - b.value \"Total\" from stats$sysstat b, stats$sysstat e "
                                    "where b.snap_id = :pBgnSnap and e.snap_id = :pEndSnap and b.dbid = :pDbId "
                                    "and e.dbid = b.dbid and b.instance_number = :pInstNum "
                                    "and e.instance_number = b.instance_number and e.name = b.name");
    property.message = QStringLiteral("Alert message.");
    property.color = QStringLiteral("$000000FF");
    property.overview = overview;
    property.awr = awr;
    return property;
}

// DB4's four snapshots on the overview, with overview statistics of its own in the repository.
class OverviewModelTest : public ::testing::Test {
protected:
    OverviewModelTest()
        : database_(OverviewHistory::instance().database(QStringLiteral("DB4"))),
          repository_(ReportHistory::instance().repository()),
          store_(*repository_) {
        // Each property is a copy that insert fills in; its id is read afterwards and kept for
        // removal in the destructor.
        for (auto property : {overviewProperty(QStringLiteral("user calls"), true, false),
                              overviewProperty(QStringLiteral("user commits"), true, false),
                              overviewProperty(QStringLiteral("parse count (total)"), false, false),
                              overviewProperty(QStringLiteral("execute count"), true, true)}) {
            store_.insert(property);
            ids_.push_back(property.id);
        }
    }
    ~OverviewModelTest() override {
        for (qint64 id : ids_) store_.remove(id);
    }

    // snapCount sets how many of the newest snapshots the initial interval covers; the default of
    // 10 exceeds DB4's four, so the whole history is taken. The model is returned even if open
    // fails, after recording the failure.
    std::unique_ptr<OverviewModel> openModel(int snapCount = 10) {
        auto model = std::make_unique<OverviewModel>(
            OverviewModel::Setup{prompts_, *database_, *repository_, false, snapCount, true, {}, templateLook()});
        EXPECT_TRUE(model->open({}, true));
        return model;
    }

    // The selection lists snapshots newest first: the tests treat front as the newest and back as
    // the oldest.
    std::vector<qint64> snapIds(const OverviewModel& model) const {
        std::vector<qint64> ids;
        for (const reports::Snapshot& snapshot : model.selection().snapshots()) ids.push_back(snapshot.snapId);
        return ids;
    }

    ScriptedPrompts prompts_;
    std::unique_ptr<db::DbSession> database_;
    std::unique_ptr<db::DbSession> repository_;
    alerting::PropertyStore store_;
    std::vector<qint64> ids_;
};

TEST_F(OverviewModelTest, OpensOnTheWholeShortHistoryWithTheOverviewStatisticsOfItsKind) {
    const auto model = openModel();
    const auto ids = snapIds(*model);
    ASSERT_EQ(ids.size(), 4u);
    // Start is the oldest snapshot and finish the newest, so the four snapshots give three pairs.
    EXPECT_EQ(model->selection().interval().start, ids.back());
    EXPECT_EQ(model->selection().interval().finish, ids.front());
    EXPECT_EQ(model->caption(), QStringLiteral("Database Overview for \"DB4:1\""));
    // Only the two STATSPACK overview properties are listed: parse count is not an overview
    // statistic and execute count belongs to AWR.
    ASSERT_EQ(model->statistics().size(), 2u);
    EXPECT_EQ(model->statistics()[0].property.statName, QStringLiteral("user calls - Total"));
    EXPECT_EQ(model->statistics()[1].property.statName, QStringLiteral("user commits - Total"));
    EXPECT_TRUE(model->statistics()[0].checked && model->statistics()[1].checked);
}

TEST_F(OverviewModelTest, OpensOnTheLastSnapCountSnapshots) {
    // With a count of 2 the interval is the two newest snapshots, ids[1] to ids[0].
    const auto model = openModel(2);
    const auto ids = snapIds(*model);
    EXPECT_EQ(model->selection().interval().start, ids.at(1));
    EXPECT_EQ(model->selection().interval().finish, ids.at(0));
    EXPECT_TRUE(model->hasDrawableInterval());
    // SnapCnt 1 opens on the newest snapshot alone, which is no interval.
    EXPECT_FALSE(openModel(1)->hasDrawableInterval());
    // Neither opening shows a prompt, not even the one without a drawable interval.
    EXPECT_TRUE(prompts_.texts().isEmpty());
}

TEST_F(OverviewModelTest, MissingOrReversedIntervalDrawsNothing) {
    const auto model = openModel();
    const auto ids = snapIds(*model);
    // Each case pairs a start and finish with the prompt refreshNow must show; the third puts the
    // newest snapshot first, which is reversed.
    const std::pair<std::pair<std::optional<qint64>, std::optional<qint64>>, const char*> cases[] = {
        {{std::nullopt, ids.front()}, "Start snapshot is not specified."},
        {{ids.back(), std::nullopt}, "Finish snapshot is not specified."},
        {{ids.front(), ids.back()}, "Invalid snapshot interval is specified."},
    };
    for (const auto& [interval, message] : cases) {
        // Cleared for each case so the comparison sees only that case's prompt.
        prompts_.clear();
        model->selection().setStart(interval.first);
        model->selection().setFinish(interval.second);
        EXPECT_FALSE(model->refreshNow()) << message;
        EXPECT_EQ(prompts_.texts(), QStringList{QString::fromLatin1(message)});
        // A failed refresh on a model never drawn leaves both the line items and the wait pie
        // empty.
        EXPECT_TRUE(model->items().empty());
        EXPECT_TRUE(model->pies().waits.points.empty());
    }
}

TEST_F(OverviewModelTest, RefreshDrawsEveryStatisticAndThePies) {
    const auto model = openModel();
    ASSERT_TRUE(model->refreshNow());
    ASSERT_EQ(model->items().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const ChartSeries& series = model->items()[static_cast<std::size_t>(i)].series;
        // Series are named OvrSeries followed by the statistic's index, which is the name
        // setChecked returns and checkFromSeries takes.
        EXPECT_EQ(series.name, QStringLiteral("OvrSeries%1").arg(i));
        EXPECT_EQ(series.title, QStringLiteral("DB4:1: ") + model->statistics()[static_cast<std::size_t>(i)].property.statName);
        EXPECT_EQ(series.color, QColor(Qt::red));
        EXPECT_EQ(series.points.size(), 3u) << "four snapshots, three pairs";
    }
    // Six equals two statistics times three snapshot pairs.
    EXPECT_EQ(model->reportRuns(), 6);
    const ChartDocument line = model->lineDocument();
    EXPECT_EQ(line.title, QStringLiteral("Database Overview for \"DB4:1\""));
    EXPECT_EQ(line.series.size(), 2u);
    EXPECT_FALSE(model->pies().response(OverviewMode::Total).points.empty());
    EXPECT_FALSE(model->pies().waits.points.empty());
}

TEST_F(OverviewModelTest, UncheckingHidesTheSeriesWithoutABuildAndCheckingShowsItAgain) {
    const auto model = openModel();
    ASSERT_TRUE(model->refreshNow());
    const int runs = model->reportRuns();
    // Kept to show that unchecking neither rebuilds nor clears the series' points.
    const std::vector<ChartPoint> points = model->items()[1].series.points;
    // setChecked returns the name of the series it toggled.
    EXPECT_EQ(model->setChecked(1, false), QStringLiteral("OvrSeries1"));
    EXPECT_FALSE(model->statistics()[1].checked);
    EXPECT_FALSE(model->lineDocument().series[1].visible);
    EXPECT_TRUE(model->lineDocument().series[0].visible);
    EXPECT_EQ(model->items()[1].series.points, points);
    // An unchanged run count shows that hiding a series runs no report.
    EXPECT_EQ(model->reportRuns(), runs);

    // A refresh builds the unchecked statistic too and keeps it hidden, so that checking it later
    // shows an up-to-date line.
    ASSERT_TRUE(model->refreshNow());
    EXPECT_FALSE(model->lineDocument().series[1].visible);
    EXPECT_EQ(model->items()[1].series.points.size(), 3u);
    // The series name leads back to statistic 1, which checking marks and shows.
    model->checkFromSeries(QStringLiteral("OvrSeries1"), true);
    EXPECT_TRUE(model->statistics()[1].checked);
    EXPECT_TRUE(model->lineDocument().series[1].visible);
}

TEST_F(OverviewModelTest, ModesShowTheirPiesUnderTheirTitles) {
    const auto model = openModel();
    ASSERT_TRUE(model->refreshNow());
    // Each mode's expected response and service pie titles; the waits pie keeps one title in every
    // mode.
    const std::tuple<OverviewMode, const char*, const char*> modes[] = {
        {OverviewMode::PerExecution, "Response Time Per Execution", "Service Time Per Execution"},
        {OverviewMode::PerTransaction, "Response Time Per Transaction", "Service Time Per Transaction"},
        {OverviewMode::PerCall, "Response Time Per User Call", "Service Time Per User Call"},
        {OverviewMode::Total, "Response Time", "Service Time"},
    };
    for (const auto& [mode, response, service] : modes) {
        model->setMode(mode);
        EXPECT_EQ(model->responseDocument().title, QLatin1String(response));
        EXPECT_EQ(model->serviceDocument().title, QLatin1String(service));
        ASSERT_EQ(model->responseDocument().series.size(), 1u);
        // setMode alone switches the documents to the pies already read for that mode, with no
        // refresh in between.
        EXPECT_EQ(model->responseDocument().series[0].points, model->pies().response(mode).points);
        EXPECT_EQ(model->serviceDocument().series[0].points, model->pies().service(mode).points);
        EXPECT_EQ(model->waitsDocument().title, QStringLiteral("Top 5 Waits"));
    }
}

TEST_F(OverviewModelTest, ASliceKeepsItsColourInEveryModeAndRefresh) {
    const auto model = openModel();
    ASSERT_TRUE(model->refreshNow());
    const auto colorOf = [](const ChartSeries& pie, const QString& label) -> std::optional<QColor> {
        for (const ChartPoint& point : pie.points)
            if (point.label == label) return point.color;
        return std::nullopt;
    };
    // colorOf gives nullopt for a missing label, which the ASSERT below turns into a failure.
    const auto waitColor = colorOf(model->pies().response(OverviewMode::Total), QStringLiteral("Wait Time"));
    const auto serviceColor = colorOf(model->pies().response(OverviewMode::Total), QStringLiteral("Service Time"));
    ASSERT_TRUE(waitColor && serviceColor);
    EXPECT_NE(*waitColor, *serviceColor);
    // Starting at ids[2] narrows the interval to the newest three snapshots, so the refresh reads
    // different values while each label must keep its colour.
    model->selection().setStart(snapIds(*model).at(2));
    ASSERT_TRUE(model->refreshNow());
    for (OverviewMode mode : kOverviewModes) {
        EXPECT_EQ(colorOf(model->pies().response(mode), QStringLiteral("Wait Time")), waitColor);
        EXPECT_EQ(colorOf(model->pies().response(mode), QStringLiteral("Service Time")), serviceColor);
    }
}

TEST_F(OverviewModelTest, ShortcutsSetTheIntervalWithoutDrawingAndWithoutFallback) {
    const auto model = openModel();
    const auto ids = snapIds(*model);
    // A day holding all four snapshots sets the interval to the whole history; the shortcut does
    // not refresh, so no items appear.
    model->applyParticularDay(QDate(2026, 3, 2));
    EXPECT_EQ(model->selection().interval().start, ids.back());
    EXPECT_EQ(model->selection().interval().finish, ids.front());
    EXPECT_TRUE(model->items().empty());

    // Cancel in the date dialog changes nothing.
    model->selection().setStart(ids.at(1));
    model->applyParticularDay(std::nullopt);
    EXPECT_EQ(model->selection().interval().start, ids.at(1));

    // A day without snapshots leaves both selectors empty: the finish does not fall back to the newest.
    model->applyParticularDay(QDate(2026, 3, 9));
    EXPECT_EQ(model->selection().interval(), (reports::IntervalSelection::Interval{std::nullopt, std::nullopt}));

    // Saved ranges are stored in the repository per database entry and are found again by name
    // after the model reopens.
    reports::SavedSnapshotRanges saved(*repository_, false);
    const reports::DatabaseEntry entry = *model->selection().database();
    saved.save(entry, {QStringLiteral("overview range"), ids.at(2), ids.at(1)});
    ASSERT_TRUE(model->open({}, false));
    EXPECT_TRUE(model->loadSaved(QStringLiteral("overview range")));
    EXPECT_EQ(model->selection().interval(), (reports::IntervalSelection::Interval{ids.at(2), ids.at(1)}));
    // Removed at once so the shared repository does not keep the range for later tests.
    saved.remove(entry, QStringLiteral("overview range"));
    EXPECT_TRUE(model->items().empty());
}

}  // namespace
}  // namespace orx::charts
