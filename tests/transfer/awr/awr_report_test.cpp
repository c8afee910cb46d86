/*
 * Checks AwrReport: how it lightens white backgrounds in report lines, the table-function
 * statement it runs for each kind, the checks it makes before asking for confirmation, and that
 * each kind writes a report file. The fixture's snapshots_ are newest first, so
 * lastSnapshots(count) spans the last count snapshots. run takes a kind, whether HTML is wanted,
 * one interval, a second interval used by comparisons and a SQL id, and gives the path of the
 * written file.
 */
#include "transfer/awr/awr_report.h"

#include "awr_tools_fixture.h"

#include <QFile>
#include <QXmlStreamReader>

namespace orx::testing {
namespace {

using transfer::AwrInterval;
using transfer::AwrReport;
using transfer::AwrReportKind;

// Oracle's white backgrounds turn light blue; the word elsewhere, and white-space, stay.
TEST(AwrReportColours, OnlyWhiteBackgroundsChange) {
    // Only a white value, in any letter case and with any quoting, after bgcolor= or a background
    // property changes, and it comes out double-quoted; white-space, whitesmoke and a quoted
    // 'white' in SQL stay as they are.
    const struct {
        const char* line;
        const char* lightened;
    } cases[] = {
        {R"(<td bgcolor="white">)", R"(<td bgcolor="#DEEAFE">)"},
        {R"(<TD BGCOLOR='White' class=x>)", R"(<TD BGCOLOR="#DEEAFE" class=x>)"},
        {"<body bgcolor=WHITE>", R"(<body bgcolor="#DEEAFE">)"},
        {"td {background: white; white-space: nowrap}", "td {background: #DEEAFE; white-space: nowrap}"},
        {"th {background-color:White;color:black}", "th {background-color:#DEEAFE;color:black}"},
        {"pre {white-space: pre-wrap}", "pre {white-space: pre-wrap}"},
        {"select 'white' from dual", "select 'white' from dual"},
        {"<td bgcolor=\"whitesmoke\">", "<td bgcolor=\"whitesmoke\">"},
        {"no colour here", "no colour here"},
    };
    for (const auto& c : cases) EXPECT_EQ(AwrReport::lightenBackground(c.line), c.lightened) << c.line;
}

TEST(AwrReportStatements, AreOraclesTableFunctions) {
    // The ASH report binds begin and end times instead of snapshot ids, and the SQL report's
    // statement ends with a space that the expected string keeps.
    EXPECT_EQ(AwrReport::statement(AwrReportKind::Awr, true),
              "select output from table( dbms_workload_repository.awr_report_html(:dbid,:inst_num,:bid,:eid))");
    EXPECT_EQ(AwrReport::statement(AwrReportKind::Ash, false),
              "select output from table( dbms_workload_repository.ash_report_text(:dbid,:inst_num,:btime,:etime))");
    EXPECT_EQ(AwrReport::statement(AwrReportKind::Compare, true),
              "select output from table( dbms_workload_repository.awr_diff_report_html(:dbid1,:inst_num1,:bid1,:eid1,:dbid2,"
              ":inst_num2,:bid2,:eid2))");
    EXPECT_EQ(AwrReport::statement(AwrReportKind::Sql, false),
              "select output from table( dbms_workload_repository.awr_sql_report_html(:dbid,:inst_num,:bid,:eid,:sqlid)) ");
}

class AwrReportTest : public AwrToolsFixture {
protected:
    QString reportFolder() const { return dir_.filePath("work"); }
    // Newest first: the interval of the last `count` snapshots.
    AwrInterval lastSnapshots(int count) const { return {database_, snapshots_[count - 1], snapshots_[0]}; }
    static QString contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

// Comparison checks name the interval they fail on by its number; a declined run must not write
// saved_rep.html in the report folder.
TEST_F(AwrReportTest, ChecksComeBeforeTheConfirmationAndNothingIsWritten) {
    open("10.2.0.4.0", 4);
    AwrReport report(*session_, prompts_, reportFolder());
    const AwrInterval backwards{database_, snapshots_[0], snapshots_[1]};
    const struct {
        AwrReportKind kind;
        AwrInterval first, second;
        const char* message;
    } cases[] = {
        {AwrReportKind::Awr, {}, {}, "Database is not selected."},
        {AwrReportKind::Awr, {database_, std::nullopt, snapshots_[0]}, {}, "Start snapshot is not selected."},
        {AwrReportKind::Ash, {database_, snapshots_[1], std::nullopt}, {}, "Finish snapshot is not selected."},
        {AwrReportKind::Awr, backwards, {}, "Invalid snapshot interval is selected."},
        {AwrReportKind::Compare, lastSnapshots(2), {}, "Database 2 is not selected."},
        {AwrReportKind::Compare, {database_, std::nullopt, snapshots_[0]}, lastSnapshots(2), "Start snapshot 1 is not selected."},
        {AwrReportKind::Compare, lastSnapshots(2), backwards, "Invalid snapshot interval 2 is selected."},
    };
    for (const auto& c : cases) {
        prompts_.clear();
        EXPECT_FALSE(report.run(c.kind, true, c.first, c.second)) << c.message;
        EXPECT_EQ(prompts_.texts(), QStringList{c.message});
    }
    prompts_.answer(false);
    EXPECT_FALSE(report.run(AwrReportKind::Awr, true, lastSnapshots(2)));
    EXPECT_FALSE(QFile::exists(reportFolder() + "/saved_rep.html"));
}

// Each kind writes Oracle's report of the interval; a second run replaces the file.
TEST_F(AwrReportTest, EachReportIsWrittenToTheReportFile) {
    open("11.1.0.7.0", 4);
    AwrReport report(*session_, prompts_, reportFolder());
    const QString sqlId = value("select max(sql_id) from dba_hist_sqlstat");
    ASSERT_FALSE(sqlId.isEmpty());
    const struct {
        AwrReportKind kind;
        bool html;
    } cases[] = {{AwrReportKind::Awr, true},  {AwrReportKind::Awr, false},    {AwrReportKind::Ash, true},
                 {AwrReportKind::Ash, false}, {AwrReportKind::Compare, true}, {AwrReportKind::Sql, true}};
    for (const auto& c : cases) {
        // Gives each kind and format pair a distinct number in the failure trace.
        SCOPED_TRACE(static_cast<int>(c.kind) * 2 + c.html);
        prompts_.answer(true);
        // Every case gets both intervals and the SQL id, so one call fits each kind.
        const auto path = report.run(c.kind, c.html, lastSnapshots(3), lastSnapshots(2), sqlId);
        ASSERT_TRUE(path);
        const QString text = contents(*path);
        EXPECT_FALSE(text.trimmed().isEmpty());
        if (!c.html) continue;
        QXmlStreamReader html(text);
        while (!html.atEnd()) html.readNext();
        EXPECT_FALSE(html.hasError()) << html.errorString().toStdString();
    }
}

}  // namespace
}  // namespace orx::testing
