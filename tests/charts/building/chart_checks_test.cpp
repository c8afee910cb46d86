/*
 * Checks that each ChartChecks guard passes exactly when it shows no prompt, and that the text it
 * shows is the expected one. The fixture hands a ScriptedPrompts to the checks, so every message
 * lands in a list the test can read. Each scripted answer decides one confirmation. Case tables
 * run each guard through its blocking conditions in turn and end with a case that passes.
 */
#include "charts/building/chart_checks.h"

#include "prompt/scripted_prompts.h"

#include <gtest/gtest.h>

namespace orx::charts {
namespace {

// Row 0 holds a number in column 1 and row 1 holds an empty cell there; the grid cases below rely
// on this layout.
const reports::ReportTable kTable{{{QStringLiteral("STATNAME"), true}, {QStringLiteral("Total"), false}},
                                  {{"user calls", "20.00"}, {"redo size", ""}}};
// The database entry passed wherever a check needs one.
const reports::DatabaseEntry kProd{1, 1, QStringLiteral("PROD:1"), {}, {}, {}};
// Every failed canAddToChart shows this text, trailing space included; canCreateTrend shows the
// same text with "trend graph for".
const char* const kGraph = "Please, select the statistic(s) value in the report grid you want to build graph for. "
                           "You can use Ctrl or Shift keys to select multiple statistics at once. ";

class ChartChecksTest : public ::testing::Test {
protected:
    // What the check said, empty when it passed.
    template <typename Check>
    QString said(Check check) {
        // Cleared first so that entries() and lastText() reflect only this one check.
        prompts_.clear();
        const bool passed = check(checks_);
        // A check must fail exactly when it prompted, so the returned text alone tells both
        // outcomes.
        EXPECT_EQ(passed, prompts_.entries().isEmpty());
        return prompts_.lastText();
    }

    ScriptedPrompts prompts_;
    ChartChecks checks_{prompts_};
};

TEST_F(ChartChecksTest, RefreshNeedsADatabaseAndAnIncreasingInterval) {
    struct Case {
        const reports::DatabaseEntry* database;
        std::optional<qint64> start, finish;
        QString message;
    };
    // One case per blocking condition, in the order the checks meet them; an interval with equal
    // start and finish counts as invalid.
    const Case cases[] = {
        {nullptr, 1, 2, "Database is not specified."},
        {&kProd, std::nullopt, 2, "Start snapshot is not specified."},
        {&kProd, 1, std::nullopt, "Finish snapshot is not specified."},
        {&kProd, 2, 2, "Invalid snapshot interval specified. Start snapshot must be less than finish snapshot."},
        {&kProd, 1, 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(said([&](ChartChecks& checks) { return checks.canRefresh(c.database, c.start, c.finish); }), c.message);
}

TEST_F(ChartChecksTest, AddToChartAndTrendNeedANumberOutsideTheFirstColumn) {
    struct Case {
        int selected;
        std::optional<GridCell> current;
        bool hasSeries;
        bool passes;
    };
    // Column 1 of row 0 passes. The first column, the empty row 1 cell, no current cell and row 5
    // past the table all fail. The first column passes when hasSeries is true or three cells are
    // selected.
    const Case cases[] = {
        {1, GridCell{0, 1}, false, true},   {1, GridCell{0, 0}, false, false}, {1, GridCell{1, 1}, false, false},
        {1, std::nullopt, false, false},    {1, GridCell{0, 0}, true, true},   {3, GridCell{0, 0}, false, true},
        {1, GridCell{5, 1}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(said([&](ChartChecks& checks) { return checks.canAddToChart(kTable, c.selected, c.current, c.hasSeries); }),
                  c.passes ? QString() : QString::fromLatin1(kGraph));
    }
    // Column 0 fails a trend with the graph text, and "graph for" becomes "trend graph for".
    EXPECT_EQ(said([](ChartChecks& checks) { return checks.canCreateTrend(kTable, GridCell{0, 0}, false, 1); }),
              QString::fromLatin1(kGraph).replace(QStringLiteral("graph for"), QStringLiteral("trend graph for")));
    // A number cell passes the grid test, but a last argument of 0 asks for snapshot ranges.
    EXPECT_EQ(said([](ChartChecks& checks) { return checks.canCreateTrend(kTable, GridCell{0, 1}, false, 0); }),
              QStringLiteral("Please, specify snapshot ranges."));
    EXPECT_EQ(said([](ChartChecks& checks) { return checks.canRefreshTrend(nullptr, 2); }),
              QStringLiteral("Database is not specified."));
    EXPECT_EQ(said([](ChartChecks& checks) { return checks.canRefreshTrend(&kProd, 2); }), QString());
}

TEST_F(ChartChecksTest, AveragesAndFunctionsSayWhatIsMissing) {
    EXPECT_EQ(said([](ChartChecks& checks) { return checks.canAverage(5, 5); }),
              QStringLiteral("Invalid snapshot interval specified for analysis. Start snapshot must be less than finish snapshot."));
    EXPECT_EQ(said([](ChartChecks& checks) { return checks.canAverage(4, 5); }), QString());
    const std::pair<SeriesFunction, const char*> functions[] = {
        {SeriesFunction::MovingAverage, "moving average"}, {SeriesFunction::Trend, "trend"}, {SeriesFunction::Smooth, "smooth"}};
    for (const auto& [function, what] : functions) {
        EXPECT_EQ(said([&](ChartChecks& checks) { return checks.canAddFunction(function, 0); }),
                  QStringLiteral("You must select chart series in the \"Series List\" list box to build %1 series for.")
                      .arg(QLatin1String(what)));
        EXPECT_EQ(said([&](ChartChecks& checks) { return checks.canAddFunction(function, 1); }), QString());
    }
}

TEST_F(ChartChecksTest, ClearAsksOnlyAUserAndOnlyWhenThereIsSomething) {
    // Neither of these calls prompts: (true, false) returns false and (false, true) returns true.
    EXPECT_FALSE(checks_.confirmClear(true, false));
    EXPECT_TRUE(checks_.confirmClear(false, true));
    EXPECT_TRUE(prompts_.entries().isEmpty());
    // Only (true, true) asks, and the scripted answer becomes the result.
    prompts_.answer(false);
    EXPECT_FALSE(checks_.confirmClear(true, true));
    prompts_.answer(true);
    EXPECT_TRUE(checks_.confirmClear(true, true));
    // Only the two asking calls left a prompt.
    EXPECT_EQ(prompts_.texts(), QStringList({"Are you sure?", "Are you sure?"}));
}

}  // namespace
}  // namespace orx::charts
