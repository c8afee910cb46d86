/*
 * Drives the built orxesvs service program from end to end inside a ServiceSandbox, which holds
 * the home folder, the ini file, the repository rows and the DB102 sessions the tests read. A
 * LoopbackSmtpServer receives the mail the service sends. Short checks call runOnce and then read
 * the error log, the service log or the repository. Longer ones start the program with QProcess,
 * poll the logs with eventually until a wanted line appears, and then send SIGHUP or SIGTERM.
 * inOrder matches expected log lines as anchored regular expressions in sequence, and literal
 * escapes fixed text, so only the .+ or .* added on purpose act as wildcards.
 */
#include "service_sandbox.h"

#include "../../service/mime_reader.h"
#include "../../support/loopback_smtp_server.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include <csignal>

namespace orx::testing {
namespace {

using namespace std::chrono_literals;

// Fifty '#' characters, matched as whole lines around the service initialization heading.
const QString kBanner = QString(50, QLatin1Char('#'));

// Polls every 50 ms until the deadline, then checks once more, so a condition that became true
// during the last sleep still counts.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        if (condition()) return true;
        QThread::msleep(50);
    }
    return condition();
}

// Whether `expected` appear in `lines` in this order (others may lie between them); each expected
// line is a regular expression matched against a whole line.
::testing::AssertionResult inOrder(const QStringList& lines, const QStringList& expected) {
    // at only moves forward, so each pattern must match a line after the previous match. For lines
    // {A, B} and expected {B, A}, B matches at index 1 and A finds nothing after it.
    qsizetype at = 0;
    for (const QString& pattern : expected) {
        // anchoredPattern makes the pattern match a whole line, not just part of one.
        const QRegularExpression line(QRegularExpression::anchoredPattern(pattern));
        while (at < lines.size() && !line.match(lines[at]).hasMatch()) ++at;
        if (at == lines.size()) return ::testing::AssertionFailure() << "missing or out of order: " << pattern.toStdString()
                                                                    << "\nin:\n" << lines.join('\n').toStdString();
        // Steps past the matched line, so one line cannot satisfy two consecutive patterns.
        ++at;
    }
    return ::testing::AssertionSuccess();
}

// Escapes characters such as '.', '(' and '"' that appear in paths and messages, so they match
// only themselves.
QString literal(const QString& text) { return QRegularExpression::escape(text); }

TEST(OrxesvsProgram, EachStartupFailureIsWrittenToTheErrorLogAndTheServiceDoesNotStart) {
    ServiceSandbox sandbox;
    sandbox.addService(QStringLiteral("Nightly"), QStringLiteral("127.0.0.1:1"));
    // This service's log path lies in a folder that does not exist; the last case below selects it
    // by writing "nowhere", which it expects to match "Nowhere" regardless of case.
    sandbox.addService(QStringLiteral("Nowhere"), QStringLiteral("127.0.0.1:1"), sandbox.homeFile("missing/service.log"));
    struct Case {
        const char* cause;
        std::function<void()> arrange;
        QStringList lines;
        bool connected;
    };
    const QString ini = sandbox.homeFile(QStringLiteral("orxesvs.ini"));
    // The cases run in sequence on one sandbox. Each arrange overwrites or removes the ini left by
    // the case before it, so their order matters. The connected flag marks the cases that get past
    // the repository logon and so log the connected line before their error.
    const Case cases[] = {
        {"no orxesvs.ini", [&] { QFile::remove(ini); },
         {QStringLiteral("Cannot find service initialization orxesvs.ini file in the folder ") + sandbox.home() + "/",
          QStringLiteral("Cannot find service initialization orxesvs.ini file in the folder ") + sandbox.configFolder() +
              "/orrery/"},
         false},
        {"readable by others", [&] { sandbox.writeIni("Nightly", "orx/orx@REPO", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther); },
         {QStringLiteral("The service initialization file %1 can be read by other users and holds the repository password. "
                        "Make it readable by its owner only (chmod 600 \"%1\").").arg(ini)}, false},
        {"no name", [&] { sandbox.writeRawIni("[Service]\nName=\nRepository=orx/orx@REPO\n"); }, {QStringLiteral("Invalid service name.")}, false},
        {"no repository", [&] { sandbox.writeRawIni("[Service]\nName=Nightly\n"); }, {QStringLiteral("Invalid repository connection string.")}, false},
        {"wrong password", [&] { sandbox.writeIni("Nightly", "orx/wrong@REPO"); },
         {QStringLiteral("Cannot connect to the repository: ORA-01017: invalid username/password; logon denied")}, false},
        {"not a repository", [&] { sandbox.writeIni("Nightly", "perfstat/perfstat@DB102"); },
         {QStringLiteral("There is no valid Orrery Enterprise repository under schema \"perfstat@DB102\"")}, false},
        {"unknown configuration", [&] { sandbox.writeIni("Weekly"); },
         {QStringLiteral("There is no configured services with the name \"Weekly\" in the repository.")}, true},
        {"log file cannot be written", [&] { sandbox.writeIni("nowhere"); },
         {QStringLiteral("Cannot write log file: No such file or directory")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        c.arrange();
        const ServiceSandbox::Outcome outcome = sandbox.runOnce();
        EXPECT_EQ(outcome.status, 1) << outcome.err.toStdString();
        const QStringList errors = sandbox.errorLog();
        QStringList expected;
        if (c.connected) expected << literal(QStringLiteral("####### Connected to Orrery Enterprise repository as \"orx@REPO\""));
        for (const QString& line : c.lines) expected << literal(line);
        // Equal sizes, together with the order check, mean the error log holds exactly the
        // expected lines and nothing else.
        EXPECT_EQ(errors.size(), expected.size()) << errors.join('\n').toStdString();
        EXPECT_TRUE(inOrder(errors, expected));
    }
    EXPECT_FALSE(QFile::exists(sandbox.serviceLogPath())) << "no start got as far as the service log";
}

class OrxesvsAlerts : public ::testing::Test {
protected:
    void SetUp() override {
        // The service id returned here is what the parameters below are attached to.
        serviceId_ = sandbox_.addService(QStringLiteral("Nightly Watch"), smtp_.server());
        // Written in lower case; the start-up log line in the alerts test quotes this spelling.
        sandbox_.writeIni(QStringLiteral("nightly watch"));
        sandbox_.addParameters(serviceId_, 1, ServiceSandbox::kDbid, 1,
                               {{QStringLiteral("Refresh Interval (minutes)"), QStringLiteral("60")},
                                {QStringLiteral("E-Mail Address List (separate e-mails with ; )"),
                                 QStringLiteral("dba1@example.com; nobody@example.com ;dba2@example.com;")},
                                {QStringLiteral("Store Alerts In Repository?"), QStringLiteral("Y")},
                                {QStringLiteral("Send E-Mail Alerts?"), QStringLiteral("Y")}});
    }

    void runService() {
        const ServiceSandbox::Outcome outcome = sandbox_.runOnce();
        ASSERT_EQ(outcome.status, 0) << outcome.err.toStdString() << sandbox_.errorLog().join('\n').toStdString();
    }
    // The repository records, per property, the last snapshot it was evaluated up to; the tests
    // read it to see whether an interval was evaluated or skipped.
    qint64 evaluatedSnapshot(qint64 propertyId) const {
        return sandbox_.repositoryNumber(QStringLiteral("select snap_id from orx_alert_def where id = %1").arg(propertyId));
    }
    qint64 historyRows(qint64 propertyId) const {
        return sandbox_.repositoryNumber(QStringLiteral("select count(*) from orx_alert_history where stat_id = %1").arg(propertyId));
    }

    ServiceSandbox sandbox_;
    test::LoopbackSmtpServer smtp_{{.rejectedRecipients = {QStringLiteral("nobody@example.com")}}};
    qint64 serviceId_ = 0;
};

TEST_F(OrxesvsAlerts, ThePropertyANewSnapshotBreachesIsMailedToEachRecipientAndStoredOnce) {
    auto perfstat = sandbox_.session(QStringLiteral("perfstat/perfstat@DB102"));
    const qint64 last = ServiceSandbox::number(*perfstat, QStringLiteral("select max(snap_id) from stats$snapshot"));
    // The property's mark starts at the current last snapshot, so the first run finds no new
    // interval to evaluate.
    const qint64 property = sandbox_.addProperty(userCallsProperty(ServiceSandbox::kDbid, false, 1), last);

    runService();
    const QString host = QStringLiteral("127.0.0.1");
    EXPECT_TRUE(inOrder(sandbox_.serviceLog(), {
        literal(kBanner), literal("############# Service Initialization #############"), literal(kBanner),
        literal("Loading SMTP Server settings..."), literal("SMTP Server - \"" + smtp_.server() + "\""), literal("User Name - "),
        literal("SMTP Timeout - 5 seconds"), literal("User E-Mail Address - orxesvs@example.com"),
        literal("E-Mail From Name - Orrery Enterprise Service"), literal("Successfully connected to SMTP server \"" + host + "\""),
        literal("####### Service \"nightly watch\" successfully started at ") + ".+" + literal(" #######"),
        literal("Successfully connected to database \"1020:1\" as PERFSTAT@DB102"),
        literal("Sending alert for database \"1020:1\" to e-mail \"dba1@example.com\""),
        literal("Sending alert for database \"1020:1\" to e-mail \"nobody@example.com\""),
        literal("Sending alert for database \"1020:1\" to e-mail \"dba2@example.com\""),
        literal("Loaded alert thread for database: \"1020:1\""), literal("Alert thread started for database \"1020:1\""),
        literal("Alert thread refreshed for database \"1020:1\" at ") + ".+",
        literal("Alert thread stopped for database \"1020:1\""), literal("Alert thread disconnected from database \"1020:1\""),
        literal("Repository connection disconnected."),
        literal("####### Service successfully stopped at ") + ".+" + literal(" #######")}));
    EXPECT_EQ(smtp_.messages().size(), 0u) << "no snapshot since the property was last evaluated";
    EXPECT_EQ(historyRows(property), 0);

    // A new snapshot gives the next run exactly one interval, from last to next.
    const qint64 next = sandbox_.takeStatspackSnapshot();
    runService();
    // Mail is delivered to the loopback server asynchronously, so the test waits up to five
    // seconds for both messages.
    ASSERT_TRUE(smtp_.waitForMessages(2, 5s));
    const auto mails = smtp_.messages();
    ASSERT_EQ(mails.size(), 2u) << "one per recipient the server accepted";
    EXPECT_EQ(mails[0].recipients, QStringList{"dba1@example.com"});
    EXPECT_EQ(mails[1].recipients, QStringList{"dba2@example.com"});
    const test::ReadMail mail = test::readMail(mails[0].data);
    const QRegularExpression subject(QRegularExpression::anchoredPattern(
        literal(QStringLiteral("Database \"DB102\"; Snapshot# %1 STATSPACK Alert at ").arg(next)) + ".+"));
    EXPECT_TRUE(subject.match(mail.header("subject")).hasMatch()) << mail.header("subject").toStdString();
    // The reported value is the growth of 'user calls' between the two snapshots. With ">=" and a
    // threshold of 1, any call at all breaches.
    const qint64 userCalls = ServiceSandbox::number(
        *perfstat, QStringLiteral("select e.value - b.value from stats$sysstat b, stats$sysstat e where b.snap_id = %1 and "
                                  "e.snap_id = %2 and b.name = 'user calls' and e.name = b.name")
                       .arg(last)
                       .arg(next));
    // Splitting on an optional '\r' keeps the comparison independent of the mail's line endings.
    EXPECT_EQ(mail.text.trimmed().split(QRegularExpression("\r?\n")),
              (QStringList{"STATSPACK Alert Notification from Orrery Enterprise Service", "...",
                           QStringLiteral("Database \"DB102\"; Last Snapshot# %1").arg(next), "", "Alert Message", "...",
                           "Too many user calls.", "",
                           QStringLiteral("Actual value of statistic is %1; Operation is \">=\"; Threshold is 1").arg(userCalls)}));
    EXPECT_EQ(historyRows(property), 1);
    auto repository = sandbox_.repository();
    db::DbQuery history(*repository);
    history.setSql(QStringLiteral("select snap_id, sent_to, status, msg from orx_alert_history where stat_id = %1").arg(property));
    history.open();
    EXPECT_EQ(history.field(0).asInteger(), next);
    // Only accepted recipients are stored, each ending in a line feed.
    EXPECT_EQ(history.field(1).asText(), QStringLiteral("dba1@example.com\ndba2@example.com\n"));
    EXPECT_EQ(history.field(2).asText(), QStringLiteral("N"));
    EXPECT_TRUE(history.field(3).asText().startsWith(QStringLiteral("Database \"DB102\"; Snapshot# %1 STATSPACK Alert at ").arg(next)));
    EXPECT_EQ(evaluatedSnapshot(property), next);
    // The refused recipient is logged as an SMTP error, not dropped silently.
    EXPECT_TRUE(inOrder(sandbox_.serviceLog(), {literal("Error connecting to SMTP server \"127.0.0.1\" ") + ".*nobody@example.com.*"}));

    // A restart between the last two snapshots: nothing is evaluated for that interval.
    sandbox_.restartDatabase();
    sandbox_.takeStatspackSnapshot();
    runService();
    // Across the restart, no mail is sent, no history row is added, and the mark stays at next.
    EXPECT_EQ(smtp_.messages().size(), 2u);
    EXPECT_EQ(historyRows(property), 1);
    EXPECT_EQ(evaluatedSnapshot(property), next);

    // The next interval breaches again: stored, but not mailed again while the value stays beyond.
    const qint64 after = sandbox_.takeStatspackSnapshot();
    runService();
    // The breach still adds a history row and advances the mark, but no third mail is sent.
    EXPECT_EQ(smtp_.messages().size(), 2u);
    EXPECT_EQ(historyRows(property), 2);
    EXPECT_EQ(evaluatedSnapshot(property), after);
    // The log says why the mail was held back, naming the snapshot.
    EXPECT_TRUE(inOrder(sandbox_.serviceLog(), {literal("Alert thread: statistic \"user calls\" of database \"1020:1\" is still "
                                                        "beyond its threshold at snapshot# ") + QString::number(after) + ".*"}));
}

TEST_F(OrxesvsAlerts, AnAwrPropertyIsEvaluatedOnlyWhenTheServiceHasAnAwrTaskForTheDatabase) {
    // AWR snapshots are read through SYS here, as the AWR task configured below also does.
    auto sys = sandbox_.session(QStringLiteral("sys/sys@DB102"));
    const qint64 last = ServiceSandbox::number(*sys, QStringLiteral("select max(snap_id) from dba_hist_snapshot"));
    const qint64 property = sandbox_.addProperty(userCallsProperty(ServiceSandbox::kDbid, true, 1), last);

    const qint64 next = sandbox_.takeAwrSnapshot();
    runService();
    // Without a task of that kind, the mark stays at last even though a new AWR snapshot exists.
    EXPECT_EQ(evaluatedSnapshot(property), last) << "without an AWR task the property is neither evaluated nor marked";
    EXPECT_EQ(smtp_.messages().size(), 0u);

    // The AWR task's credentials, with the password enciphered by the same installation cipher the
    // service reads with.
    sandbox_.addParameters(serviceId_, 7, ServiceSandbox::kDbid, 1,
                           {{QStringLiteral("Username"), QStringLiteral("SYS")},
                            {QStringLiteral("Password"), CredentialCipher::installation().encipher(QStringLiteral("sys"))},
                            {QStringLiteral("Database Connect String"), QStringLiteral("DB102")}});
    runService();
    EXPECT_TRUE(inOrder(sandbox_.serviceLog(), {literal("Alert thread: Successfully connected to AWR repository as \"SYS@DB102\"")}));
    // On failure, this prints how far the mark got and the whole service log, to show where
    // evaluation stopped.
    ASSERT_TRUE(smtp_.waitForMessages(2, 5s)) << "evaluated " << evaluatedSnapshot(property) << " of " << next << "\n"
                                               << sandbox_.serviceLog().join('\n').toStdString();
    const test::ReadMail mail = test::readMail(smtp_.messages()[0].data);
    EXPECT_TRUE(mail.header("subject").startsWith(QStringLiteral("Database \"DB102\"; Snapshot# %1 AWR Alert at ").arg(next)))
        << mail.header("subject").toStdString();
    EXPECT_TRUE(mail.text.startsWith("AWR Alert Notification from Orrery Enterprise Service"));
    // Once the task exists, the same interval is evaluated: the mark reaches next and one history
    // row is stored.
    EXPECT_EQ(evaluatedSnapshot(property), next);
    EXPECT_EQ(historyRows(property), 1);
}

TEST(OrxesvsProgram, AlertLogLinesAreMailedOnceCompleteAndARotatedLogIsFollowedUntilSigterm) {
    ServiceSandbox sandbox;
    test::LoopbackSmtpServer smtp;
    const qint64 service = sandbox.addService(QStringLiteral("Logs"), smtp.server());
    sandbox.writeIni(QStringLiteral("Logs"));
    QDir(sandbox.home()).mkdir(QStringLiteral("bdump"));
    const QString log = sandbox.homeFile(QStringLiteral("bdump/alert_DB102.log"));
    // Opening in Append mode creates the file if it is missing, which the rotation step below
    // relies on.
    const auto append = [&](const QByteArray& bytes) {
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(bytes);
    };
    // Lines already in the file before the service starts must never be mailed.
    append("ORA-00001: written before the service started\nThread 1 opened\n");
    sandbox.addParameters(service, 3, ServiceSandbox::kDbid, 1,
                          {{QStringLiteral("Refresh Interval (minutes)"), QStringLiteral("1")},
                           {QStringLiteral("Monitor Type"), QStringLiteral("ORA Errors")},
                           {QStringLiteral("Alert Log File"), log},
                           {QStringLiteral("E-Mail Address List (separate e-mails with ; )"), QStringLiteral("dba@example.com")}});

    QProcess process;
    process.setProcessEnvironment(sandbox.environment(200));
    process.start(QStringLiteral(ORXESVS_PROGRAM), {QStringLiteral("run")});
    ASSERT_TRUE(process.waitForStarted());
    const auto refreshes = [&] { return sandbox.serviceLog().filter("Alert Log thread refreshed").size(); };
    // The first refresh happens before anything is appended, so the later lines are new to the
    // service.
    ASSERT_TRUE(eventually([&] { return refreshes() >= 1; }, 30s)) << sandbox.serviceLog().join('\n').toStdString()
                                                                     << sandbox.errorLog().join('\n').toStdString();

    // Only the ORA- line should be mailed; the thread line beside it is ignored.
    append("ORA-00600: internal error code\nThread 1 advanced to log sequence 7\n");
    ASSERT_TRUE(smtp.waitForMessages(1, 10s)) << sandbox.serviceLog().join('\n').toStdString();
    test::ReadMail mail = test::readMail(smtp.messages()[0].data);
    EXPECT_EQ(mail.header("subject"),
              QStringLiteral("Database \"DB102\": Alert LOG Changed Message from Orrery Enterprise Service"));
    EXPECT_TRUE(mail.text.contains("ORA-00600: internal error code"));
    EXPECT_FALSE(mail.text.contains("advanced to log sequence")) << "only ORA- lines are watched";
    EXPECT_FALSE(mail.text.contains("written before the service started"));

    // Written without a line feed, so the line is still incomplete.
    append("ORA-01555: snapshot too old");
    const int seen = refreshes();
    // Three more refreshes give the service several chances to read the partial line without
    // mailing it.
    ASSERT_TRUE(eventually([&] { return refreshes() >= seen + 3; }, 10s));
    EXPECT_EQ(smtp.messages().size(), 1u) << "a line without its line feed waits";
    // The line feed completes the line, and the whole joined line is mailed once.
    append(": rollback segment\n");
    ASSERT_TRUE(smtp.waitForMessages(2, 10s));
    mail = test::readMail(smtp.messages()[1].data);
    EXPECT_TRUE(mail.text.contains("ORA-01555: snapshot too old: rollback segment")) << mail.text.toStdString();
    EXPECT_FALSE(mail.text.contains("ORA-00600")) << "a mailed line is not mailed again";

    // Rotation: the file is moved away and a new, shorter one starts.
    ASSERT_TRUE(QFile::rename(log, log + ".1"));
    // The new file at the old path is shorter than the old read position, yet its line is still
    // mailed.
    append("ORA-00257: archiver error\n");
    ASSERT_TRUE(smtp.waitForMessages(3, 10s)) << sandbox.serviceLog().join('\n').toStdString();
    mail = test::readMail(smtp.messages()[2].data);
    EXPECT_TRUE(mail.text.contains("ORA-00257: archiver error"));

    // On Unix, QProcess::terminate sends SIGTERM; the service should stop cleanly within five
    // seconds and exit 0.
    process.terminate();
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 5s);
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    const QStringList lines = sandbox.serviceLog();
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(inOrder(lines, {literal("Alert Log thread stopped for database \"1020:1\""),
                                literal("Alert Log thread disconnected from database \"1020:1\"")}));
    // Disconnecting from the repository and the stop banner are the last two lines of the log.
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("Repository connection disconnected."));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("####### Service successfully stopped at ")));
    EXPECT_EQ(smtp.messages().size(), 3u);
}

TEST(OrxesvsProgram, SighupReadsTheConfigurationAgainAndTheServiceGoesOn) {
    ServiceSandbox sandbox;
    // Nothing listens on this port, so every SMTP connection fails.
    const qint64 service = sandbox.addService(QStringLiteral("Reloaded"), QStringLiteral("127.0.0.1:%1").arg(test::unusedLoopbackPort()));
    sandbox.writeIni(QStringLiteral("Reloaded"));
    QProcess process;
    process.setProcessEnvironment(sandbox.environment(200));
    process.start(QStringLiteral(ORXESVS_PROGRAM), {QStringLiteral("run")});
    ASSERT_TRUE(process.waitForStarted());
    const auto starts = [&] { return sandbox.serviceLog().filter(QStringLiteral("successfully started at")).size(); };
    ASSERT_TRUE(eventually([&] { return starts() == 1; }, 30s));
    // A failed mail connection is logged twice and retried per alert, and the service still
    // starts.
    EXPECT_TRUE(inOrder(sandbox.serviceLog(), {literal("Error connecting to SMTP server \"127.0.0.1\": ") + ".+",
                                               literal("Error connecting to SMTP server \"127.0.0.1\". Sending e-mail alerts "
                                                       "will be tried again for each alert...")}))
        << "an unreachable mail server does not keep the service from starting";
    EXPECT_EQ(sandbox.errorLog().filter(QStringLiteral("Error connecting to SMTP server")).size(), 2);

    // The next start reads what was saved meanwhile: a task for DB102.
    sandbox.addParameters(service, 1, ServiceSandbox::kDbid, 1,
                          {{QStringLiteral("Refresh Interval (minutes)"), QStringLiteral("1")},
                           {QStringLiteral("E-Mail Address List (separate e-mails with ; )"), QStringLiteral("dba@example.com")}});
    ::kill(static_cast<pid_t>(process.processId()), SIGHUP);
    ASSERT_TRUE(eventually([&] { return starts() == 2; }, 30s));
    ASSERT_TRUE(eventually([&] { return !sandbox.serviceLog().filter(QStringLiteral("Alert thread refreshed")).isEmpty(); }, 30s));
    EXPECT_EQ(process.state(), QProcess::Running);
    // The reload logs one stop and a second start, and the process keeps running throughout.
    EXPECT_EQ(sandbox.serviceLog().filter(QStringLiteral("####### Service successfully stopped at")).size(), 1);

    process.terminate();
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0);
}

TEST(OrxesvsProgram, InstallsAndRemovesAUserUnit) {
    QTemporaryDir config;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both variables point at a temporary folder, so the unit and the ini are written there and
    // not into the user's real configuration.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    environment.insert(QStringLiteral("ORX_HOME"), config.path());
    const auto orxesvs = [&](const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(ORXESVS_PROGRAM), arguments);
        process.waitForFinished(30000);
        return std::pair{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
    };
    const QString unit = config.filePath(QStringLiteral("systemd/user/orxesvs.service"));
    const QString ini = config.filePath(QStringLiteral("orrery/orxesvs.ini"));

    // Each call returns the exit code together with what the program printed on standard output.
    const auto [installed, told] = orxesvs({QStringLiteral("install"), QStringLiteral("--user")});
    ASSERT_EQ(installed, 0);
    EXPECT_TRUE(told.contains(QStringLiteral("Installed ") + unit));
    EXPECT_TRUE(told.contains(QStringLiteral("systemctl --user daemon-reload")));
    EXPECT_TRUE(told.contains(QStringLiteral("systemctl --user start orxesvs")));
    QFile file(unit);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Each setting must appear as a whole line of the unit file, not just as a substring.
    for (const QString& line : {QStringLiteral("Type=simple"), QStringLiteral("ExecStart=\"%1\" run").arg(ORXESVS_PROGRAM),
                                QStringLiteral("ExecReload=/bin/kill -HUP $MAINPID"), QStringLiteral("WantedBy=default.target")})
        EXPECT_TRUE(text.split('\n').contains(line)) << line.toStdString() << "\n" << text.toStdString();
    // Neither the group nor others may read the ini that install creates.
    EXPECT_EQ(QFile::permissions(ini) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions{})
        << "the start-up file to fill in is the owner's alone";

    const auto [removed, hint] = orxesvs({QStringLiteral("uninstall"), QStringLiteral("--user")});
    EXPECT_EQ(removed, 0);
    // Uninstall prints the systemctl command to run, and the unit file is gone afterwards.
    EXPECT_TRUE(hint.contains(QStringLiteral("systemctl --user disable --now orxesvs")));
    EXPECT_FALSE(QFile::exists(unit));
    EXPECT_TRUE(QFile::exists(ini)) << "the user's start-up file stays";
}

}  // namespace
}  // namespace orx::testing
