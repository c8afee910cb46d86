/*
 * Runs orxcli as a child process on DB102's STATSPACK and AWR history and compares what it prints
 * or writes with the same figures read directly. It covers the listings, report grids in each
 * export format, charts as CSV and as pictures, report exchange files, alerts, alert properties,
 * the overview and explain plans. Db102OrxcliTest's suite setup registers DB102 in REPO before any
 * test runs. Tests that insert repository rows themselves delete them right after the orxcli run
 * and before their assertions, so a failing ASSERT does not skip the cleanup. In these tests exit
 * status 2 means bad usage, with the usage text on standard error, and 1 means a failure with its
 * message.
 */
#include "alerting/alert_history.h"
#include "alerting/property_store.h"
#include "reports/catalogue/overview_statements.h"
#include "reports/execution/report_runner.h"
#include "repository/creation/repository_objects.h"

#include "../../support/csv_reader.h"
#include "../../support/picture_check.h"
#include "db102_orxcli_test.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QTemporaryDir>


#include <map>

namespace orx {
namespace {

using orx::testing::ReportHistory;
using orx::testing::readCsv;

using Outcome = testing::OrxcliOutcome;

// orxcli run on DB102's history, registered for STATSPACK and AWR in REPO with enciphered passwords.
class OrxcliProgramTest : public testing::Db102OrxcliTest {
protected:
    // Reads through the PERFSTAT logon, since these tests query the stats$ tables.
    static qint64 number(const QString& sql) { return Db102OrxcliTest::number(sql, false); }

    // Two snapshots of DB102's STATSPACK history after the restart, one startup apart from none.
    static std::pair<qint64, qint64> oneStartupInterval() {
        const QString last = QStringLiteral("startup_time = (select max(startup_time) from stats$snapshot)");
        const qint64 first = number(QStringLiteral("select min(snap_id) from stats$snapshot where ") + last);
        // Begin is two and end nine snapshots after the latest startup's first one; a first
        // snapshot of 40 gives 42 to 49, seven pairs, which the overview test's eight series rows
        // rely on.
        return {first + 2, first + 9};
    }

    // Holds each test's output files, which are removed with the fixture.
    QTemporaryDir out_;
};

TEST_F(OrxcliProgramTest, ListsDatabasesSnapshotsAndReports) {
    const Outcome databases = orxcli({"databases"});
    ASSERT_EQ(databases.status, 0) << databases.err.toStdString();
    // One row per registration kind: the single DB102 row inserted by the suite setup shows up
    // once for STATSPACK and once for AWR, both under key DB102:1.
    EXPECT_EQ(readCsv(databases.out), (std::vector<QStringList>{{"NAME", "KEY", "KIND", "VERSION"},
                                                                 {"DB102", "DB102:1", "STATSPACK", "10.2."},
                                                                 {"DB102", "DB102:1", "AWR", "10.2."}}));

    for (const bool awr : {false, true}) {
        // The two spellings expect --db to match the name regardless of case and with or without
        // the :instance suffix.
        QStringList arguments{"snapshots", "--db", awr ? "db102" : "DB102:1"};
        if (awr) arguments << "--awr";
        const Outcome snapshots = orxcli(arguments);
        ASSERT_EQ(snapshots.status, 0) << snapshots.err.toStdString();
        const auto rows = readCsv(snapshots.out);
        // A header plus 73 snapshots for either history.
        ASSERT_EQ(rows.size(), 74u);
        EXPECT_EQ(rows.front(), QStringList({"SNAP_ID", "SNAP_TIME", "STARTUP_TIME", "SNAP_LEVEL"}));
        EXPECT_GT(rows.at(1).at(0).toLongLong(), rows.at(2).at(0).toLongLong()) << "newest first";
        EXPECT_EQ(rows.at(1).at(1), awr ? "2026-03-05 00:00:00" : "2026-03-05 00:00:00");
        // The last row is the oldest snapshot, so it carries the earliest startup time.
        EXPECT_EQ(rows.back().at(2), QStringLiteral("2026-03-01 23:00:00"));
        // AWR rows leave SNAP_LEVEL empty.
        EXPECT_EQ(rows.at(1).at(3), awr ? QString() : QStringLiteral("7"));
    }

    const Outcome reports = orxcli({"reports", "--db", "DB102:1"});
    ASSERT_EQ(reports.status, 0) << reports.err.toStdString();
    const auto rows = readCsv(reports.out);
    EXPECT_EQ(rows.front(), QStringList({"CATEGORY", "SEQ", "TITLE"}));
    // The row may appear anywhere in the list, so it is searched for rather than read at a fixed
    // position.
    EXPECT_NE(std::find(rows.begin(), rows.end(), QStringList({"2. System Wait Events", "1", "Top Wait Events"})), rows.end());
}

TEST_F(OrxcliProgramTest, InstanceActivityStatisticsAgreeWithTheSysstatDeltas) {
    const auto [begin, end] = oneStartupInterval();
    const Outcome run = orxcli({"report", "--db", "DB102", "--title", "Instance Activity Statistics", "--begin",
                                QString::number(begin), "--end", QString::number(end)});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const auto rows = readCsv(run.out);
    ASSERT_GT(rows.size(), 10u);
    EXPECT_EQ(rows.front().last(), QStringLiteral("Description"));

    auto database = ReportHistory::instance().database(false);
    db::DbQuery deltas(*database);
    // Joins each statistic's row at begin with its row at end, which gives the change over the
    // interval for each name.
    deltas.setSql(QStringLiteral("select b.name, e.value - b.value from stats$sysstat b, stats$sysstat e "
                                 "where b.snap_id = :b and e.snap_id = :e and b.name = e.name "
                                 "and b.dbid = e.dbid and b.instance_number = e.instance_number"));
    deltas.setInteger(QStringLiteral("b"), begin);
    deltas.setInteger(QStringLiteral("e"), end);
    deltas.open();
    std::map<QString, qint64> expected;
    for (; !deltas.eof(); deltas.next()) expected[deltas.field(0).asText()] = deltas.field(1).asInteger();

    int compared = 0;
    // Row 0 is the header. Every report row must name a known statistic, and its second column
    // must be the delta with two decimals and no grouping: a delta of 1234 must read 1234.00.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto it = expected.find(rows[i].at(0));
        ASSERT_NE(it, expected.end()) << rows[i].at(0).toStdString();
        EXPECT_EQ(rows[i].at(1), QString::asprintf("%.2f", double(it->second))) << rows[i].at(0).toStdString();
        ++compared;
    }
    // Keeps the test from passing on a report that prints almost nothing.
    EXPECT_GT(compared, 10);
}

TEST_F(OrxcliProgramTest, WritesTheGridExportOfEachFormatToAFile) {
    const auto [begin, end] = oneStartupInterval();
    // Pairs each format with the bytes its file must begin with; the lower-case title expects
    // report titles to match regardless of case.
    const std::pair<const char*, const char*> formats[] = {
        {"csv", "EVENT,Waits,"}, {"text", "EVENT "}, {"html", "<!DOCTYPE html>"}, {"doc", "{\\rtf1"}};
    for (const auto& [format, start] : formats) {
        const QString path = out_.filePath(QStringLiteral("top.") + format);
        const Outcome run = orxcli({"report", "--db", "DB102", "--title", "top wait events", "--begin", QString::number(begin),
                                    "--end", QString::number(end), "--format", format, "--out", path});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        // With --out the grid goes only to the file.
        EXPECT_TRUE(run.out.isEmpty());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith(start)) << format;
    }
}

TEST_F(OrxcliProgramTest, RefusesBadUseWithTheUsageAndFailuresWithOneLine) {
    struct Case {
        QStringList arguments;
        int status;
        const char* error;  // the start of the one line on standard error, for status 1
    };
    const QString out = out_.filePath(QStringLiteral("never.csv"));
    // The status 2 cases are usage errors: no command, an unknown command, a missing --db, no
    // interval choice, two interval choices, an unknown format and a --day value the parser does
    // not accept. The status 1 cases fail after parsing, each with one line on standard error.
    const Case cases[] = {
        {{}, 2, ""},
        {{"frobnicate"}, 2, ""},
        {{"snapshots"}, 2, ""},
        {{"report", "--db", "DB102", "--title", "Top Wait Events"}, 2, ""},
        {{"report", "--db", "DB102", "--title", "Top Wait Events", "--today", "--startup"}, 2, ""},
        {{"report", "--db", "DB102", "--title", "Top Wait Events", "--today", "--format", "xls"}, 2, ""},
        {{"report", "--db", "DB102", "--title", "Top Wait Events", "--day", "March 2"}, 2, ""},
        {{"snapshots", "--db", "NOSUCH:1"}, 1, "orxcli: no database NOSUCH:1 is registered for STATSPACK"},
        {{"report", "--db", "DB102", "--title", "No Such Report", "--today", "--out", out}, 1,
         "orxcli: no STATSPACK report \"No Such Report\" for release 10.2."},
        {{"report", "--db", "DB102", "--title", "Top Wait Events", "--begin", "9", "--end", "5", "--out", out}, 1,
         "orxcli: Invalid snapshot interval specified. Start snapshot must be less than finish snapshot."},
        {{"report", "--db", "DB102", "--title", "Top Wait Events", "--begin", "1", "--end", "999999", "--out", out}, 1,
         "orxcli: snapshot 999999 is not in the STATSPACK history of DB102:1"},
        {{"report", "--db", "DB102", "--title", "Top Wait Events", "--days-ago", "3", "3", "--out", out}, 1,
         "orxcli: Invalid days interval specified."},
        {{"report", "--db", "DB102", "--title", "Top Wait Events", "--day", "2026-02-01", "--out", out}, 1,
         "orxcli: Start snapshot is not specified."},
    };
    for (const Case& c : cases) {
        // Names the arguments of a failing case in the gtest output.
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const Outcome run = orxcli(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        if (c.status == 2) {
            EXPECT_TRUE(run.err.contains(QStringLiteral("usage: orxcli"))) << run.err.toStdString();
        } else {
            EXPECT_TRUE(run.err.startsWith(QLatin1String(c.error))) << run.err.toStdString();
            // Exactly one newline means the error is exactly one line.
            EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        }
        EXPECT_TRUE(run.out.isEmpty());
    }
    // All status 1 report cases write to the same path, and none of them may create it.
    EXPECT_FALSE(QFile::exists(out)) << "a failed report writes nothing";

    // A wrong repository password passed through ORX_REPOSITORY exits 1 with the Oracle error
    // first and no orxcli: prefix.
    const Outcome wrongPassword = orxcli({"databases"}, QStringLiteral("orx/wrong@REPO"));
    EXPECT_EQ(wrongPassword.status, 1);
    EXPECT_TRUE(wrongPassword.err.startsWith(QStringLiteral("ORA-01017"))) << wrongPassword.err.toStdString();
    // Help that is asked for is not an error: it exits 0 and prints the usage on standard output.
    const Outcome help = orxcli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: orxcli")));
}

TEST_F(OrxcliProgramTest, ChartsAStatisticWithTheSysstatDeltasPerPairAndAGapAcrossTheRestart) {
    // The first snapshot of the latest startup; the chart interval runs three snapshots either
    // side of it.
    const qint64 restart = number(QStringLiteral(
        "select min(snap_id) from stats$snapshot where startup_time = (select max(startup_time) from stats$snapshot)"));
    const QString csv = out_.filePath(QStringLiteral("user_calls.csv"));
    const Outcome run = orxcli({"chart", "--db", "DB102", "--title", "Instance Activity Statistics", "--column", "total",
                                "--ref", "user calls", "--begin", QString::number(restart - 3), "--end",
                                QString::number(restart + 3), "--out", csv});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto rows = readCsv(QString::fromUtf8(file.readAll()));

    auto database = ReportHistory::instance().database(false);
    db::DbQuery history(*database);
    // Reads the raw counter for each snapshot with its startup time, so the expected deltas can be
    // rebuilt here.
    history.setSql(QStringLiteral("select s.snap_id, s.startup_time, v.value, to_char(s.snap_time, 'yyyy-mm-dd hh24:mi:ss') "
                                  "from stats$snapshot s, stats$sysstat v where v.snap_id = s.snap_id "
                                  "and v.dbid = s.dbid and v.instance_number = s.instance_number and v.name = 'user calls' "
                                  "and s.snap_id between :b and :e order by s.snap_id"));
    history.setInteger(QStringLiteral("b"), restart - 3);
    history.setInteger(QStringLiteral("e"), restart + 3);
    history.open();
    std::vector<QStringList> expected{{"BEGIN_SNAP", "END_SNAP", "END_TIME", "VALUE"}};
    // The first row only primes the startup time and the value; each following row ends one pair.
    QDateTime startup = history.field(1).asDateTime();
    qint64 previous = history.field(2).asInteger();
    for (history.next(); !history.eof(); history.next()) {
        const qint64 value = history.field(2).asInteger();
        const bool restarted = history.field(1).asDateTime() != startup;
        const qint64 snap = history.field(0).asInteger();
        // A pair gets no value when its snapshots lie in different startups or the counter went
        // down; otherwise it gets the difference, so 1500 followed by 1720 gives 220. BEGIN_SNAP
        // is taken as one less than the end snapshot.
        expected.push_back({QString::number(snap - 1), QString::number(snap), history.field(3).asText(),
                            restarted || value < previous ? QString() : QString::number(value - previous)});
        startup = history.field(1).asDateTime();
        previous = value;
    }
    EXPECT_EQ(rows, expected);
    // Rows 1 to 3 are the pairs ending at restart-2, restart-1 and restart, so row 3 is the one
    // that crosses the restart.
    EXPECT_EQ(rows.at(3).at(3), QString()) << "the pair across the restart";

    // The column is written Total here and total above, so the column name must match regardless
    // of case.
    const Outcome hourly = orxcli({"chart", "--db", "DB102", "--title", "Instance Activity Statistics", "--column", "Total",
                                   "--ref", "user calls", "--startup", "--average", "hour"});
    ASSERT_EQ(hourly.status, 0) << hourly.err.toStdString();
    const auto buckets = readCsv(hourly.out);
    // After the header, --average hour folds the startup's deltas into 24 hourly buckets from 0:00
    // to 23:00.
    ASSERT_EQ(buckets.size(), 25u);
    EXPECT_EQ(buckets.front(), QStringList({"BUCKET", "VALUE"}));
    EXPECT_EQ(buckets.at(1).at(0), QStringLiteral("0:00"));
    EXPECT_EQ(buckets.at(24).at(0), QStringLiteral("23:00"));
}

TEST_F(OrxcliProgramTest, ChartPicturesAreWrittenInTheFormatOfTheirExtension) {
    const auto [begin, end] = oneStartupInterval();
    // Runs the chart over the interval into the named file and returns its path; the picture
    // format follows the extension.
    const auto chartTo = [&](const QString& name) {
        const QString path = out_.filePath(name);
        const Outcome run = orxcli({"chart", "--db", "DB102", "--title", "Instance Activity Statistics", "--column", "Total",
                                    "--ref", "user calls", "--begin", QString::number(begin), "--end",
                                    QString::number(end), "--out", path});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        return path;
    };
    for (const char* name : {"chart.png", "chart.jpg", "chart.bmp", "chart.gif"}) {
        SCOPED_TRACE(name);
        const QString path = chartTo(QString::fromLatin1(name));
        // The reader detects the format from the file's content, and Qt names JPEG files jpeg, so
        // the jpg suffix is mapped before comparing.
        EXPECT_EQ(QImageReader::imageFormat(path), QFileInfo(path).suffix().toLatin1().replace("jpg", "jpeg"));
        QImageReader reader(path);
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        // The top-left pixel stands for the background, so a picture with little else drawn fails.
        EXPECT_GT(charts::testing::pixelsUnlike(image, image.pixelColor(0, 0)), 2000) << "a blank picture";
    }
    QFile svg(chartTo(QStringLiteral("chart.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const charts::testing::SvgContent content = charts::testing::readSvg(svg);
    EXPECT_TRUE(content.error.isEmpty()) << content.error.toStdString();
    EXPECT_EQ(content.root, QStringLiteral("svg"));
    EXPECT_GT(content.shapes, 3);
    QFile pdf(chartTo(QStringLiteral("chart.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray document = pdf.readAll();
    // The PDF must hold the chart on exactly one page.
    EXPECT_TRUE(document.startsWith("%PDF-"));
    EXPECT_EQ(charts::testing::pdfPageCount(document), 1);
}

TEST_F(OrxcliProgramTest, ChartRefusesWhatItCannotFind) {
    struct Case {
        QStringList options;
        int status;
        const char* error;
    };
    const QString out = out_.filePath(QStringLiteral("never.csv"));
    const auto [begin, end] = oneStartupInterval();
    const QStringList interval{"--begin", QString::number(begin), "--end", QString::number(end)};
    // The status 1 cases are an unknown report, an unknown column, a text column, an unknown row
    // and an extension with no picture format; the status 2 cases are an unknown --average unit
    // and a missing --ref.
    const Case cases[] = {
        {{"--title", "No Such Report", "--column", "Total", "--ref", "user calls", "--out", out}, 1,
         "orxcli: no STATSPACK report \"No Such Report\" for release 10.2."},
        {{"--title", "Instance Activity Statistics", "--column", "Totals", "--ref", "user calls", "--out", out}, 1,
         "orxcli: no column \"Totals\" in report \"Instance Activity Statistics\""},
        {{"--title", "Instance Activity Statistics", "--column", "Description", "--ref", "user calls", "--out", out}, 1,
         "orxcli: column \"Description\" of report \"Instance Activity Statistics\" holds no numbers"},
        {{"--title", "Instance Activity Statistics", "--column", "Total", "--ref", "no such statistic", "--out", out}, 1,
         "orxcli: no row \"no such statistic\" in report \"Instance Activity Statistics\""},
        {{"--title", "Instance Activity Statistics", "--column", "Total", "--ref", "user calls", "--out",
          out_.filePath(QStringLiteral("chart.txt"))},
         1, "orxcli: cannot write a chart to "},
        {{"--title", "Instance Activity Statistics", "--column", "Total", "--ref", "user calls", "--average", "year"}, 2, ""},
        {{"--title", "Instance Activity Statistics", "--column", "Total"}, 2, ""},
    };
    for (const Case& c : cases) {
        // The interval comes last, after each case's options.
        const QStringList arguments = QStringList{"chart", "--db", "DB102"} + c.options + interval;
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const Outcome run = orxcli(arguments);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        if (c.status == 1) {
            EXPECT_TRUE(run.err.startsWith(QString::fromUtf8(c.error))) << run.err.toStdString();
        } else {
            EXPECT_TRUE(run.err.contains(QStringLiteral("usage: orxcli"))) << run.err.toStdString();
        }
        EXPECT_TRUE(run.out.isEmpty());
    }
    // None of the failing cases may leave the CSV file behind.
    EXPECT_FALSE(QFile::exists(out));
    // A reversed interval fails with the same message as the report command gives.
    const Outcome reversed = orxcli({"chart", "--db", "DB102", "--title", "Instance Activity Statistics", "--column", "Total",
                                     "--ref", "user calls", "--begin", QString::number(end), "--end", QString::number(begin)});
    EXPECT_EQ(reversed.status, 1);
    EXPECT_TRUE(reversed.err.startsWith(QStringLiteral(
        "orxcli: Invalid snapshot interval specified. Start snapshot must be less than finish snapshot.")))
        << reversed.err.toStdString();
}

TEST_F(OrxcliProgramTest, ADatabaseErrorOfTheReportExitsWithItsOracleText) {
    auto repository = ReportHistory::instance().repository();
    // Adds a report for release 10.2. whose SQL names a column that stats$snapshot lacks, so
    // running it raises an Oracle error.
    ReportHistory::execute(*repository,
                           QStringLiteral("insert into worx_reports (id, rep_id, src_id, category, version, title, query, seq, "
                                          "descr, awr) values (9001, 0, 0, 'Tests', '10.2.', 'Broken', "
                                          "'select no_such_column from stats$snapshot', 1, null, 'N')"));
    const QString out = out_.filePath(QStringLiteral("broken.csv"));
    const Outcome run = orxcli({"report", "--db", "DB102", "--title", "Broken", "--today", "--out", out});
    // Deleted before the assertions, so a failure does not leave the report in the repository.
    ReportHistory::execute(*repository, QStringLiteral("delete from worx_reports where id = 9001"));
    EXPECT_EQ(run.status, 1);
    // The Oracle error text comes first, with no orxcli: prefix, and the output file is not
    // created.
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("ORA-00904"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

// A second repository in REPO, empty, for reading exchange files into.
std::unique_ptr<db::DbSession> emptyRepository(const QString& user) {
    // Creates the user as SYS, then builds the repository tables in its schema from the shared
    // ORXTabs.sql script; the password copy is used for its logon.
    const std::filesystem::path root = ReportHistory::instance().root();
    auto sys = testing::openSession(root, QStringLiteral("sys/sys@REPO"));
    ReportHistory::execute(*sys, QStringLiteral("create user %1 identified by copy").arg(user));
    ReportHistory::execute(*sys, QStringLiteral("grant connect, resource to %1").arg(user));
    auto copy = testing::openSession(root, user + QStringLiteral("/copy@REPO"));
    createRepositoryTablesIfMissing(*copy, QDir(qEnvironmentVariable("ORX_SHARE")).filePath(QStringLiteral("SQL/ORXTabs.sql")), {});
    return copy;
}

TEST_F(OrxcliProgramTest, ReportSetsGoThroughExchangeFilesIntoAnotherRepositoryAndBackUnchanged) {
    const QString first = out_.filePath(QStringLiteral("first.xml"));
    // Exports the STATSPACK reports of release 10.2 with their properties; the success message
    // goes to standard error.
    const Outcome exported = orxcli({"export-reports", "--version", "10.2", "--properties", "--out", first});
    ASSERT_EQ(exported.status, 0) << exported.err.toStdString();
    EXPECT_TRUE(exported.err.startsWith(QStringLiteral("Reports have been successfully exported to the ")));

    const auto copy = emptyRepository(QStringLiteral("exchange_copy"));
    const QString copyLogon = QStringLiteral("exchange_copy/copy@REPO");
    const Outcome imported = orxcli({"import-reports", "--file", first}, copyLogon);
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_EQ(imported.err.trimmed(), QStringLiteral("Orrery reports have been successfully imported to the repository."));
    EXPECT_EQ(ReportHistory::number(*copy, QStringLiteral("select count(*) from worx_reports")), 74);

    const QString second = out_.filePath(QStringLiteral("second.xml"));
    // Exporting the copy's reports with the version written as 10.2.0 must give a byte-identical
    // file, so the round trip changes nothing.
    ASSERT_EQ(orxcli({"export-reports", "--version", "10.2.0", "--properties", "--out", second}, copyLogon).status, 0);
    QFile a(first), b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray statspack = a.readAll();
    EXPECT_EQ(b.readAll(), statspack);

    // An AWR document after the STATSPACK one: the whole file is refused, nothing more is stored.
    const QString awr = out_.filePath(QStringLiteral("awr.xml"));
    ASSERT_EQ(orxcli({"export-reports", "--version", "10.2", "--awr", "--out", awr}).status, 0);
    QFile awrFile(awr);
    ASSERT_TRUE(awrFile.open(QIODevice::ReadOnly));
    const QByteArray awrContent = awrFile.readAll();
    const QString mixed = out_.filePath(QStringLiteral("mixed.xml"));
    QFile mixedFile(mixed);
    ASSERT_TRUE(mixedFile.open(QIODevice::WriteOnly));
    // Appends the AWR export, minus its first line, to the STATSPACK export.
    mixedFile.write(statspack + awrContent.mid(awrContent.indexOf('\n') + 1));
    mixedFile.close();
    // Even with --remove-existing the refused file removes nothing: the count stays as before.
    const Outcome refused = orxcli({"import-reports", "--file", mixed, "--remove-existing"}, copyLogon);
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("AWR attribute does not match to the import type requested.")))
        << refused.err.toStdString();
    EXPECT_EQ(ReportHistory::number(*copy, QStringLiteral("select count(*) from worx_reports")), 74);

    // Runs against the main repository; a file that is not there exits 1.
    const Outcome missing = orxcli({"import-reports", "--file", out_.filePath(QStringLiteral("none.xml"))});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("Cannot find file"))) << missing.err.toStdString();
    // Version 12.1 is refused as bad usage, exit 2.
    EXPECT_EQ(orxcli({"export-reports", "--version", "12.1", "--out", second}).status, 2);
}

TEST_F(OrxcliProgramTest, AlertsListTheHistoryNewestFirstOfOneOrAllDatabases) {
    auto repository = ReportHistory::instance().repository();
    alerting::PropertyStore properties(*repository);
    alerting::AlertHistory history(*repository);
    std::vector<qint64> made;
    // Each alert gets its own statistic property, whose id is filled in by insert and kept in made
    // for removal. The alert's snapshot is 100 plus its hour, and its message holds a comma and
    // quotes to exercise the CSV quoting.
    const auto raise = [&](bool awr, int hour, bool acknowledged, const QString& notes) {
        alerting::StatisticProperty statistic;
        statistic.dbid = ReportHistory::kDbid;
        statistic.instanceNumber = 1;
        statistic.statName = awr ? QStringLiteral("awr calls - Total") : QStringLiteral("user calls - Total");
        statistic.awr = awr;
        properties.insert(statistic);
        made.push_back(statistic.id);
        alerting::AlertRecord alert{0, statistic.id, {}, 100 + hour, QDateTime(QDate(2026, 3, 4), QTime(hour, 0)),
                                    QStringLiteral("too many, \"really\""), QStringLiteral("dba@example.com"),
                                    acknowledged, notes};
        history.record(alert);
        if (!notes.isEmpty()) history.edit(alert.id, acknowledged, notes);
    };
    raise(false, 8, true, QStringLiteral("seen"));
    raise(true, 10, false, {});
    // The alerts are made at hours 8, 10 and 9, so listing them newest first must give 10, 9, 8.
    raise(false, 9, false, {});

    const Outcome all = orxcli({"alerts"});
    // Removed straight after the run, before any assertion can return early.
    for (const qint64 id : made) properties.remove(id);
    ASSERT_EQ(all.status, 0) << all.err.toStdString();
    const auto rows = readCsv(all.out);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (QStringList{"DB", "STATISTIC_NAME", "SNAPSHOT", "ALERT_DATE", "MESSAGE", "SENT_TO", "ACKNOWLEDGED",
                                    "COMMENTS", "ID"}));
    // The newest, at hour 10, is the AWR alert with snapshot 110, and its message comes back with
    // the comma and quotes intact.
    EXPECT_EQ(rows[1].mid(0, 8), (QStringList{"DB102:1", "awr calls - Total", "110", "2026-03-04 10:00:00",
                                              "too many, \"really\"", "dba@example.com", "N", ""}));
    EXPECT_EQ(rows[2].mid(1, 2), (QStringList{"user calls - Total", "109"}));
    // The oldest, at hour 8, was acknowledged with the note seen.
    EXPECT_EQ(rows[3].mid(6, 2), (QStringList{"Y", "seen"}));
}

TEST_F(OrxcliProgramTest, AlertsOfOneDatabaseByStatusAndAnUnknownDatabase) {
    auto repository = ReportHistory::instance().repository();
    alerting::PropertyStore properties(*repository);
    alerting::StatisticProperty statistic;
    statistic.dbid = ReportHistory::kDbid;
    statistic.instanceNumber = 1;
    statistic.statName = QStringLiteral("user calls - Total");
    properties.insert(statistic);
    alerting::AlertHistory history(*repository);
    // Two alerts of one property, unacknowledged with snapshot 1 and acknowledged with snapshot 2,
    // so the snapshot shows which one a filter kept.
    for (const bool acknowledged : {false, true}) {
        alerting::AlertRecord alert{0, statistic.id, {}, acknowledged ? 2 : 1, QDateTime(QDate(2026, 3, 4), QTime(9, 0)),
                                    QStringLiteral("m"), {}, acknowledged, {}};
        history.record(alert);
    }

    // --db is given in lower case with an instance and in upper case without one; both must find
    // DB102.
    const Outcome fresh = orxcli({"alerts", "--db", "db102:1", "--status", "N"});
    const Outcome seen = orxcli({"alerts", "--db", "DB102", "--status", "Y"});
    const Outcome unknown = orxcli({"alerts", "--db", "NOSUCH:1"});
    const Outcome misused = orxcli({"alerts", "--status", "maybe"});
    properties.remove(statistic.id);
    ASSERT_EQ(fresh.status, 0) << fresh.err.toStdString();
    const auto freshRows = readCsv(fresh.out);
    ASSERT_EQ(freshRows.size(), 2u);
    // With --db the DB column is left out, so column 1 is the snapshot.
    EXPECT_EQ(freshRows[0].first(), QStringLiteral("STATISTIC_NAME")) << "no DB column with --db";
    EXPECT_EQ(freshRows[1].mid(1, 1), QStringList{"1"});
    const auto seenRows = readCsv(seen.out);
    ASSERT_EQ(seenRows.size(), 2u);
    EXPECT_EQ(seenRows[1].mid(1, 1), QStringList{"2"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("NOSUCH:1"))) << unknown.err.toStdString();
    EXPECT_EQ(misused.status, 2);
}

// "property add" stores what the properties page would store for the cell, active, and prints its id.
TEST_F(OrxcliProgramTest, PropertyAddStoresAnActivePropertyOfTheCell) {
    auto repository = ReportHistory::instance().repository();
    // The title and column are in lower case, so the cell must be found regardless of case;
    // --operation, --message and --overview are left to the defaults checked below.
    const Outcome added = orxcli({"property", "add", "--db", "DB102", "--title", "instance activity statistics",
                                  "--column", "per second", "--ref", "user calls", "--threshold", "12.5"});
    ASSERT_EQ(added.status, 0) << added.err.toStdString();
    // The id is the only thing printed; toLongLong gives 0 for anything else, which ASSERT_GT
    // catches.
    const qint64 id = added.out.trimmed().toLongLong();
    ASSERT_GT(id, 0) << added.out.toStdString();
    const Outcome awr = orxcli({"property", "add", "--db", "DB102", "--awr", "--title", "Instance Activity Statistics",
                                "--column", "Total", "--ref", "user commits", "--threshold", "3", "--operation", ">=",
                                "--message", "Too many commits", "--overview"});
    ASSERT_EQ(awr.status, 0) << awr.err.toStdString();
    const qint64 awrId = awr.out.trimmed().toLongLong();

    db::DbQuery rows(*repository);
    // Ordered by id; expected lists the first add first.
    rows.setSql(QStringLiteral("select * from orx_alert_def where id in (:a, :b) order by id"));
    rows.setInteger(QStringLiteral("a"), id);
    rows.setInteger(QStringLiteral("b"), awrId);
    rows.open();
    struct Expected {
        const char* statName;
        int field;
        double threshold;
        const char* operation;
        const char* message;
        const char* overview;
        const char* awr;
    };
    // Per Second is field 2 and Total is field 1 of the report; the first row shows the defaults:
    // <=, a message built from the statistic name, and overview N.
    const Expected expected[] = {
        {"user calls - Per Second", 2, 12.5, "<=", "Alert message for \"user calls - Per Second\" statistic.", "N", "N"},
        {"user commits - Total", 1, 3, ">=", "Too many commits", "Y", "Y"}};
    for (const Expected& e : expected) {
        ASSERT_FALSE(rows.eof());
        EXPECT_EQ(rows.field(QStringLiteral("STAT_NAME")).asText(), QString::fromLatin1(e.statName));
        EXPECT_EQ(rows.field(QStringLiteral("FLD_NUM")).asInteger(), e.field);
        EXPECT_EQ(rows.field(QStringLiteral("REF_FIELD")).asText(), QStringLiteral("STATNAME"));
        EXPECT_DOUBLE_EQ(rows.field(QStringLiteral("THRESHOLD")).asNumber(), e.threshold);
        EXPECT_EQ(rows.field(QStringLiteral("OPERATION")).asText(), QString::fromLatin1(e.operation));
        EXPECT_EQ(rows.field(QStringLiteral("MESSAGE")).asText(), QString::fromUtf8(e.message));
        EXPECT_EQ(rows.field(QStringLiteral("ACTIVE")).asText(), QStringLiteral("Y"));
        EXPECT_EQ(rows.field(QStringLiteral("OVERVIEW")).asText(), QString::fromLatin1(e.overview));
        EXPECT_EQ(rows.field(QStringLiteral("AWR")).asText(), QString::fromLatin1(e.awr));
        EXPECT_EQ(rows.field(QStringLiteral("SERTYPE")).asInteger(), 0);
        EXPECT_EQ(rows.field(QStringLiteral("SNAP_ID")).asInteger(), 0);
        // Both rows get a colour, though neither command gave one.
        EXPECT_FALSE(rows.field(QStringLiteral("COLOR")).asText().isEmpty());
        // The stored query reads either stats$sysstat or dba_hist_sysstat.
        EXPECT_TRUE(rows.field(QStringLiteral("QUERY")).asText().contains(QStringLiteral("stats$sysstat")) ||
                    rows.field(QStringLiteral("QUERY")).asText().contains(QStringLiteral("dba_hist_sysstat")));
        rows.next();
    }

    struct Refused {
        QStringList arguments;
        const char* error;
    };
    const QStringList cell{"--db", "DB102", "--title", "Instance Activity Statistics", "--ref", "user calls"};
    // Each refusal has a missing column, a text column, a threshold that is not a number, an
    // unsupported operation or an action other than add.
    const Refused refused[] = {
        {QStringList{"property", "add", "--column", "Nothing", "--threshold", "1"} + cell,
         "orxcli: no column \"Nothing\" in report \"Instance Activity Statistics\""},
        {QStringList{"property", "add", "--column", "StatName", "--threshold", "1"} + cell,
         "orxcli: column \"StatName\" of report \"Instance Activity Statistics\" holds no numbers"},
        {QStringList{"property", "add", "--column", "Total", "--threshold", "x"} + cell, "orxcli: --threshold takes a number"},
        {QStringList{"property", "add", "--column", "Total", "--threshold", "1", "--operation", "="} + cell,
         "orxcli: --operation takes"},
        {QStringList{"property", "remove", "--column", "Total", "--threshold", "1"} + cell,
         "orxcli: property takes the action add"},
    };
    const qint64 before = ReportHistory::number(*repository, QStringLiteral("select count(*) from orx_alert_def"));
    for (const Refused& r : refused) {
        const Outcome run = orxcli(r.arguments);
        EXPECT_NE(run.status, 0) << r.error;
        EXPECT_TRUE(run.err.startsWith(QString::fromUtf8(r.error))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // No refused command may store a definition.
    EXPECT_EQ(ReportHistory::number(*repository, QStringLiteral("select count(*) from orx_alert_def")), before);
    // Clears every alert definition, including the two added here.
    ReportHistory::execute(*repository, QStringLiteral("delete from orx_alert_def"));
}

// The overview of DB102 over one startup with "user calls" marked for it: the pies are the rows of
// the release's statements, the series the sysstat deltas per pair.
TEST_F(OrxcliProgramTest, OverviewWritesThePiesOfTheStatementsAndTheOverviewSeries) {
    auto repository = ReportHistory::instance().repository();
    const qint64 reportId = ReportHistory::number(
        *repository, QStringLiteral("select id from worx_reports where title = 'Instance Activity Statistics' "
                                    "and version = '10.2.' and awr = 'N'"));
    const auto [begin, end] = oneStartupInterval();
    auto database = ReportHistory::instance().database(false);
    // Runs the report itself to learn the title of its first column, which becomes the property's
    // reference field.
    const reports::ReportNode report = reports::ReportRunner(*repository).readReport(reportId);
    const reports::DatabaseEntry entry{ReportHistory::kDbid, 1, QStringLiteral("DB102:1"), {}, {}, QStringLiteral("10.2.")};
    const reports::ReportTable table = reports::ReportRunner::run(report, *database, {entry, begin, end});
    alerting::PropertyStore store(*repository);
    alerting::StatisticProperty property;
    property.reportId = reportId;
    property.dbid = ReportHistory::kDbid;
    property.instanceNumber = 1;
    property.fieldNumber = 1;
    property.referenceField = table.columns.at(0).title;
    property.referenceValue = QStringLiteral("user calls");
    property.statName = QStringLiteral("user calls - Total");
    property.query = report.sql;
    property.message = QStringLiteral("Alert message.");
    property.overview = true;
    // Marks user calls, field 1 (Total), for the overview; this is the series the output must
    // carry.
    store.insert(property);

    const Outcome run = orxcli({"overview", "--db", "DB102", "--begin", QString::number(begin), "--end", QString::number(end)});
    store.remove(property.id);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The output is two CSV sections with CRLF line ends separated by one blank line: the pies
    // first, then the series.
    const QStringList parts = run.out.split(QStringLiteral("\r\n\r\n"));
    ASSERT_EQ(parts.size(), 2) << run.out.toStdString();

    const auto statements = *reports::overviewStatements(QStringLiteral("10.2."), false);
    // Gives the shortest text that reads back as the same double: 3.0 gives 3 and 0.25 gives 0.25.
    const auto shortest = [](double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); };
    std::vector<QStringList> pies{{"CHART", "SLICE", "VALUE"}};
    // Response time and service time take value column 1 and up to 99 rows; the top waits take
    // column 2 and at most 5 rows.
    const std::tuple<const char*, QString, int, int> charts[] = {{"Response Time", statements.responseTime, 1, 99},
                                                                 {"Service Time", statements.serviceTime, 1, 99},
                                                                 {"Top 5 Waits", statements.waits, 2, 5}};
    for (const auto& [chart, sql, column, most] : charts) {
        db::DbQuery query(*database);
        query.setSql(sql);
        orx::testing::bindInterval(query, {ReportHistory::kDbid, 1, begin, end});
        query.open();
        for (int row = 0; !query.eof() && row < most; query.next(), ++row)
            pies.push_back({chart, query.field(0).asText(), shortest(query.field(column).asNumber())});
    }
    // Splitting removed the first section's last line end, so it is put back before parsing.
    EXPECT_EQ(readCsv(parts.at(0) + QStringLiteral("\r\n")), pies);
    EXPECT_EQ(pies.size(), 1u + 3 + 4 + 5);

    db::DbQuery calls(*database);
    calls.setSql(QStringLiteral("select snap_id, value from stats$sysstat where name = 'user calls' "
                                "and snap_id between :b and :e order by snap_id"));
    calls.setInteger(QStringLiteral("b"), begin);
    calls.setInteger(QStringLiteral("e"), end);
    calls.open();
    std::vector<QStringList> series{{"SERIES", "BEGIN_SNAP", "END_SNAP", "VALUE"}};
    qint64 previous = calls.field(1).asInteger();
    for (calls.next(); !calls.eof(); calls.next()) {
        const qint64 snap = calls.field(0).asInteger();
        // Each series row is labelled with the database key and the statistic name; no gaps are
        // expected, because the interval lies inside one startup.
        series.push_back({"DB102:1: user calls - Total", QString::number(snap - 1), QString::number(snap),
                          QString::number(calls.field(1).asInteger() - previous)});
        previous = calls.field(1).asInteger();
    }
    EXPECT_EQ(readCsv(parts.at(1)), series);
    EXPECT_EQ(series.size(), 8u);
}

TEST_F(OrxcliProgramTest, ExplainPrintsThePlanIndentedByLevel) {
    // The SQL spans three lines to check that line breaks in --sql are accepted.
    const Outcome run = orxcli({"explain", "--db", "DB102", "--sql",
                                "select value from stats$sysstat\nwhere snap_id = 3 and name <> 'x'\norder by name"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line per plan step, each level indented two more spaces: the statement, the sort, the
    // table access and the index scan.
    ASSERT_EQ(lines.size(), 4) << run.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("SELECT STATEMENT  Optimizer: ALL_ROWS Cost: "))) << run.out.toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("  SORT ORDER BY Cost: "))) << run.out.toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("    TABLE ACCESS BY INDEX ROWID Object Name: STATS$SYSSTAT Owner: PERFSTAT ")))
        << run.out.toStdString();
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("      INDEX RANGE SCAN Object Name: STATS$SYSSTAT_PK Owner: PERFSTAT ")))
        << run.out.toStdString();
    EXPECT_TRUE(lines[3].contains(QStringLiteral(" Cost: ")) && lines[3].contains(QStringLiteral(" Cardinality: "))) << run.out.toStdString();

    // A statement that does not parse exits non-zero with ORA-00936 on standard error and prints
    // no plan.
    const Outcome bad = orxcli({"explain", "--db", "DB102", "--sql", "select from stats$sysstat"});
    EXPECT_NE(bad.status, 0);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("ORA-00936"))) << bad.err.toStdString();
    EXPECT_TRUE(bad.out.isEmpty());
}

}  // namespace
}  // namespace orx
