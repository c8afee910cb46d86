/*
 * Checks that an overview line for a statistic property matches what SeriesBuilder builds for the
 * same report cell. The test parameter picks STATSPACK or AWR history. saveProperty runs the
 * report over the last snapshot pair to find the Total column, then stores a property marked for
 * the overview. The model is opened and refreshed, and its single item is compared with a series
 * built from a ChartBook over the model's own selected interval. The destructor removes the stored
 * property so the shared repository does not carry it into other tests.
 */
#include "alerting/property_store.h"
#include "charts/building/series_builder.h"
#include "charts/overview/overview_model.h"
#include "prompt/scripted_prompts.h"
#include "reports/execution/report_runner.h"

#include "../building/charted_history.h"

#include <gtest/gtest.h>

namespace orx::charts {
namespace {

// A statistic property of DB102 marked for the overview draws the same line as the report page's
// chart of its cell.
class OverviewLineChartTest : public ::testing::TestWithParam<bool> {
protected:
    // store_ is built from history_'s repository, so history_ must stay declared before store_.
    OverviewLineChartTest() : history_(GetParam()), store_(history_.repository()) {}
    ~OverviewLineChartTest() override {
        // Only a property that insert() saved has an id to remove, so a test that fails before
        // saving leaves nothing to clean up.
        if (property_.isSaved()) store_.remove(property_.id);
    }

    // "user calls" - Total of Instance Activity Statistics, stored as the properties page stores it.
    void saveProperty(const reports::ReportNode& report) {
        const qint64 last = history_.snapshots().back().snapId;
        // A run over just the last pair is enough to learn the column titles; its values are not
        // used.
        const reports::ReportTable table = reports::ReportRunner::run(report, history_.session(), {history_.entry(), last - 1, last});
        property_.reportId = report.id;
        property_.dbid = history_.entry().dbid;
        property_.instanceNumber = history_.entry().instanceNumber;
        // The first column's title is the field whose value, "user calls", picks the row.
        property_.referenceField = table.columns.at(0).title;
        property_.referenceValue = QStringLiteral("user calls");
        // Defaults to column 1, then is overwritten with the index of a column titled Total if the
        // run produced one.
        property_.fieldNumber = 1;
        for (std::size_t c = 0; c < table.columns.size(); ++c)
            if (table.columns[c].title == QLatin1String("Total")) property_.fieldNumber = static_cast<int>(c);
        property_.statName = QStringLiteral("user calls - Total");
        property_.query = report.sql;
        property_.message = QStringLiteral("Alert message.");
        property_.color = QStringLiteral("$00FF8000");
        property_.seriesKind = alerting::SeriesKind::Area;
        property_.overview = true;
        property_.awr = GetParam();
        store_.insert(property_);
    }

    ChartedHistory history_;
    alerting::PropertyStore store_;
    alerting::StatisticProperty property_;
};

TEST_P(OverviewLineChartTest, PropertySeriesEqualsTheChartBuildersSeriesOfItsCell) {
    const reports::ReportNode report = history_.report(QStringLiteral("Instance Activity Statistics"));
    saveProperty(report);
    ScriptedPrompts prompts;
    // Opened with a snapshot count of 8, which covers all eight snapshots of the history and so
    // gives seven pairs.
    OverviewModel model({prompts, history_.session(), history_.repository(), GetParam(), 8, true, {}, templateLook()});
    ASSERT_TRUE(model.open(history_.entry().key, true));
    ASSERT_EQ(model.statistics().size(), 1u);
    ASSERT_TRUE(model.refreshNow());

    ChartBook book;
    history_.chart(book, report, QStringLiteral("user calls"), QStringLiteral("Total"));
    const reports::IntervalSelection::Interval interval = model.selection().interval();
    // The request takes the model's own interval so both builders cover the same snapshots; start
    // and finish are dereferenced because refreshNow has just succeeded with them.
    const BuildRequest request{QStringLiteral("Chart1"), history_.entry(), GetParam(),
                               {*interval.start, *interval.finish}, {false, true, {}}};
    const auto built = SeriesBuilder(history_.session()).build(book.itemsOf(QStringLiteral("Chart1")), request);
    ASSERT_EQ(built.size(), 1u);

    ASSERT_EQ(model.items().size(), 1u);
    const ChartSeries& line = model.items().front().series;
    EXPECT_EQ(line.points.size(), 7u) << "eight snapshots, seven pairs";
    // Equal points show that the overview and the report chart compute the same deltas and labels.
    EXPECT_EQ(line.points, built.front().series.points);
    // The title puts the database key and a colon before the statName.
    EXPECT_EQ(line.title, history_.entry().key + QStringLiteral(": user calls - Total"));
    EXPECT_EQ(line.type, SeriesType::Area);
    EXPECT_EQ(line.color, QColor(0x00, 0x80, 0xFF));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OverviewLineChartTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Awr" : "Statspack"; });

}  // namespace
}  // namespace orx::charts
