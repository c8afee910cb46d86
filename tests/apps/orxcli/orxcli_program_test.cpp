#include "alerting/property_store.h"
#include "reports/catalogue/overview_statements.h"
#include "reports/execution/report_runner.h"
#include "repository/credential_cipher.h"

#include "../../support/csv_reader.h"
#include "../../support/picture_check.h"
#include "../../support/report_history.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace orx {
namespace {

using orx::testing::ReportHistory;
using orx::testing::readCsv;

struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

// orxcli run on DB102's history, registered for STATSPACK and AWR in REPO with enciphered passwords.
class OrxcliProgramTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ReportHistory& history = ReportHistory::instance();
        auto repository = history.repository();
        ReportHistory::execute(*repository, QStringLiteral("delete from orx_db_list"));
        const CredentialCipher cipher = CredentialCipher::installation();
        db::DbStatement insert(*repository);
        insert.setSql(QStringLiteral("insert into orx_db_list values (1020, 1, 'DB102', '10.2.', 'HOST', 'PERFSTAT', "
                                     ":pw, 'DB102', 'B', 'SYS', :awr_pw)"));
        insert.setText(QStringLiteral("pw"), cipher.encipher(QStringLiteral("perfstat")));
        insert.setText(QStringLiteral("awr_pw"), cipher.encipher(QStringLiteral("sys")));
        insert.execute();
        repository->commit();
    }

    Outcome orxcli(const QStringList& arguments, const QString& repository = QStringLiteral("orx/orx@REPO")) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ORX_INSTANCES"), QString::fromStdString(ReportHistory::instance().root().string()));
        environment.insert(QStringLiteral("ORX_HOME"), qEnvironmentVariable("ORX_SHARE"));
        environment.insert(QStringLiteral("ORX_REPOSITORY"), repository);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(ORXCLI_PROGRAM), arguments);
        process.waitForFinished(120000);
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }

    static qint64 number(const QString& sql) {
        auto database = ReportHistory::instance().database(false);
        return ReportHistory::number(*database, sql);
    }

    // Two snapshots of DB102's STATSPACK history after the restart, one startup apart from none.
    static std::pair<qint64, qint64> oneStartupInterval() {
        const QString last = QStringLiteral("startup_time = (select max(startup_time) from stats$snapshot)");
        const qint64 first = number(QStringLiteral("select min(snap_id) from stats$snapshot where ") + last);
        return {first + 2, first + 9};
    }

    QTemporaryDir out_;
};

TEST_F(OrxcliProgramTest, ListsDatabasesSnapshotsAndReports) {
    const Outcome databases = orxcli({"databases"});
    ASSERT_EQ(databases.status, 0) << databases.err.toStdString();
    EXPECT_EQ(readCsv(databases.out), (std::vector<QStringList>{{"NAME", "KEY", "KIND", "VERSION"},
                                                                 {"DB102", "DB102:1", "STATSPACK", "10.2."},
                                                                 {"DB102", "DB102:1", "AWR", "10.2."}}));

    for (const bool awr : {false, true}) {
        QStringList arguments{"snapshots", "--db", awr ? "db102" : "DB102:1"};
        if (awr) arguments << "--awr";
        const Outcome snapshots = orxcli(arguments);
        ASSERT_EQ(snapshots.status, 0) << snapshots.err.toStdString();
        const auto rows = readCsv(snapshots.out);
        ASSERT_EQ(rows.size(), 74u);
        EXPECT_EQ(rows.front(), QStringList({"SNAP_ID", "SNAP_TIME", "STARTUP_TIME", "SNAP_LEVEL"}));
        EXPECT_GT(rows.at(1).at(0).toLongLong(), rows.at(2).at(0).toLongLong()) << "newest first";
        EXPECT_EQ(rows.at(1).at(1), awr ? "2026-03-05 00:00:00" : "2026-03-05 00:00:00");
        EXPECT_EQ(rows.back().at(2), QStringLiteral("2026-03-01 23:00:00"));
        EXPECT_EQ(rows.at(1).at(3), awr ? QString() : QStringLiteral("7"));
    }

    const Outcome reports = orxcli({"reports", "--db", "DB102:1"});
    ASSERT_EQ(reports.status, 0) << reports.err.toStdString();
    const auto rows = readCsv(reports.out);
    EXPECT_EQ(rows.front(), QStringList({"CATEGORY", "SEQ", "TITLE"}));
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
    deltas.setSql(QStringLiteral("select b.name, e.value - b.value from stats$sysstat b, stats$sysstat e "
                                 "where b.snap_id = :b and e.snap_id = :e and b.name = e.name "
                                 "and b.dbid = e.dbid and b.instance_number = e.instance_number"));
    deltas.setInteger(QStringLiteral("b"), begin);
    deltas.setInteger(QStringLiteral("e"), end);
    deltas.open();
    std::map<QString, qint64> expected;
    for (; !deltas.eof(); deltas.next()) expected[deltas.field(0).asText()] = deltas.field(1).asInteger();

    int compared = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto it = expected.find(rows[i].at(0));
        ASSERT_NE(it, expected.end()) << rows[i].at(0).toStdString();
        EXPECT_EQ(rows[i].at(1), QString::asprintf("%.2f", double(it->second))) << rows[i].at(0).toStdString();
        ++compared;
    }
    EXPECT_GT(compared, 10);
}

TEST_F(OrxcliProgramTest, WritesTheGridExportOfEachFormatToAFile) {
    const auto [begin, end] = oneStartupInterval();
    const std::pair<const char*, const char*> formats[] = {
        {"csv", "EVENT,Waits,"}, {"text", "EVENT "}, {"html", "<!DOCTYPE html>"}, {"doc", "{\\rtf1"}};
    for (const auto& [format, start] : formats) {
        const QString path = out_.filePath(QStringLiteral("top.") + format);
        const Outcome run = orxcli({"report", "--db", "DB102", "--title", "top wait events", "--begin", QString::number(begin),
                                    "--end", QString::number(end), "--format", format, "--out", path});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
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
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const Outcome run = orxcli(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        if (c.status == 2) {
            EXPECT_TRUE(run.err.contains(QStringLiteral("usage: orxcli"))) << run.err.toStdString();
        } else {
            EXPECT_TRUE(run.err.startsWith(QLatin1String(c.error))) << run.err.toStdString();
            EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        }
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(out)) << "a failed report writes nothing";

    const Outcome wrongPassword = orxcli({"databases"}, QStringLiteral("orx/wrong@REPO"));
    EXPECT_EQ(wrongPassword.status, 1);
    EXPECT_TRUE(wrongPassword.err.startsWith(QStringLiteral("ORA-01017"))) << wrongPassword.err.toStdString();
    const Outcome help = orxcli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: orxcli")));
}

TEST_F(OrxcliProgramTest, ChartsAStatisticWithTheSysstatDeltasPerPairAndAGapAcrossTheRestart) {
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
    history.setSql(QStringLiteral("select s.snap_id, s.startup_time, v.value, to_char(s.snap_time, 'yyyy-mm-dd hh24:mi:ss') "
                                  "from stats$snapshot s, stats$sysstat v where v.snap_id = s.snap_id "
                                  "and v.dbid = s.dbid and v.instance_number = s.instance_number and v.name = 'user calls' "
                                  "and s.snap_id between :b and :e order by s.snap_id"));
    history.setInteger(QStringLiteral("b"), restart - 3);
    history.setInteger(QStringLiteral("e"), restart + 3);
    history.open();
    std::vector<QStringList> expected{{"BEGIN_SNAP", "END_SNAP", "END_TIME", "VALUE"}};
    QDateTime startup = history.field(1).asDateTime();
    qint64 previous = history.field(2).asInteger();
    for (history.next(); !history.eof(); history.next()) {
        const qint64 value = history.field(2).asInteger();
        const bool restarted = history.field(1).asDateTime() != startup;
        const qint64 snap = history.field(0).asInteger();
        expected.push_back({QString::number(snap - 1), QString::number(snap), history.field(3).asText(),
                            restarted || value < previous ? QString() : QString::number(value - previous)});
        startup = history.field(1).asDateTime();
        previous = value;
    }
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(rows.at(3).at(3), QString()) << "the pair across the restart";

    const Outcome hourly = orxcli({"chart", "--db", "DB102", "--title", "Instance Activity Statistics", "--column", "Total",
                                   "--ref", "user calls", "--startup", "--average", "hour"});
    ASSERT_EQ(hourly.status, 0) << hourly.err.toStdString();
    const auto buckets = readCsv(hourly.out);
    ASSERT_EQ(buckets.size(), 25u);
    EXPECT_EQ(buckets.front(), QStringList({"BUCKET", "VALUE"}));
    EXPECT_EQ(buckets.at(1).at(0), QStringLiteral("0:00"));
    EXPECT_EQ(buckets.at(24).at(0), QStringLiteral("23:00"));
}

TEST_F(OrxcliProgramTest, ChartPicturesAreWrittenInTheFormatOfTheirExtension) {
    const auto [begin, end] = oneStartupInterval();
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
        EXPECT_EQ(QImageReader::imageFormat(path), QFileInfo(path).suffix().toLatin1().replace("jpg", "jpeg"));
        QImageReader reader(path);
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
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
    EXPECT_FALSE(QFile::exists(out));
    const Outcome reversed = orxcli({"chart", "--db", "DB102", "--title", "Instance Activity Statistics", "--column", "Total",
                                     "--ref", "user calls", "--begin", QString::number(end), "--end", QString::number(begin)});
    EXPECT_EQ(reversed.status, 1);
    EXPECT_TRUE(reversed.err.startsWith(QStringLiteral(
        "orxcli: Invalid snapshot interval specified. Start snapshot must be less than finish snapshot.")))
        << reversed.err.toStdString();
}

TEST_F(OrxcliProgramTest, ADatabaseErrorOfTheReportExitsWithItsOracleText) {
    auto repository = ReportHistory::instance().repository();
    ReportHistory::execute(*repository,
                           QStringLiteral("insert into worx_reports (id, rep_id, src_id, category, version, title, query, seq, "
                                          "descr, awr) values (9001, 0, 0, 'Tests', '10.2.', 'Broken', "
                                          "'select no_such_column from stats$snapshot', 1, null, 'N')"));
    const QString out = out_.filePath(QStringLiteral("broken.csv"));
    const Outcome run = orxcli({"report", "--db", "DB102", "--title", "Broken", "--today", "--out", out});
    ReportHistory::execute(*repository, QStringLiteral("delete from worx_reports where id = 9001"));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("ORA-00904"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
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
    store.insert(property);

    const Outcome run = orxcli({"overview", "--db", "DB102", "--begin", QString::number(begin), "--end", QString::number(end)});
    store.remove(property.id);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList parts = run.out.split(QStringLiteral("\r\n\r\n"));
    ASSERT_EQ(parts.size(), 2) << run.out.toStdString();

    const auto statements = *reports::overviewStatements(QStringLiteral("10.2."), false);
    const auto shortest = [](double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); };
    std::vector<QStringList> pies{{"CHART", "SLICE", "VALUE"}};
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
        series.push_back({"DB102:1: user calls - Total", QString::number(snap - 1), QString::number(snap),
                          QString::number(calls.field(1).asInteger() - previous)});
        previous = calls.field(1).asInteger();
    }
    EXPECT_EQ(readCsv(parts.at(1)), series);
    EXPECT_EQ(series.size(), 8u);
}

}  // namespace
}  // namespace orx
