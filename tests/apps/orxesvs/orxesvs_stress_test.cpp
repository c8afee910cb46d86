/*
 * Runs the orxesvs service against the six demo databases, with its minute shortened to 100 ms,
 * while two threads keep taking STATSPACK snapshots through `orxdb sql`, then checks what was left
 * behind. Setup registers, for each database, one alert property that breaches on every interval
 * and one alerting task, both starting from that database's newest snapshot. The service then runs
 * until it is terminated. Afterwards each database's alert history rows are compared with the
 * mails the loopback SMTP server received and with the 'still beyond its threshold' lines in the
 * service log. The test also checks that the property's evaluated snapshot caught up with the
 * newest one.
 */
#include "service_sandbox.h"

#include "../../service/mime_reader.h"
#include "../../support/loopback_smtp_server.h"

#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <map>

namespace orx::testing {
namespace {

using namespace std::chrono_literals;

// One row of orx_db_list, plus what the test attaches to it: the id of the property created for it
// and the snapshot that property was marked as evaluated up to before the service started.
struct Database {
    qint64 dbid = 0;
    QString name;
    qint64 propertyId = 0;
    qint64 firstSnapshot = 0;
};

// Snapshots taken by `orxdb sql` again and again until the time is up; what it printed.
class SnapshotTaker {
public:
    // The sandbox is held by reference, so a taker must not outlive it; `database` is the connect
    // identifier used after '@'.
    SnapshotTaker(const ServiceSandbox& sandbox, const QString& database) : sandbox_(sandbox), database_(database) {}

    // Each pass starts a fresh `orxdb sql` session as perfstat, feeds three snap calls on stdin
    // and closes stdin so the session ends. A pass that starts before the deadline may finish
    // after it, by up to the 120 s wait.
    void runFor(std::chrono::seconds duration) {
        const auto until = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < until) {
            QProcess sql;
            sql.setProcessEnvironment(sandbox_.environment());
            sql.start(QStringLiteral(ORXDB_PROGRAM), {QStringLiteral("sql"), QStringLiteral("perfstat/perfstat@") + database_});
            sql.write("exec statspack.snap\nexec statspack.snap\nexec statspack.snap\n");
            sql.closeWriteChannel();
            sql.waitForFinished(120000);
            // Standard output and standard error are appended together, so error text from either
            // stream shows up in output().
            output_ += QString::fromUtf8(sql.readAllStandardOutput() + sql.readAllStandardError());
            // Counts passes with a nonzero exit code. runs_ adds three per pass whatever the exit
            // code, so snapshots() counts snap calls sent, not snapshots confirmed.
            failures_ += sql.exitCode() != 0 ? 1 : 0;
            runs_ += 3;
        }
    }
    QString output() const { return output_; }
    int failures() const { return failures_; }
    int snapshots() const { return runs_; }

private:
    const ServiceSandbox& sandbox_;
    QString database_;
    QString output_;
    int failures_ = 0;
    int runs_ = 0;
};

// The service watching all six demo databases at a cycle every 100 ms while two orxdb sessions take
// snapshots for a minute: nobody waits forever, nobody sees ORA-00054, and every breach the service
// found is in the history exactly once, mailed or logged as not mailed again.
TEST(OrxesvsStress, AlertWorkersOnSixDatabasesBesideTwoSnapshotTakersLoseNothing) {
    // This constructor runs `orxdb demo`, which builds the six databases and the repository that
    // the rest of the test queries.
    ServiceSandbox sandbox{ServiceSandbox::DemoDatabases{}};
    test::LoopbackSmtpServer smtp;
    const qint64 service = sandbox.addService(QStringLiteral("Stress"), smtp.server());
    sandbox.writeIni(QStringLiteral("Stress"));

    // The braces close the repository session before the loop below opens a session per database.
    std::vector<Database> databases;
    {
        auto repository = sandbox.repository();
        db::DbQuery list(*repository);
        list.setSql(QStringLiteral("select dbid, db_name from orx_db_list order by dbid"));
        list.open();
        for (; !list.eof(); list.next()) databases.push_back({list.field(0).asInteger(), list.field(1).asText()});
    }
    ASSERT_EQ(databases.size(), 6u);
    for (Database& database : databases) {
        auto perfstat = sandbox.session(QStringLiteral("perfstat/perfstat@") + database.name);
        // The newest snapshot before the service starts; addProperty marks it as already
        // evaluated, so only later intervals are looked at.
        database.firstSnapshot = ServiceSandbox::number(*perfstat, QStringLiteral("select max(snap_id) from stats$snapshot"));
        // "user calls" over any interval is at least zero: every new interval breaches.
        database.propertyId = sandbox.addProperty(userCallsProperty(database.dbid, false, 0), database.firstSnapshot);
        // Task type 1 for instance 1 of each database, with a one-minute refresh that the 100 ms
        // minute below shortens, and both storing and mailing enabled.
        sandbox.addParameters(service, 1, database.dbid, 1,
                              {{QStringLiteral("Refresh Interval (minutes)"), QStringLiteral("1")},
                               {QStringLiteral("E-Mail Address List (separate e-mails with ; )"), QStringLiteral("dba@example.com")},
                               {QStringLiteral("Store Alerts In Repository?"), QStringLiteral("Y")},
                               {QStringLiteral("Send E-Mail Alerts?"), QStringLiteral("Y")}});
    }

    QProcess orxesvs;
    orxesvs.setProcessEnvironment(sandbox.environment(100));
    orxesvs.start(QStringLiteral(ORXESVS_PROGRAM), {QStringLiteral("run")});
    ASSERT_TRUE(orxesvs.waitForStarted());

    SnapshotTaker first(sandbox, QStringLiteral("DB102"));
    SnapshotTaker second(sandbox, QStringLiteral("DB920"));
    // The second taker runs on its own thread while the first runs on this one, so both databases
    // get snapshots at the same time for 60 s.
    std::thread other([&] { second.runFor(60s); });
    first.runFor(60s);
    other.join();
    QThread::msleep(500);  // a cycle after the last snapshot

    // terminate() asks the process to stop; the test then demands that it finishes within 10 s
    // with exit code 0.
    orxesvs.terminate();
    ASSERT_TRUE(orxesvs.waitForFinished(10000)) << "the stop waits for no one forever";
    EXPECT_EQ(orxesvs.exitCode(), 0);

    for (const SnapshotTaker* taker : {&first, &second}) {
        EXPECT_EQ(taker->failures(), 0);
        EXPECT_FALSE(taker->output().contains(QStringLiteral("ORA-"))) << taker->output().toStdString();
        // More than 3 means at least two passes ran for each taker.
        EXPECT_GT(taker->snapshots(), 3);
    }
    const QStringList log = sandbox.serviceLog();
    EXPECT_TRUE(log.filter(QStringLiteral("ORA-")).isEmpty()) << log.filter(QStringLiteral("ORA-")).join('\n').toStdString();
    EXPECT_TRUE(log.filter(QStringLiteral("exception")).isEmpty());
    // The last line of the service log must be the stop banner, so nothing was logged after a
    // clean stop.
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("####### Service successfully stopped at ")));

    // Mails are counted per database by the subject prefix `Database "NAME";`.
    std::map<QString, int> mailed;
    for (const test::ReceivedMail& mail : smtp.messages()) {
        const QString subject = test::readMail(mail.data).header("subject");
        for (const Database& database : databases)
            if (subject.startsWith(QStringLiteral("Database \"%1\";").arg(database.name))) ++mailed[database.name];
    }
    auto repository = sandbox.repository();
    for (const Database& database : databases) {
        SCOPED_TRACE(database.name.toStdString());
        const qint64 rows = ServiceSandbox::number(
            *repository, QStringLiteral("select count(*) from orx_alert_history where stat_id = %1").arg(database.propertyId));
        const qint64 distinctSnapshots = ServiceSandbox::number(
            *repository,
            QStringLiteral("select count(distinct snap_id) from orx_alert_history where stat_id = %1").arg(database.propertyId));
        const qint64 evaluated = ServiceSandbox::number(
            *repository, QStringLiteral("select snap_id from orx_alert_def where id = %1").arg(database.propertyId));
        // Log lines name the database as "dbid:1", which is instance 1, the only instance the
        // tasks were registered for.
        const qsizetype notMailedAgain =
            log.filter(QStringLiteral("of database \"%1:1\" is still beyond its threshold").arg(database.dbid)).size();
        // Equal counts mean no snapshot id appears twice for the property.
        EXPECT_EQ(rows, distinctSnapshots) << "one row per evaluated snapshot";
        // For example, 10 history rows must match 7 mails plus 3 not-mailed-again lines.
        EXPECT_EQ(rows, mailed[database.name] + notMailedAgain) << "each breach mailed or logged as not mailed again";
        auto perfstat = sandbox.session(QStringLiteral("perfstat/perfstat@") + database.name);
        const qint64 newest = ServiceSandbox::number(*perfstat, QStringLiteral("select max(snap_id) from stats$snapshot"));
        EXPECT_EQ(evaluated, newest) << "the last snapshot was evaluated";
        // Only these two databases got new snapshots from the takers during the run, so each must
        // show more than one breach.
        if (database.name == QStringLiteral("DB102") || database.name == QStringLiteral("DB920")) {
            EXPECT_GT(rows, 1);
        }
    }
}

}  // namespace
}  // namespace orx::testing
