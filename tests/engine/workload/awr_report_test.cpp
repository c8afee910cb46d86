/*
 * Tests the AWR, diff, SQL and ASH report table functions of dbms_workload_repository on two
 * releases. Each parameterised test gets an instance with six hours of generated history. It
 * compares report lines read through TABLE() with figures it queries itself from dba_hist views,
 * using twoDecimals and grouped to print numbers as the reports do. Other tests check that the
 * HTML parses as XML, that bad calls raise the expected codes and messages, and that the table
 * function takes aliases, joins and named arguments. A last test checks that release 10.1 lacks
 * the diff report.
 */
#include "workload_fixture.h"

#include "engine/values/oracle_date.h"
#include "engine/workload/history.h"
#include "engine/workload/repository_install.h"

#include <QString>
#include <QXmlStreamReader>

#include <cstdio>

namespace orx::engine::workload::testing {
namespace {

constexpr std::int64_t dbid = 77001;

// Six hours of hourly AWR snapshots of a release from 2026-03-02 00:00; snapshots 2 to 6 make
// the report interval (the first lies before the batch window, the others in and after it).
class AwrReportTest : public WorkloadTest, public ::testing::WithParamInterface<std::string> {
protected:
    // Each test gets a fresh instance: it is created, AWR is installed, history is generated
    // through a sys request, and only then is admin opened.
    void SetUp() override {
        WorkloadTest::SetUp();
        createInstance("AWRREP", GetParam(), dbid);
        installAwr(*sys("AWRREP"));
        HistoryOptions history;
        history.from = parseDate("2026-03-02 00:00:00", "YYYY-MM-DD HH24:MI:SS", 0);
        // 6.0 / 24 is six hours in day units.
        history.to = history.from + 6.0 / 24;
        generateHistory(request("AWRREP", "sys", "sys"), history);
        admin = sys("AWRREP");
    }

    // The lines of a report function read through TABLE(), with the interval bound.
    std::vector<std::string> report(const std::string& function, std::int64_t begin = 2, std::int64_t end = 6) {
        // Every report function gets the same four binds; begin and end default to snapshots 2 and
        // 6.
        auto cursor = admin->prepare("select output from table(dbms_workload_repository." + function + "(:dbid,:inst_num,:bid,:eid))");
        cursor->setBind("DBID", Value::integer(dbid));
        cursor->setBind("INST_NUM", Value::integer(1));
        cursor->setBind("BID", Value::integer(begin));
        cursor->setBind("EID", Value::integer(end));
        cursor->execute();
        // Empty text is null in Value, so blank report lines come back null and are kept as empty
        // strings, which section reads as block ends.
        std::vector<std::string> lines;
        while (cursor->next()) lines.push_back(cursor->value(0).isNull() ? "" : cursor->value(0).asText());
        return lines;
    }

    // The lines of a section: from its title to the next blank line.
    static std::vector<std::string> section(const std::vector<std::string>& lines, const std::string& title) {
        // rfind at position 0 is a prefix test, so the title has to begin the line.
        const auto start = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(title, 0) == 0; });
        // A missing title is a nonfatal failure; start is then end, and the result is empty.
        EXPECT_NE(start, lines.end()) << title;
        std::vector<std::string> out;
        // Includes the title line and stops at the first empty line.
        for (auto it = start; it != lines.end() && !it->empty(); ++it) out.push_back(*it);
        return out;
    }

    // A value read straight from the views, to check the report against.
    Value independent(const std::string& query) { return scalar(*admin, query); }

    std::unique_ptr<Session> admin;
};

// A figure as the reports print it: thousands grouped, two decimals.
std::string twoDecimals(double value) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.2f", value);
    std::string text = digits;
    // Inserts commas every three digits left of the point, from right to left so earlier positions
    // stay valid: 1234567.89 becomes 1234,567.89 and then 1,234,567.89.
    for (auto at = static_cast<long>(text.find('.')) - 3; at > 0; at -= 3) text.insert(static_cast<std::size_t>(at), ",");
    return text;
}

std::string grouped(std::int64_t value) {
    std::string text = std::to_string(value);
    // The same grouping for integers: 1234567 gives 1,234,567.
    for (auto at = static_cast<long>(text.size()) - 3; at > 0; at -= 3) text.insert(static_cast<std::size_t>(at), ",");
    return text;
}

// True when any line contains the text.
bool contains(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Every listed title appears, no line is longer than 80 characters, and the segment and tablespace
// sections hold data.
TEST_P(AwrReportTest, TextReportHasEverySectionInLinesOfEightyCharacters) {
    const auto lines = report("awr_report_text");
    for (const char* title : {"WORKLOAD REPOSITORY report for", "Load Profile", "Instance Efficiency Percentages", "Top 5 Timed",
                              "Time Model Statistics", "SQL ordered by Elapsed Time", "SQL ordered by CPU Time", "SQL ordered by Gets",
                              "SQL ordered by Reads", "Instance Activity Stats", "Tablespace IO Stats", "File IO Stats",
                              "Segments by Logical Reads"})
        EXPECT_TRUE(contains(lines, title)) << title;
    // Each line is checked on its own, so a failure shows the offending line.
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_FALSE(contains(section(lines, "Segments by Logical Reads"), "No data exists"));
    EXPECT_FALSE(contains(section(lines, "Tablespace IO Stats"), "No data exists"));
}

TEST_P(AwrReportTest, FiguresAgreeWithTheViewsTheySummarise) {
    const auto lines = report("awr_report_text");
    // DB time, in minutes, from the time model.
    const double dbTime = independent("SELECT (e.value - b.value) / 60000000 FROM dba_hist_sys_time_model e, dba_hist_sys_time_model b "
                                      "WHERE e.snap_id = 6 AND b.snap_id = 2 AND e.stat_id = b.stat_id AND e.stat_name = 'DB time'")
                              .asNumber();
    // A zero delta would make the comparison below empty of meaning, so the test stops.
    ASSERT_GT(dbTime, 0);
    // Takes the first line with DB Time:, which must show the minutes with two decimals and
    // grouped thousands.
    const auto dbTimeLine = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("DB Time:") != std::string::npos; });
    ASSERT_NE(dbTimeLine, lines.end());
    EXPECT_NE(dbTimeLine->find(twoDecimals(dbTime) + " (mins)"), std::string::npos) << *dbTimeLine;
    // The wait event with the most time is among the top timed events, with its waits.
    const auto top = rows(*admin,
                          "SELECT e.event_name, e.total_waits - NVL(b.total_waits, 0) FROM dba_hist_system_event e LEFT JOIN "
                          "dba_hist_system_event b ON b.event_id = e.event_id AND b.snap_id = 2 WHERE e.snap_id = 6 AND "
                          "e.wait_class <> 'Idle' ORDER BY e.time_waited_micro - NVL(b.time_waited_micro, 0) DESC");
    ASSERT_FALSE(top.empty());
    const auto events = section(lines, "Top 5 Timed");
    // Matches at most the first 30 characters of the event name as the line's prefix.
    const auto eventLine = std::find_if(events.begin(), events.end(), [&](const std::string& l) { return l.rfind(top[0][0].asText().substr(0, 30), 0) == 0; });
    ASSERT_NE(eventLine, events.end()) << top[0][0].asText();
    // The waits must appear in the line in grouped form.
    EXPECT_NE(eventLine->find(grouped(top[0][1].asInteger())), std::string::npos) << *eventLine;
    // The first statement by elapsed time.
    const std::string firstSql = independent("SELECT sql_id FROM (SELECT sql_id, SUM(elapsed_time_delta) t FROM dba_hist_sqlstat WHERE "
                                             "snap_id > 2 AND snap_id <= 6 GROUP BY sql_id ORDER BY t DESC) WHERE ROWNUM = 1")
                                     .asText();
    // snap_id > 2 and <= 6 sums the deltas of snapshots 3 to 6, which is exactly the interval from
    // 2 to 6.
    const auto byElapsed = section(lines, "SQL ordered by Elapsed Time");
    // The first statement row is the line just after the first dashed rule in the section.
    const auto rule = std::find_if(byElapsed.begin(), byElapsed.end(), [](const std::string& l) { return l.rfind("----", 0) == 0; });
    ASSERT_NE(rule, byElapsed.end());
    EXPECT_NE((rule + 1)->find(firstSql), std::string::npos) << *(rule + 1);
}

// Every report function's HTML is a well-formed document.
TEST_P(AwrReportTest, HtmlOfEveryReportParses) {
    // MAX(sql_id) picks one statement that has history, to use for the SQL report.
    const auto sqlId = independent("SELECT MAX(sql_id) FROM dba_hist_sqlstat").asText();
    // Three documents: the AWR report, a diff of snapshots 2 to 4 against 4 to 6, and the SQL
    // report from 2 to 6.
    std::vector<std::vector<std::string>> documents = {report("awr_report_html")};
    auto cursor = admin->prepare(
        "select output from table(dbms_workload_repository.awr_diff_report_html(:dbid,1,2,4,:dbid,1,4,6))");
    cursor->setBind("DBID", Value::integer(dbid));
    cursor->execute();
    documents.emplace_back();
    while (cursor->next()) documents.back().push_back(cursor->value(0).isNull() ? "" : cursor->value(0).asText());
    auto sql = admin->prepare("select output from table(dbms_workload_repository.awr_sql_report_html(:dbid,1,2,6,:sqlid))");
    sql->setBind("DBID", Value::integer(dbid));
    sql->setBind("SQLID", Value::text(sqlId));
    sql->execute();
    documents.emplace_back();
    while (sql->next()) documents.back().push_back(sql->value(0).isNull() ? "" : sql->value(0).asText());
    for (const auto& lines : documents) {
        std::string page;
        for (const std::string& line : lines) {
            // Each HTML line is at most 1500 characters; lines are joined with newlines, so the
            // reader's line numbers match report lines.
            EXPECT_LE(line.size(), 1500u);
            page += line + "\n";
        }
        QXmlStreamReader xml(QString::fromStdString(page));
        int tables = 0;
        // Counts table start elements until the end; on an error atEnd becomes true and hasError
        // is set.
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("table")) ++tables;
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line " << xml.lineNumber();
        // Each document must have more than three tables.
        EXPECT_GT(tables, 3);
    }
}

// Diffs 2 to 4 against 4 to 6; the Snapshot Times lines starting 1st and 2nd must show each
// interval's DB time in minutes.
TEST_P(AwrReportTest, DiffReportShowsBothIntervalsAndTheirDifference) {
    auto cursor = admin->prepare("select output from table(dbms_workload_repository.awr_diff_report_text(:d,1,2,4,:d,1,4,6))");
    cursor->setBind("D", Value::integer(dbid));
    cursor->execute();
    std::vector<std::string> lines;
    while (cursor->next()) lines.push_back(cursor->value(0).isNull() ? "" : cursor->value(0).asText());
    const auto times = section(lines, "Snapshot Times");
    // Each tuple gives the line prefix and the two snapshot ids of one interval.
    for (const auto& [set, begin, end] : {std::tuple{"1st", 2, 4}, std::tuple{"2nd", 4, 6}}) {
        const double dbTime = independent("SELECT (e.value - b.value) / 60000000 FROM dba_hist_sys_time_model e, dba_hist_sys_time_model b "
                                          "WHERE e.snap_id = " + std::to_string(end) + " AND b.snap_id = " + std::to_string(begin) +
                                          " AND e.stat_id = b.stat_id AND e.stat_name = 'DB time'")
                                  .asNumber();
        const auto line = std::find_if(times.begin(), times.end(), [&](const std::string& l) { return l.rfind(set, 0) == 0; });
        ASSERT_NE(line, times.end());
        EXPECT_NE(line->find(twoDecimals(dbTime)), std::string::npos) << *line;
    }
    for (const char* title : {"Load Profile", "Top Timed Events", "Time Model Statistics", "SQL ordered by Elapsed Time"})
        EXPECT_TRUE(contains(lines, title)) << title;
}

TEST_P(AwrReportTest, SqlReportShowsTheStatementTextAndItsFigures) {
    // The statement with the most executions in the interval that also has text; the join drops
    // statements without text.
    const auto target = rows(*admin, "SELECT s.sql_id, SUM(s.executions_delta), MAX(t.sql_text) FROM dba_hist_sqlstat s, dba_hist_sqltext t "
                                     "WHERE t.sql_id = s.sql_id AND s.snap_id > 2 AND s.snap_id <= 6 GROUP BY s.sql_id ORDER BY 2 DESC");
    ASSERT_FALSE(target.empty());
    auto cursor = admin->prepare("select output from table(dbms_workload_repository.awr_sql_report_text(:d,1,2,6,:s))");
    cursor->setBind("D", Value::integer(dbid));
    cursor->setBind("S", target[0][0]);
    cursor->execute();
    std::vector<std::string> lines;
    while (cursor->next()) lines.push_back(cursor->value(0).isNull() ? "" : cursor->value(0).asText());
    const std::string executions = grouped(target[0][1].asInteger());
    const auto stats = section(lines, "Plan Statistics");
    const auto line = std::find_if(stats.begin(), stats.end(), [](const std::string& l) { return l.rfind("Executions", 0) == 0; });
    ASSERT_NE(line, stats.end());
    EXPECT_NE(line->find(executions), std::string::npos) << *line;
    const std::string text = target[0][2].asText();
    // Only the first 40 characters of the text, or all of it if shorter, are sought in the Full
    // SQL Text section.
    EXPECT_TRUE(contains(section(lines, "Full SQL Text"), text.substr(0, std::min<std::size_t>(text.size(), 40)))) << text;
}

TEST_P(AwrReportTest, AshReportCountsTheSamplesOfItsTimeRange) {
    auto cursor = admin->prepare(
        "select output from table(dbms_workload_repository.ash_report_text(:dbid,:inst_num,:btime,:etime))");
    cursor->setBind("DBID", Value::integer(dbid));
    cursor->setBind("INST_NUM", Value::integer(1));
    // The ASH report takes times, not ids, so the end_interval_time values of snapshots 2 and 6
    // are read and bound as they are.
    const auto times = rows(*admin, "SELECT end_interval_time FROM dba_hist_snapshot WHERE snap_id IN (2, 6) ORDER BY snap_id");
    cursor->setBind("BTIME", times.at(0).at(0));
    cursor->setBind("ETIME", times.at(1).at(0));
    cursor->execute();
    std::vector<std::string> lines;
    while (cursor->next()) lines.push_back(cursor->value(0).isNull() ? "" : cursor->value(0).asText());
    // Counts samples with both ends inclusive; the Sample Count line must show this count grouped.
    auto count = admin->prepare("SELECT COUNT(*) FROM dba_hist_active_sess_history WHERE sample_time >= :b AND sample_time <= :e");
    count->setBind("B", times.at(0).at(0));
    count->setBind("E", times.at(1).at(0));
    count->execute();
    ASSERT_TRUE(count->next());
    const auto samples = count->value(0).asInteger();
    ASSERT_GT(samples, 0);
    const std::string shown = grouped(samples);
    const auto sampleLine = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("Sample Count:") != std::string::npos; });
    ASSERT_NE(sampleLine, lines.end());
    EXPECT_NE(sampleLine->find(shown), std::string::npos) << *sampleLine;
    for (const char* title : {"Top User Events", "Top SQL Statements", "Top Sessions"}) EXPECT_TRUE(contains(lines, title)) << title;
    EXPECT_FALSE(contains(section(lines, "Top User Events"), "No data exists"));

    // A filter by SQL id narrows the samples to that statement's.
    const auto busiest = rows(*admin, "SELECT sql_id, COUNT(*) FROM dba_hist_active_sess_history WHERE sql_id IS NOT NULL AND snap_id > 2 "
                                      "AND snap_id <= 6 GROUP BY sql_id ORDER BY 2 DESC");
    // The busiest statement by samples in the interval, with samples that lack a statement left
    // out, becomes the filter.
    ASSERT_FALSE(busiest.empty());
    // Named arguments; l_sql_id limits the report to that statement's samples.
    auto filtered = admin->prepare("select output from table(dbms_workload_repository.ash_report_text(l_dbid => :dbid, l_inst_num => 1, "
                                   "l_btime => :btime, l_etime => :etime, l_sql_id => :sqlid))");
    filtered->setBind("DBID", Value::integer(dbid));
    filtered->setBind("BTIME", times.at(0).at(0));
    filtered->setBind("ETIME", times.at(1).at(0));
    filtered->setBind("SQLID", busiest[0][0]);
    filtered->execute();
    std::vector<std::string> narrowed;
    while (filtered->next()) narrowed.push_back(filtered->value(0).isNull() ? "" : filtered->value(0).asText());
    auto expected = admin->prepare("SELECT COUNT(*) FROM dba_hist_active_sess_history WHERE sample_time >= :b AND sample_time <= :e "
                                   "AND sql_id = :s");
    expected->setBind("B", times.at(0).at(0));
    expected->setBind("E", times.at(1).at(0));
    expected->setBind("S", busiest[0][0]);
    expected->execute();
    ASSERT_TRUE(expected->next());
    const auto sampled = std::find_if(narrowed.begin(), narrowed.end(), [](const std::string& l) { return l.rfind("Sample Count:", 0) == 0; });
    ASSERT_NE(sampled, narrowed.end());
    // The last space-separated token of the line must equal the grouped count exactly, not merely
    // contain it.
    EXPECT_EQ(sampled->substr(sampled->find_last_of(' ') + 1), grouped(expected->value(0).asInteger()));
    const auto topSql = section(narrowed, "Top SQL Statements");
    const auto row = std::find_if(topSql.begin(), topSql.end(), [&](const std::string& l) { return l.rfind(busiest[0][0].asText(), 0) == 0; });
    ASSERT_NE(row, topSql.end());
    // Under the filter that statement holds every sample, shown as 100.00 percent.
    EXPECT_NE(row->find("100.00"), std::string::npos) << *row;
}

// An empty message matches any error text, since find of an empty string returns 0.
struct ErrorCase {
    std::string name;
    std::string query;
    int code;
    std::string message;  // part of the error text; empty: any
};

TEST_P(AwrReportTest, BadCallsAreOracleErrors) {
    const std::string d = std::to_string(dbid);
    const std::vector<ErrorCase> cases = {
        {"unknown function", "select output from table(dbms_workload_repository.no_such_report(1))", 904, ""},
        {"wrong arguments", "select output from table(dbms_workload_repository.awr_report_text(1, 2))", 6553, "PLS-306"},
        {"not a table function", "select * from table(dbms_workload_repository.create_snapshot)", 22905, ""},
        {"collection as a value", "select dbms_workload_repository.awr_report_text(" + d + ",1,2,6) from dual", 932, ""},
        {"unknown dbid", "select output from table(dbms_workload_repository.awr_report_text(12345,1,2,6))", 20200,
         "Database/Instance 12345/1 does not exist in DBA_HIST_DATABASE_INSTANCE"},
        {"end before begin", "select output from table(dbms_workload_repository.awr_report_text(" + d + ",1,6,2))", 20200,
         "End Snapshot Id 2 must be greater than Begin Snapshot Id 6"},
        {"missing snapshot", "select output from table(dbms_workload_repository.awr_report_html(" + d + ",1,2,99))", 20200,
         "End Snapshot Id 99 does not exist for this database/instance"},
    };
    // Each query must throw OraError; returning rows is a failure, and other exception types leave
    // the test.
    for (const ErrorCase& c : cases) {
        try {
            rows(*admin, c.query);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const OraError& e) {
            EXPECT_EQ(e.code(), c.code) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

// With the table aliased as r and filtered on its column, only one report line holds Load Profile.
TEST_P(AwrReportTest, TableFunctionTakesAliasesAndJoins) {
    const auto counted = rows(*admin, "SELECT COUNT(*), MAX(LENGTH(r.output)) FROM table(dbms_workload_repository.awr_report_text(" +
                                          std::to_string(dbid) + ", 1, 2, 6)) r WHERE r.output LIKE '%Load Profile%'");
    EXPECT_EQ(counted.at(0).at(0).asInteger(), 1);
    // A comma join with dual plus named arguments over snapshots 2 to 3 still yields more than 20
    // lines.
    const auto named = rows(*admin, "SELECT COUNT(*) FROM dual, table(dbms_workload_repository.awr_report_text(l_dbid => " +
                                        std::to_string(dbid) + ", l_inst_num => 1, l_bid => 2, l_eid => 3))");
    EXPECT_GT(named.at(0).at(0).asInteger(), 20);
}

// Both releases run; versionName turns a release into the test name suffix.
INSTANTIATE_TEST_SUITE_P(Releases, AwrReportTest, ::testing::Values("10.2.0.4.0", "11.1.0.7.0"),
                         [](const auto& info) { return versionName(info.param); });

// 10.1 has only the AWR report; the others came with 10.2.
TEST_F(WorkloadTest, Release101HasOnlyTheAwrReport) {
    // Two snapshots are taken back to back, and the report call expects them to have ids 1 and 2.
    createInstance("R101", "10.1.0.5.0", 1010);
    auto admin = sys("R101");
    installAwr(*admin);
    run(*admin, "BEGIN dbms_workload_repository.create_snapshot; END;");
    run(*admin, "BEGIN dbms_workload_repository.create_snapshot; END;");
    EXPECT_GT(rows(*admin, "select output from table(dbms_workload_repository.awr_report_text(1010, 1, 1, 2))").size(), 20u);
    // The diff function is not known on this release and raises 904, the same code as an unknown
    // function.
    EXPECT_EQ(oraCode([&] { rows(*admin, "select output from table(dbms_workload_repository.awr_diff_report_text(1010,1,1,2,1010,1,1,2))"); }), 904);
}

}  // namespace
}  // namespace orx::engine::workload::testing
