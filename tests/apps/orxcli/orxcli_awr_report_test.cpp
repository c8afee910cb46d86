/*
 * Runs orxcli's AWR report commands as child processes over DB102's AWR history, from 24 snapshots
 * before the last one to the last one. For the HTML awr-report it checks that the file is well
 * formed and that its DB time matches the time model delta queried directly. For the text reports
 * it checks their first and last lines, and for bad intervals the exit status and message.
 * Reference values are read through the AWR logon that Db102OrxcliTest registers.
 */
#include "db102_orxcli_test.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace orx {
namespace {

using orx::testing::ReportHistory;
using Outcome = testing::OrxcliOutcome;

// The AWR report commands on DB102's AWR history (SYS/sys registered for AWR in REPO).
class OrxcliAwrReportTest : public testing::Db102OrxcliTest {
protected:
    static qint64 number(const QString& sql) { return Db102OrxcliTest::number(sql, true); }

    // One day of the last startup's hourly snapshots.
    static std::pair<qint64, qint64> oneDay() {
        // For a last snapshot of 500 the interval is 476 to 500.
        const qint64 last = number(QStringLiteral("select max(snap_id) from dba_hist_snapshot"));
        return {last - 24, last};
    }

    // Holds the HTML file; the directory and its contents go when the fixture is destroyed.
    QTemporaryDir out_;
};

// Formats with two decimals and puts a comma every three digits left of the point, inserting from
// the right so earlier positions stay valid: 1234567 becomes 1234567.00, commas go at 4 and then
// 1, giving 1,234,567.00.
QString grouped(double value) {
    QString text = QString::number(value, 'f', 2);
    for (auto at = text.indexOf(u'.') - 3; at > 0; at -= 3) text.insert(at, u',');
    return text;
}

TEST_F(OrxcliAwrReportTest, AwrReportWritesAWellFormedHtmlFileWithTheIntervalsDbTime) {
    const auto [begin, end] = oneDay();
    const QString file = out_.filePath(QStringLiteral("awr.html"));
    const Outcome run = orxcli({"awr-report", "--db", "DB102", "--begin", QString::number(begin), "--end", QString::number(end),
                                "--html", "--out", file});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QFile page(file);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    // Reading to the end makes any markup that is not well-formed XML show up as an error.
    QXmlStreamReader xml(html);
    while (!xml.atEnd()) xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    auto database = ReportHistory::instance().database(true);
    db::DbQuery dbTime(*database);
    // DB time is kept in microseconds, so dividing by 60,000,000 gives minutes; a delta of
    // 90,000,000,000 gives 1500, looked for as 1,500.00 (mins).
    dbTime.setSql(QStringLiteral("select (e.value - b.value) / 60000000 from dba_hist_sys_time_model e, dba_hist_sys_time_model b "
                                 "where e.snap_id = :e and b.snap_id = :b and e.stat_id = b.stat_id and e.stat_name = 'DB time'"));
    dbTime.setInteger(QStringLiteral("e"), end);
    dbTime.setInteger(QStringLiteral("b"), begin);
    dbTime.open();
    EXPECT_TRUE(html.contains(grouped(dbTime.field(0).asNumber()) + QStringLiteral(" (mins)")));
    for (const char* section : {"Load Profile", "Top 5 Timed Events", "SQL ordered by Elapsed Time", "Segments by Logical Reads"})
        EXPECT_TRUE(html.contains(QLatin1String(section))) << section;
}

struct CommandCase {
    QStringList arguments;  // after --db DB102 and the interval
    const char* firstLine;
};

TEST_F(OrxcliAwrReportTest, EachReportCommandWritesItsTextReport) {
    const auto [begin, end] = oneDay();
    auto database = ReportHistory::instance().database(true);
    db::DbQuery top(*database);
    // The highest sql_id in the history picks one statement that is surely there for sql-report.
    top.setSql(QStringLiteral("select max(sql_id) from dba_hist_sqlstat"));
    top.open();
    const QString sqlId = top.field(0).asText();
    // The first argument is the command and the rest go after the interval, so diff-report gets a
    // second interval that begins one snapshot earlier.
    const std::vector<CommandCase> cases = {
        {{"awr-report"}, "WORKLOAD REPOSITORY report for"},
        {{"ash-report"}, "ASH Report For 1020/1"},
        {{"diff-report", "--begin2", QString::number(begin - 1), "--end2", QString::number(end), "--db2", "DB102"},
         "WORKLOAD REPOSITORY COMPARE PERIOD REPORT"},
        {{"sql-report", "--sql-id", sqlId}, "WORKLOAD REPOSITORY SQL Report"},
    };
    for (const CommandCase& c : cases) {
        QStringList arguments{c.arguments.first(), "--db", "DB102", "--begin", QString::number(begin), "--end", QString::number(end)};
        arguments += c.arguments.mid(1);
        const Outcome run = orxcli(arguments);
        ASSERT_EQ(run.status, 0) << c.firstLine << ": " << run.err.toStdString();
        // The first line of standard output must equal the report's title line exactly.
        EXPECT_EQ(run.out.section(u'\n', 0, 0), QLatin1String(c.firstLine));
        EXPECT_TRUE(run.out.trimmed().endsWith(QStringLiteral("End of Report"))) << c.firstLine;
    }
}

TEST_F(OrxcliAwrReportTest, RefusesBadIntervalsWithTheirMessages) {
    const auto [begin, end] = oneDay();
    // The oldest snapshot lies in an earlier startup, so going from it to end crosses a shutdown
    // and is refused with the ORA-20200 text; the diff case's second interval begins and ends at
    // the same snapshot.
    const qint64 first = number(QStringLiteral("select min(snap_id) from dba_hist_snapshot"));
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"awr-report", "--db", "DB102", "--begin", QString::number(end), "--end", QString::number(begin)},
         "Invalid snapshot interval is selected."},
        {{"diff-report", "--db", "DB102", "--begin", QString::number(begin), "--end", QString::number(end), "--begin2", "5", "--end2", "5"},
         "Invalid snapshot interval 2 is selected."},
        {{"awr-report", "--db", "DB102", "--begin", QString::number(first), "--end", QString::number(end)},
         "ORA-20200: The instance was shutdown between snapshots"},
    };
    for (const auto& c : cases) {
        const Outcome run = orxcli(c.arguments);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
    }
}

}  // namespace
}  // namespace orx
