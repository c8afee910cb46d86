/*
 * Runs the orxcli and Dowser programs as separate processes against DB102's STATSPACK history,
 * which is registered once in the repository for the whole suite. One test has orxcli write a text
 * report that Dowser turns into HTML, then compares the findings with the top wait event computed
 * from the snapshots. Others check the exit status, the standard error text and the output files
 * when either program refuses its input or its interval.
 */
#include "repository/credential_cipher.h"

#include "../../support/report_history.h"
#include "../orxcli/orxcli_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace orx {
namespace {

using testing::ReportHistory;

// status stays -1 unless the process exits normally.
struct DowserOutcome {
    int status = -1;
    QString err;
};

DowserOutcome runDowser(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(DOWSER_PROGRAM), arguments);
    // Waits up to 60000 ms for the program. A crashed process reports CrashExit and so gives -1.
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Gives an empty text when the file cannot be opened, so the content checks fail instead of
// throwing.
QString fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// DB102's STATSPACK history registered in REPO; orxcli writes the text report of an interval and
// Dowser analyses it, both as the programs they are.
class DowserProgramTest : public ::testing::Test {
protected:
    // Runs once for the suite. It replaces every row of orx_db_list with a single DB102 entry
    // whose password is enciphered with the installation cipher, and commits so the separate
    // orxcli processes can read it.
    static void SetUpTestSuite() {
        ReportHistory& history = ReportHistory::instance();
        auto repository = history.repository();
        ReportHistory::execute(*repository, QStringLiteral("delete from orx_db_list"));
        db::DbStatement insert(*repository);
        insert.setSql(QStringLiteral("insert into orx_db_list values (1020, 1, 'DB102', '10.2.', 'HOST', 'PERFSTAT', "
                                     ":pw, 'DB102', 'S', null, null)"));
        insert.setText(QStringLiteral("pw"), CredentialCipher::installation().encipher(QStringLiteral("perfstat")));
        insert.execute();
        repository->commit();
    }

    // Without an output path no --out is passed, and the report text comes back on the process's
    // standard output (see printed.out).
    static testing::OrxcliOutcome spreport(qint64 begin, qint64 end, const QString& out = {}) {
        QStringList arguments{"spreport", "--db", "DB102", "--begin", QString::number(begin), "--end", QString::number(end)};
        if (!out.isEmpty()) arguments << "--out" << out;
        return testing::runOrxcli(ReportHistory::instance().root(), arguments, QStringLiteral("orx/orx@REPO"));
    }

    static qint64 number(const QString& sql) {
        auto database = ReportHistory::instance().database(false);
        return ReportHistory::number(*database, sql);
    }

    // The first snapshot after DB102's restart.
    static qint64 firstAfterRestart() {
        // The newest startup_time belongs to the last restart, and the lowest snap_id with it is
        // that run's first snapshot.
        return number(QStringLiteral("select min(snap_id) from stats$snapshot where startup_time = "
                                     "(select max(startup_time) from stats$snapshot)"));
    }

    QString path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    QTemporaryDir dir_;
};

TEST_F(DowserProgramTest, FindingsOfAReportNameItsTopWaitEvent) {
    // Both snapshots, two and six after the restart, fall in the same startup, which spreport
    // requires.
    const qint64 begin = firstAfterRestart() + 2;
    const qint64 end = begin + 4;
    const auto written = spreport(begin, end, path("sp.lst"));
    ASSERT_EQ(written.status, 0) << written.err.toStdString();

    // The longest non-idle wait of the interval, straight from the snapshots.
    auto database = ReportHistory::instance().database(false);
    db::DbQuery top(*database);
    // For each non-idle event at the end snapshot, subtracts its time waited at the begin
    // snapshot. It sorts by that difference and keeps the first row, so rownum applies after the
    // ordering.
    top.setSql(QStringLiteral(
        "select event from (select e.event, e.time_waited_micro - (select b.time_waited_micro from stats$system_event b "
        "where b.snap_id = :b and b.event = e.event) w from stats$system_event e where e.snap_id = :e and "
        "e.event not in (select event from stats$idle_event) order by w desc) where rownum = 1"));
    top.setInteger(QStringLiteral("b"), begin);
    top.setInteger(QStringLiteral("e"), end);
    top.open();
    const QString topEvent = top.field(0).asText();
    ASSERT_FALSE(topEvent.isEmpty());

    // Dowser takes source, target and a literal "y"; without the "y" it fails with usage status 2.
    const DowserOutcome analysed = runDowser({path("sp.lst"), path("sp.html"), "y"});
    ASSERT_EQ(analysed.status, 0) << analysed.err.toStdString();
    const QString html = fileText(path("sp.html"));
    // The event name is HTML-escaped before searching, to match how it appears in the page.
    EXPECT_TRUE(html.contains(QStringLiteral("<H3>") + topEvent.toHtmlEscaped() + QStringLiteral("</H3>")))
        << topEvent.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("\n<BODY>\n")));
    EXPECT_TRUE(html.contains(QStringLiteral("DB102")));
    EXPECT_TRUE(html.contains(QStringLiteral("What it is:")));
    EXPECT_TRUE(html.contains(QStringLiteral("<H3>Hash value "))) << "no statement among the findings";

    // Well formed: an XML reader walks the page (its doctype aside) to the end without an error.
    QXmlStreamReader reader(html.mid(html.indexOf(QStringLiteral("<HTML>"))));
    while (!reader.atEnd()) reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << " at line " << reader.lineNumber();
}

TEST_F(DowserProgramTest, RefusesWhatIsNoReportAndLeavesNoTarget) {
    QFile garbage(path("garbage.lst"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // Looks like SQL*Plus output followed by non-text bytes, so it is readable but is no report.
    garbage.write("SQL> select * from dual;\n\nD\n-\nX\n\x01\xff\xfe binary noise\n");
    garbage.close();
    struct Case {
        QStringList arguments;
        int status;
        const char* message;
    };
    // Unreadable or non-report input exits with 1 and a wrong argument count with 2. In every case
    // no target file may be left behind.
    const std::vector<Case> cases{
        {{path("garbage.lst"), path("out.html"), "y"}, 1, "not a STATSPACK report"},
        {{path("missing.lst"), path("out.html"), "y"}, 1, "cannot read"},
        {{path("garbage.lst"), path("out.html")}, 2, "usage: Dowser SOURCE TARGET y"},
    };
    for (const Case& c : cases) {
        const DowserOutcome outcome = runDowser(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.message;
        EXPECT_TRUE(outcome.err.contains(QLatin1String(c.message))) << outcome.err.toStdString();
        EXPECT_FALSE(QFile::exists(path("out.html"))) << c.message;
    }
}

TEST_F(DowserProgramTest, SpreportRefusesIntervalsItCannotReport) {
    const qint64 first = firstAfterRestart();
    // From two before the restart's first snapshot to one after spans the restart, so the report
    // is refused with status 1 and nothing on standard output.
    const auto acrossRestart = spreport(first - 2, first + 1);
    EXPECT_EQ(acrossRestart.status, 1);
    EXPECT_TRUE(acrossRestart.err.contains(QStringLiteral("restarted between snapshots"))) << acrossRestart.err.toStdString();
    EXPECT_TRUE(acrossRestart.out.isEmpty());

    // 999999 names a snapshot that does not exist; the error text names it.
    const auto unknown = spreport(first, 999999);
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("Snapshot 999999 does not exist"))) << unknown.err.toStdString();

    const auto printed = spreport(first, first + 1);
    ASSERT_EQ(printed.status, 0) << printed.err.toStdString();
    EXPECT_TRUE(printed.out.startsWith(QStringLiteral("STATSPACK report for")));
    EXPECT_TRUE(printed.out.contains(QStringLiteral("Top 5 Timed Events")));
}

}  // namespace
}  // namespace orx
