/*
 * Tests OverviewPies::read against the response-time, service-time and wait statements that
 * overviewStatements supplies for a release and kind, run directly over the same interval. Each
 * parameter names a database in the report history (DB102, STATSPACK or AWR) or in the overview
 * history. The fixture takes the first catalogued database and the span from its sixth-newest to
 * its newest snapshot. rowsOf turns a statement's result into labelled numeric rows and pointsOf
 * turns those rows into expected pie points, so every pie is compared slice for slice. Two plain
 * tests cover a release without statements and the interval checks with their prompts.
 */
#include "charts/overview/overview_pies.h"
#include "prompt/scripted_prompts.h"
#include "reports/catalogue/overview_statements.h"
#include "reports/snapshots/snapshot_catalogue.h"

#include "overview_history.h"

#include <gtest/gtest.h>

namespace orx::charts {
namespace {

struct PieCase {
    const char* name;
    const char* database;
    bool awr;
    const char* responseTotal;  // the label of the response statement's total row
    const char* serviceTotal;
};

const PieCase kCases[] = {
    {"DB102", "DB102", false, "Total", "Total"},
    {"DB102_AWR", "DB102", true, "Total Response Time", "Total Service Time"},
    {"DB817", "DB817", false, "Total", "Total"},
    {"DB920", "DB920", false, "Total", "Total"},
};

// DB102 comes from the report tests' history and the other names from the overview history, each
// reached through its instance().
std::unique_ptr<db::DbSession> sessionOf(const PieCase& pieCase) {
    if (QLatin1String(pieCase.database) == QLatin1String("DB102"))
        return orx::testing::ReportHistory::instance().database(pieCase.awr);
    return testing::OverviewHistory::instance().database(QString::fromLatin1(pieCase.database), pieCase.awr);
}

struct Row {
    QString label;
    std::vector<std::optional<double>> values;
};

// The statement's rows as they come, every column after the first as a number.
std::vector<Row> rowsOf(db::DbSession& session, const QString& sql, const reports::DatabaseEntry& database,
                        const SnapshotInterval& interval) {
    db::DbQuery query(session);
    query.setSql(sql);
    // Binds the entry's dbid and instance number with the interval's start and finish snap ids.
    orx::testing::bindInterval(query, {database.dbid, database.instanceNumber, interval.start, interval.finish});
    query.open();
    std::vector<Row> rows;
    for (; !query.eof(); query.next()) {
        Row row{query.field(0).asText(), {}};
        // The AWR wait statement ends with the wait class, a text.
        for (int column = 1; column < query.fieldCount(); ++column)
            row.values.push_back(query.field(column).type() == db::FieldType::Number
                                     ? std::optional<double>(query.field(column).asNumber())
                                     : std::nullopt);
        rows.push_back(std::move(row));
    }
    return rows;
}

// column counts the statement's columns with the label as column 0, hence values.at(column - 1);
// most caps how many leading rows become points, and SIZE_MAX takes them all.
std::vector<ChartPoint> pointsOf(const std::vector<Row>& rows, std::size_t column, std::size_t most = SIZE_MAX) {
    std::vector<ChartPoint> points;
    for (std::size_t i = 0; i < rows.size() && i < most; ++i) points.push_back({rows[i].label, rows[i].values.at(column - 1), {}});
    return points;
}

std::optional<double> valueOf(const std::vector<ChartPoint>& points, const QString& label) {
    for (const ChartPoint& point : points)
        if (point.label == label) return point.value;
    // A missing slice fails the test without stopping it, and the nullopt then trips the caller's
    // ASSERT.
    ADD_FAILURE() << "no slice " << label.toStdString();
    return std::nullopt;
}

// The pies of each release against its three statements run directly over the newest six snapshots.
class OverviewPiesTest : public ::testing::TestWithParam<PieCase> {
protected:
    OverviewPiesTest() : session_(sessionOf(GetParam())) {
        reports::SnapshotCatalogue catalogue(*session_, GetParam().awr);
        database_ = catalogue.databases().at(0);
        const auto snapshots = catalogue.snapshots(database_);
        // Snapshots are listed newest first, so at(5) is the sixth-newest and the interval spans
        // five pairs; at() throws if a history has fewer than six.
        interval_ = {snapshots.at(5).snapId, snapshots.at(0).snapId};
        // Dereferenced directly, because each release in kCases has statements, unlike the 12.1
        // prefix refused below.
        statements_ = *reports::overviewStatements(database_.versionPrefix, GetParam().awr);
    }

    std::unique_ptr<db::DbSession> session_;
    reports::DatabaseEntry database_;
    SnapshotInterval interval_;
    reports::OverviewStatements statements_;
};

TEST_P(OverviewPiesTest, SlicesAreTheStatementRowsOfEachMode) {
    const OverviewPieSet pies = OverviewPies::read(*session_, database_, GetParam().awr, interval_);
    const auto response = rowsOf(*session_, statements_.responseTime, database_, interval_);
    const auto service = rowsOf(*session_, statements_.serviceTime, database_, interval_);
    ASSERT_EQ(response.size(), 3u);
    ASSERT_EQ(service.size(), 4u);
    for (OverviewMode mode : kOverviewModes) {
        // Modes map to statement columns from 1, so mode 0 reads column 1, the first value after
        // the label.
        const auto column = static_cast<std::size_t>(mode) + 1;
        SCOPED_TRACE(responseTimeTitle(mode).toStdString());
        EXPECT_EQ(pies.response(mode).points, pointsOf(response, column));
        EXPECT_EQ(pies.service(mode).points, pointsOf(service, column));
        EXPECT_EQ(pies.response(mode).title, responseTimeTitle(mode));
        EXPECT_EQ(pies.service(mode).title, serviceTimeTitle(mode));
    }
    // The total row comes last, and its label differs between STATSPACK and AWR as kCases records.
    EXPECT_EQ(response.back().label, QLatin1String(GetParam().responseTotal));
    EXPECT_EQ(service.back().label, QLatin1String(GetParam().serviceTotal));
}

TEST_P(OverviewPiesTest, ServiceAndWaitTimeMakeUpTheResponseTotal) {
    const OverviewPieSet pies = OverviewPies::read(*session_, database_, GetParam().awr, interval_);
    const auto& points = pies.response(OverviewMode::Total).points;
    const auto serviceTime = valueOf(points, QStringLiteral("Service Time"));
    const auto waitTime = valueOf(points, QStringLiteral("Wait Time"));
    const auto total = valueOf(points, QLatin1String(GetParam().responseTotal));
    ASSERT_TRUE(serviceTime && waitTime && total);
    EXPECT_GT(*total, 0);
    // Rounded to two decimals each from 9.2 on.
    EXPECT_NEAR(*serviceTime + *waitTime, *total, 0.02);
}

TEST_P(OverviewPiesTest, WaitPieHoldsTheFirstFiveWaitRows) {
    const OverviewPieSet pies = OverviewPies::read(*session_, database_, GetParam().awr, interval_);
    const auto waits = rowsOf(*session_, statements_.waits, database_, interval_);
    ASSERT_GT(waits.size(), 5u) << "the history has more wait events than the pie shows";
    // The wait pie takes each row's second value column and only the first kWaitSlices rows.
    EXPECT_EQ(pies.waits.points, pointsOf(waits, 2, OverviewPies::kWaitSlices));
    EXPECT_EQ(pies.waits.title, QStringLiteral("Top 5 Waits"));
}

INSTANTIATE_TEST_SUITE_P(Releases, OverviewPiesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PieCase>& info) { return std::string(info.param.name); });

TEST(OverviewPies, ReleaseWithoutStatementsIsRefused) {
    auto session = orx::testing::ReportHistory::instance().database(false);
    reports::DatabaseEntry database = reports::SnapshotCatalogue(*session, false).databases().at(0);
    // A version prefix with no statements makes read throw UserError.
    database.versionPrefix = QStringLiteral("12.1.");
    EXPECT_THROW(OverviewPies::read(*session, database, false, {1, 2}), UserError);
}

struct IntervalCase {
    std::optional<qint64> start;
    std::optional<qint64> finish;
    const char* message;  // none: accepted
};

TEST(OverviewPies, IntervalChecksSayWhatIsMissingOrReversed) {
    // When both are missing the start is reported first; an equal start and finish is refused like
    // a reversed pair, and only a start below the finish passes with no prompt.
    const IntervalCase cases[] = {
        {std::nullopt, 5, "Start snapshot is not specified."},
        {std::nullopt, std::nullopt, "Start snapshot is not specified."},
        {4, std::nullopt, "Finish snapshot is not specified."},
        {5, 5, "Invalid snapshot interval is specified."},
        {6, 5, "Invalid snapshot interval is specified."},
        {4, 5, nullptr},
    };
    for (const IntervalCase& check : cases) {
        ScriptedPrompts prompts;
        const bool accepted = OverviewPies(prompts).checkInterval(check.start, check.finish);
        EXPECT_EQ(accepted, check.message == nullptr) << check.message;
        EXPECT_EQ(prompts.lastText(), check.message ? QString::fromLatin1(check.message) : QString());
    }
}

}  // namespace
}  // namespace orx::charts
