/*
 * Checks that report queries return the same rows as figures rebuilt independently, either from
 * the release's installed package functions or straight from the snapshot tables. Each test calls
 * open for one release and kind, which takes a session from the shared ReportDatabases and uses
 * the history's first and last snapshot as the interval. It then runs the report query and its own
 * expected query with that same interval bound. Rows are compared by first-column text and by
 * numeric columns, within a relative tolerance. open must come first, because report, query and
 * value all read the set, session and interval it stores.
 */
#include "report_databases.h"

#include "reports/catalogue/report_set_catalogue.h"
#include "repository/db/db_query.h"

#include <gtest/gtest.h>

#include <map>

namespace orx::reports {
namespace {

using testing::ReportDatabases;

// The first report whose title matches exactly wins. A missing title throws, so the test fails
// naming the report instead of running an empty query.
QString reportSql(const ReportSet& set, const char* title) {
    for (const PrebuiltReport& report : set.reports)
        if (report.title == QLatin1String(title)) return report.query;
    throw std::runtime_error(std::string("no report ") + title);
}

// Each row of a query as its first column's text and the numbers of its other columns (-1 for a
// null); text columns are left out.
using Rows = std::vector<std::pair<QString, std::vector<double>>>;

// Column 0 is always read as text, even an id such as an AWR sql_id. Later columns that are
// neither number nor null are dropped, so positions in the numbers vector can shift: a row (name,
// 'abc', 5, null) becomes {5, -1}.
Rows rowsOf(db::DbSession& session, const QString& sql, const ReportDatabases::Interval& interval) {
    db::DbQuery query(session);
    query.setSql(sql);
    // The interval must be bound before open, since the query text refers to the interval's bind
    // names.
    testing::bindInterval(query, interval);
    query.open();
    Rows rows;
    for (; !query.eof(); query.next()) {
        std::vector<double> numbers;
        for (int column = 1; column < query.fieldCount(); ++column) {
            const db::FieldValue& value = query.field(column);
            if (value.isNull()) numbers.push_back(-1);
            else if (value.type() == db::FieldType::Number) numbers.push_back(value.asNumber());
        }
        rows.emplace_back(query.field(0).asText(), std::move(numbers));
    }
    return rows;
}

// Each ASSERT ends only this helper, and only before any index would run past the shorter side.
// The tolerance is relative: an expected 250 allows a difference of up to 0.000251.
void expectSameRows(const Rows& actual, const Rows& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].first, expected[i].first) << "row " << i;
        ASSERT_EQ(actual[i].second.size(), expected[i].second.size()) << actual[i].first.toStdString();
        for (size_t c = 0; c < actual[i].second.size(); ++c)
            EXPECT_NEAR(actual[i].second[c], expected[i].second[c], 1e-6 * (1 + std::abs(expected[i].second[c])))
                << actual[i].first.toStdString() << " column " << c + 1;
    }
}

class TellingRows : public ::testing::Test {
protected:
    // Every test must call this before report, query or value.
    void open(const char* versionKey, bool awr) {
        set_ = prebuiltReportSet(QString::fromLatin1(versionKey), awr);
        session_ = ReportDatabases::instance().sessionFor(*set_);
        interval_ = ReportDatabases::instance().interval(*session_, *set_);
    }
    Rows report(const char* title) { return rowsOf(*session_, reportSql(*set_, title), interval_); }
    Rows query(const QString& sql) { return rowsOf(*session_, sql, interval_); }
    // The expression has to yield a number or null (null reads as -1). A text result leaves the
    // numbers vector empty, so front() would have nothing to return.
    double value(const QString& expression) { return query("select 'x', " + expression + " from dual").front().second.front(); }

    const ReportSet* set_ = nullptr;
    std::unique_ptr<db::DbSession> session_;
    ReportDatabases::Interval interval_;
};

TEST_F(TellingRows, InstanceEfficiencyPercentagesAreThePackageRatiosInOrder) {
    open("9.2.0", false);
    const std::pair<const char*, const char*> ratios[] = {
        {"Data Buffer Hit Ratio", "getDataBufferHR"},
        {"Buffer Nowait Ratio", "getBufNowaitRatio"},
        {"Library Hit Ratio", "getLibHR"},
        {"Redo Nowait Ratio", "getRedoNowaitRatio"},
        {"In Memory Sort Ratio", "getMemorySortRatio"},
        {"Soft Parse Ratio", "getSoftParseRatio"},
        {"Latch Hit Ratio", "getLatchHR"},
        {"Percent Non-Parse CPU", "getNonParseCPU"},
        {"Percent Parse CPU to Parse Elapsed", "getParseCPUElapsed"},
        {"Execute to Parse Percent", "getExecParse"},
        {"Memory Usage Percent", "getMemUsage"},
        {"Percent of SQLs with Executions > 1", "getSQLExec1"},
        {"Percent of Memory for SQLs with Executions > 1", "getSQLMem1"},
    };
    // Each expected row is one package function called over the interval, with getPara's result as
    // the last argument. The report must list the same thirteen names in this order.
    Rows expected;
    for (const auto& [name, function] : ratios)
        expected.push_back({QLatin1String(name),
                            {value(QStringLiteral("sp920.%1(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, "
                                                  "sp920.getPara(:pDbId, :pInstNum))").arg(QLatin1String(function)))}});
    expectSameRows(report("Instance Efficiency Percentages"), expected);
    // This keeps both sides from agreeing on an all-zero history.
    EXPECT_GT(expected.front().second.front(), 0);
}

TEST_F(TellingRows, TopWaitEventsAreTheNonIdleWaitsOfTheIntervalAndCpuTime) {
    open("9.2.0", false);
    const double cpu = value("sp920.getTcpu(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO')");
    // The expected row below shows cpu/100 as seconds, so cpu is in hundredths of a second. Times
    // 10000 turns it into microseconds, the unit of time_waited_micro. For example, cpu 500 is 5
    // s, or 5,000,000 µs, added to the total wait time to make the divisor.
    const double divisor = value("sp920.gettwt(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO')") + cpu * 10000;
    // In the rebuilt query, the left join counts an event with no begin row from zero. Only events
    // whose waits grew, and that are not idle, are kept.
    ASSERT_GT(cpu, 0);
    // Written out again from the snapshot tables, one event at a time.
    Rows expected = query(QStringLiteral(
        "select e.event, e.total_waits - nvl(b.total_waits, 0), (e.time_waited_micro - nvl(b.time_waited_micro, 0)) / 1000000, "
        "100 * (e.time_waited_micro - nvl(b.time_waited_micro, 0)) / %1 "
        "from stats$system_event e left join stats$system_event b on b.event = e.event and b.snap_id = :pBgnSnap "
        "and b.dbid = e.dbid and b.instance_number = e.instance_number "
        "where e.snap_id = :pEndSnap and e.dbid = :pDbId and e.instance_number = :pInstNum "
        "and e.total_waits > nvl(b.total_waits, 0) and e.event not in (select event from stats$idle_event)")
                              .arg(divisor, 0, 'g', 17));
    // CPU time has no wait count, so it takes -1, the value a null gives. Its share uses the same
    // microsecond divisor as the events.
    expected.push_back({QStringLiteral("CPU time"), {-1, cpu / 100, 100 * cpu * 10000 / divisor}});
    // Rows are ordered by seconds descending, with ties broken by waits descending. On a tie,
    // CPU's -1 therefore sorts after any event.
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
        return a.second[1] != b.second[1] ? a.second[1] > b.second[1] : a.second[0] > b.second[0];
    });
    // More than three rows are required so that the ordering is actually exercised.
    ASSERT_GT(expected.size(), 3u);
    expectSameRows(report("Top Wait Events"), expected);
}

// The SGA Summary must list the end snapshot's stats$sga rows, ordered by name.
TEST_F(TellingRows, SgaSummaryIsTheEndSnapshotsSga) {
    open("9.2.0", false);
    const Rows expected = query(QStringLiteral("select name, value from stats$sga where snap_id = :pEndSnap and "
                                               "dbid = :pDbId and instance_number = :pInstNum order by name"));
    ASSERT_FALSE(expected.empty());
    expectSameRows(report("SGA Summary"), expected);
}

TEST_F(TellingRows, AwrTopSqlByElapsedTimeSumsTheDeltasOfTheInterval) {
    open("10.2.", true);
    const double dbTime = value("awr102.getDBTime(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap)");
    ASSERT_GT(dbTime, 0);
    // AWR deltas belong to the snapshot that closes their period. That is why the sum takes
    // snapshots after the begin snapshot, up to and including the end snapshot.
    const Rows sums = query(QStringLiteral(
        "select sql_id, sum(elapsed_time_delta), sum(executions_delta), sum(cpu_time_delta) from dba_hist_sqlstat "
        "where snap_id > :pBgnSnap and snap_id <= :pEndSnap and dbid = :pDbId and instance_number = :pInstNum "
        "group by sql_id order by sum(elapsed_time_delta) desc, sql_id"));
    ASSERT_GT(sums.size(), 3u);
    Rows expected;
    for (const auto& [sqlId, figures] : sums) {
        // The figures are in microseconds, divided by 1e6 for seconds. Elapsed per execution is 0
        // when nothing executed. The share is taken directly against getDBTime: elapsed 2,000,000
        // with dbTime 10,000,000 gives 20.
        const double elapsed = figures[0], executions = figures[1], cpu = figures[2];
        expected.push_back({sqlId,
                            {elapsed / 1e6, executions, cpu / 1e6, executions > 0 ? elapsed / 1e6 / executions : 0,
                             100 * elapsed / dbTime}});
    }
    expectSameRows(report("Top SQL With High Elapsed Time"), expected);
}

}  // namespace
}  // namespace orx::reports
