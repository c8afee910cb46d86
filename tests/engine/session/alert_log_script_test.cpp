// The service's alert-log script, run and called the way its worker does, against real files.
#include "repository/db/db_error.h"
#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"
#include "repository/db/engine_driver.h"
#include "repository/db/script_runner.h"

#include "engine/catalog/instance_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

// Declared in Qt's namespace so that argument-dependent lookup finds it and GoogleTest prints
// QString values as quoted text in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace orx::db::testing {
namespace {

const QString kLogFile = QStringLiteral("alert_orcl.log");
// Watching begins after these bytes, so the first position refresh reports is 35.
const std::string kFirstLines = "Starting ORACLE instance\nline two\n";  // 34 bytes

// Each test gets its own temporary directory holding a fresh instance, a SYS session and a
// PERFSTAT session. It drives the alert-log package the way the worker does: install the script,
// init on a folder and file, refresh, read orx$alert_log, and delete the rows already mailed.
class AlertLogScript : public ::testing::Test {
protected:
    void SetUp() override { createInstance("10.2.0.4.0"); }

    // An instance of the release with PERFSTAT holding what the monitored user of the alert-log
    // task needs, and the log folder holding a log of two lines.
    void createInstance(const std::string& version) {
        ASSERT_TRUE(dir_.isValid());
        engine::InstanceStore(root()).create("ORCL", engine::InstanceOptions{.sysPassword = "sys", .version = version});
        driver_ = std::make_shared<const EngineDriver>(root());
        sys = connect("sys/sys@ORCL", ConnectMode::SysDba);
        execute(*sys, "create user perfstat identified by perfstat");
        // create any directory is what init needs; InitAnswersZeroWhenTheLogCannotBeRead revokes
        // it to check that init then answers 0.
        execute(*sys, "grant create session, create table, create procedure, create any directory to perfstat");
        perfstat = connect("perfstat/perfstat@ORCL");
        logFolder = root() / "bdump";
        std::filesystem::create_directories(logFolder);
        // The log starts out holding kFirstLines, so every test can check that init skips what was
        // already written.
        append(kFirstLines);
    }

    std::filesystem::path root() const { return dir_.path().toStdString(); }

    std::unique_ptr<DbSession> connect(const QString& logon, ConnectMode mode = ConnectMode::Normal) const {
        auto session = std::make_unique<DbSession>(driver_);
        session->setConnectString(logon);
        session->setConnectMode(mode);
        session->connect();
        return session;
    }

    static int errorCode(const std::function<void()>& action) {
        try {
            // Only DbError is caught; a return of 0 means the action raised nothing.
            action();
        } catch (const DbError& error) {
            return error.code();
        }
        return 0;
    }

    static void execute(DbSession& session, const QString& sql) {
        DbStatement statement(session);
        statement.setSql(sql);
        statement.execute();
    }

    // Runs the shipped script as the worker does, every failing statement skipped; returns their errors.
    static QStringList install(DbSession& session) {
        ScriptRunner runner(session);
        runner.loadFile(QStringLiteral(ORX_SOURCE_DIR "/share/SQL/ORXAlertLog.sql"));
        QStringList errors;
        // Returning Continue keeps the runner going after a failing statement, so every error of
        // one run is collected. A second install relies on this to get past the temporary table
        // that already exists.
        runner.setErrorHandler([&](const DbError& error, const QString&) {
            errors.append(error.message());
            return ScriptRunner::ErrorAction::Continue;
        });
        runner.run();
        return errors;
    }

    static double call(DbSession& session, const QString& assignment, const QStringList& folderAndFile = {}) {
        DbStatement statement(session);
        // The block binds :OutLine as an output, plus :pi_dir and :pi_file as text when a folder
        // and file are given.
        statement.setSql(QStringList{QStringLiteral("Begin"), assignment, QStringLiteral("end;")});
        statement.setOutput(QStringLiteral("OutLine"));
        if (!folderAndFile.isEmpty()) {
            statement.setText(QStringLiteral("pi_dir"), folderAndFile[0]);
            statement.setText(QStringLiteral("pi_file"), folderAndFile[1]);
        }
        statement.execute();
        // OutLine is read as a number. init answers 1 on success and 0 when the log cannot be
        // read. refresh answers the 1-based byte position after the last complete line it
        // consumed, for example 35 after the 34 bytes of kFirstLines, or 1 in a session that never
        // called init.
        return statement.outputNumber(QStringLiteral("OutLine"));
    }
    static double init(DbSession& session, const std::filesystem::path& folder, const QString& file = kLogFile) {
        // The folder is passed with a trailing '/', which the directory object keeps, as
        // TakesAFolderWithAQuoteAsItIs checks.
        const QString withSeparator = QString::fromStdString(folder.string()) + QLatin1Char('/');
        return call(session, QStringLiteral("  :OutLine := ORX$alert.init(:pi_dir,:pi_file);"), {withSeparator, file});
    }
    static double refresh(DbSession& session) { return call(session, QStringLiteral("  :OutLine := ORX$alert.refresh_alert;")); }

    // The rows waiting to be mailed, as "line:text", optionally only those holding an ORA- error.
    static QStringList waiting(DbSession& session, bool oraErrorsOnly = false) {
        DbQuery query(session);
        query.setSql(QStringLiteral("select line, text from orx$alert_log order by line"));
        if (oraErrorsOnly) query.addCondition(QStringLiteral(" text like '%ORA-%' "));
        query.open();
        QStringList rows;
        for (; !query.eof(); query.next()) rows.append(query.field(0).asText() + QLatin1Char(':') + query.field(1).asText());
        return rows;
    }
    static void mailed(DbSession& session, qint64 lastLine) {
        DbStatement statement(session);
        // Rows up to and including lastLine are deleted, and the commit ends the transaction in
        // this session.
        statement.setSql(QStringLiteral("delete from orx$alert_log where line <= :last_line"));
        statement.setInteger(QStringLiteral("last_line"), lastLine);
        statement.execute();
        session.commit();
    }

    void append(const std::string& text) const {
        // Appending in binary mode writes the bytes exactly as given, so the byte counts the tests
        // add up match the file.
        std::ofstream(logFolder / kLogFile.toStdString(), std::ios::app | std::ios::binary) << text;
    }
    // A new file under the log's name, as a rotation or a truncation leaves it.
    void replaceLog(const std::string& text) const {
        const auto log = logFolder / kLogFile.toStdString();
        // Renaming moves the old content aside, so a new, shorter file takes the log's name.
        std::filesystem::rename(log, logFolder / "alert_orcl.log.1");
        std::ofstream(log, std::ios::binary) << text;
    }

    // Declared first so it is destroyed last, after the sessions and driver that use files inside
    // it.
    QTemporaryDir dir_;
    std::shared_ptr<const EngineDriver> driver_;
    std::unique_ptr<DbSession> sys;
    std::unique_ptr<DbSession> perfstat;
    std::filesystem::path logFolder;
};

class AlertLogOnEachRelease : public AlertLogScript, public ::testing::WithParamInterface<std::string> {
protected:
    // Replaces the base SetUp, so the instance is created only once, with the release under test.
    void SetUp() override { createInstance(GetParam()); }
};

TEST_P(AlertLogOnEachRelease, ReadsEveryCompleteLineOnceFromWhereWatchingBegan) {
    // An empty list means every statement of the script succeeded on this release.
    EXPECT_EQ(install(*perfstat), QStringList());
    ASSERT_EQ(init(*perfstat, logFolder), 1);
    // Watching starts after the bytes already there; nothing written before is read.
    EXPECT_EQ(refresh(*perfstat), 35);
    EXPECT_EQ(waiting(*perfstat), QStringList());

    append("ORA-00600: internal error\npartly writ");
    // Only the complete 26-byte line is consumed, and its row is numbered 35, the byte where it
    // begins; 'partly writ' stays unread.
    EXPECT_EQ(refresh(*perfstat), 35 + 26);
    EXPECT_EQ(waiting(*perfstat), QStringList{"35:ORA-00600: internal error\n"});

    // A partly written line is read once complete; a call numbers its lines from where it began.
    append("ten line\nThread 1 advanced\n");
    // The 20-byte line is now complete and is numbered 61, where it began. The next line in the
    // same call is numbered 62, one more rather than its byte offset, and the position moves to
    // 99.
    EXPECT_EQ(refresh(*perfstat), 61 + 20 + 18);
    EXPECT_EQ(waiting(*perfstat),
              QStringList({"35:ORA-00600: internal error\n", "61:partly written line\n", "62:Thread 1 advanced\n"}));
    EXPECT_EQ(waiting(*perfstat, true), QStringList{"35:ORA-00600: internal error\n"});

    // Mailed rows go, the rest wait, and nothing is read twice.
    mailed(*perfstat, 61);
    // Deleting up to 61 removes rows 35 and 61. With no new bytes, refresh stays at 99 and adds
    // nothing.
    EXPECT_EQ(refresh(*perfstat), 99);
    EXPECT_EQ(waiting(*perfstat), QStringList{"62:Thread 1 advanced\n"});
}

INSTANTIATE_TEST_SUITE_P(Releases, AlertLogOnEachRelease,
                         ::testing::Values("8.1.7.4.0", "9.0.1.4.0", "9.2.0.8.0", "10.1.0.5.0", "10.2.0.4.0", "11.1.0.7.0"));

TEST_F(AlertLogScript, LeavesTheUsersOwnAlertLogTableAndInstallsAgainOverItself) {
    // A table of the user's own named alert_log, which the script must leave as it is, as the
    // check near the end shows.
    execute(*perfstat, "create table alert_log (line int, text varchar2(100))");
    execute(*perfstat, "insert into alert_log values (1, 'mine')");
    perfstat->commit();
    EXPECT_EQ(install(*perfstat), QStringList());
    ASSERT_EQ(init(*perfstat, logFolder), 1);
    append("ORA-01555: snapshot too old\n");
    refresh(*perfstat);

    // A new start keeps the temporary table, whose create fails, and replaces the package.
    const auto restarted = connect("perfstat/perfstat@ORCL");
    const QStringList errors = install(*restarted);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("ORA-00955")) << errors[0].toStdString();
    ASSERT_EQ(init(*restarted, logFolder), 1);
    // The new session's init starts after the 62 bytes now in the file, so refresh answers 63
    // without reading the ORA-01555 line again.
    EXPECT_EQ(refresh(*restarted), 35 + 28);

    DbQuery own(*restarted);
    own.setSql(QStringLiteral("select line || ':' || text from alert_log"));
    own.open();
    EXPECT_EQ(own.field(0).asText(), "1:mine");
    DbQuery table(*restarted);
    // The table is temporary and kept for the session, which is why each session sees only its own
    // rows in KeepsItsPositionAndRowsInItsOwnSession.
    table.setSql(QStringLiteral("select temporary || ' ' || duration from user_tables where table_name = 'ORX$ALERT_LOG'"));
    table.open();
    EXPECT_EQ(table.field(0).asText(), "Y SYS$SESSION");
    DbQuery body(*restarted);
    body.setSql(QStringLiteral("select status from user_objects where object_name = 'ORX$ALERT' and object_type = 'PACKAGE BODY'"));
    body.open();
    EXPECT_EQ(body.field(0).asText(), "VALID");
}

// The instance writes its own alert log, where the task finds it: a restart is read as three lines.
TEST_F(AlertLogScript, ReadsTheInstancesOwnAlertLog) {
    install(*perfstat);
    DbQuery folder(*sys);
    // The instance's own dump folder, read as SYS, is the folder init watches.
    folder.setSql(QStringLiteral("select value from v$parameter where name = 'background_dump_dest'"));
    folder.open();
    ASSERT_EQ(init(*perfstat, folder.field(0).asText().toStdString()), 1);
    // The restart writes to the instance's alert log; the test expects three new lines from it,
    // the second and third being the start and open messages.
    engine::InstanceStore(root()).restart("ORCL");
    refresh(*perfstat);
    const QStringList rows = waiting(*perfstat);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[1].endsWith(":Starting ORACLE instance (normal)\n")) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].endsWith(":Completed: ALTER DATABASE OPEN\n")) << rows[2].toStdString();
}

// A rotated or cut log is a new file under the same name: it is read from its first byte, and
// its lines are numbered after every line read before, which may still wait to be mailed.
TEST_F(AlertLogScript, ReadsARotatedOrTruncatedLogFromItsStart) {
    install(*perfstat);
    ASSERT_EQ(init(*perfstat, logFolder), 1);
    append("Thread 1 advanced\n");
    EXPECT_EQ(refresh(*perfstat), 35 + 18);

    replaceLog("ORA-00312: online log\nStart");
    // The new file is read from byte 1. Its 22-byte first line is numbered 53, right after the
    // 18-byte line already read, and the position grows from 53 to 75.
    EXPECT_EQ(refresh(*perfstat), 53 + 22);
    append("ing ORACLE instance\n");
    // 'Start' and the appended rest form one 25-byte line, numbered 75.
    EXPECT_EQ(refresh(*perfstat), 75 + 25);
    EXPECT_EQ(waiting(*perfstat),
              QStringList({"35:Thread 1 advanced\n", "53:ORA-00312: online log\n", "75:Starting ORACLE instance\n"}));

    // Cut to nothing, then written again.
    std::filesystem::resize_file(logFolder / kLogFile.toStdString(), 0);
    // The file is now empty, so nothing is read and the position stays at 100.
    EXPECT_EQ(refresh(*perfstat), 100);
    append("after the cut\n");
    // The 14 bytes written after the cut form a line numbered 100, where the position stood, and
    // the position moves on to 114.
    EXPECT_EQ(refresh(*perfstat), 100 + 14);
    EXPECT_EQ(waiting(*perfstat).last(), "100:after the cut\n");
}

TEST_F(AlertLogScript, KeepsGoingPastALineLongerThanTheColumn) {
    install(*perfstat);
    ASSERT_EQ(init(*perfstat, logFolder), 1);
    // longer than one search step of the engine too, so the line feed is found across steps
    const std::string longLine(70000, 'x');
    append(longLine + "\nnext\n");
    // The position moves past the whole 70001-byte line and then past 'next' with its line feed.
    EXPECT_EQ(refresh(*perfstat), 35 + 70001 + 5);
    const QStringList rows = waiting(*perfstat);
    ASSERT_EQ(rows.size(), 2);
    // The stored text is cut to 4000 characters and loses its line feed. The following line in the
    // same call is numbered 36, one more than 35.
    EXPECT_EQ(rows[0], "35:" + QString(4000, QLatin1Char('x')));
    EXPECT_EQ(rows[1], "36:next\n");
}

TEST_F(AlertLogScript, TakesAFolderWithAQuoteAsItIs) {
    install(*perfstat);
    // A folder name containing quotes and a SQL concatenation operator; the directory path checked
    // below must still be exactly this path plus '/'.
    const auto quoted = root() / "o'brien' || 'x";
    std::filesystem::create_directories(quoted);
    std::ofstream(quoted / kLogFile.toStdString()) << "first\n";
    ASSERT_EQ(init(*perfstat, quoted), 1);
    DbQuery directory(*sys);
    directory.setSql(QStringLiteral("select directory_path from dba_directories where directory_name = 'X$ALERT_LOG$X'"));
    directory.open();
    EXPECT_EQ(directory.field(0).asText().toStdString(), quoted.string() + "/");
    std::ofstream(quoted / kLogFile.toStdString(), std::ios::app) << "ORA-00060: deadlock detected\n";
    // The file held 6 bytes when init ran, so watching began at 7, and the 29-byte line moves the
    // position to 36.
    EXPECT_EQ(refresh(*perfstat), 7 + 29);
    EXPECT_EQ(waiting(*perfstat), QStringList{"7:ORA-00060: deadlock detected\n"});
}

TEST_F(AlertLogScript, InitAnswersZeroWhenTheLogCannotBeRead) {
    install(*perfstat);
    // A link inside the folder that points to a file outside it.
    std::filesystem::create_symlink("/etc/hostname", logFolder / "outside.log");
    const struct {
        const char* what;
        std::filesystem::path folder;
        QString file;
    } cases[] = {
        {"a missing folder", root() / "no-such-folder", kLogFile},
        {"a missing file", logFolder, QStringLiteral("alert_none.log")},
        {"a name climbing out of the folder", logFolder, QStringLiteral("../bdump/") + kLogFile},
        {"a link leading out of the folder", logFolder, QStringLiteral("outside.log")},
    };
    // Each case must make init answer 0 instead of raising an error, since a DbError would escape
    // call.
    for (const auto& c : cases) EXPECT_EQ(init(*perfstat, c.folder, c.file), 0) << c.what;

    execute(*sys, "revoke create any directory from perfstat");
    EXPECT_EQ(init(*perfstat, logFolder), 0) << "without the right to create the directory";
}

TEST_F(AlertLogScript, KeepsItsPositionAndRowsInItsOwnSession) {
    install(*perfstat);
    ASSERT_EQ(init(*perfstat, logFolder), 1);
    append("ORA-00600: internal error\n");
    // The 26-byte line moves this session from 35 to 61.
    EXPECT_EQ(refresh(*perfstat), 61);

    const auto other = connect("perfstat/perfstat@ORCL");
    EXPECT_EQ(waiting(*other), QStringList());
    EXPECT_EQ(refresh(*other), 1) << "a session that never called init has nothing to read";
    // The other session's init starts after the 60 bytes now in the file.
    ASSERT_EQ(init(*other, logFolder), 1);
    append("Thread 1 advanced\n");
    EXPECT_EQ(refresh(*other), 61 + 18);
    EXPECT_EQ(waiting(*other), QStringList{"61:Thread 1 advanced\n"});

    // This session still has its own position of 61, so it reads the same 18-byte line and also
    // keeps its earlier row.
    EXPECT_EQ(refresh(*perfstat), 61 + 18);
    EXPECT_EQ(waiting(*perfstat), QStringList({"35:ORA-00600: internal error\n", "61:Thread 1 advanced\n"}));
}

// dbms_lob on a BFILE reads the file in steps: a pattern across the end of a step is found once.
TEST_F(AlertLogScript, SearchesAndCutsAFileAsBytes) {
    // The file is 65540 bytes: 65535 'a' followed by five more bytes, so the matches below lie
    // just past byte 65535.
    std::ofstream(logFolder / "big.log", std::ios::binary) << std::string(65535, 'a') << "\r\nx\r\n";
    execute(*perfstat, QStringLiteral("create directory logs as '%1'").arg(QString::fromStdString(logFolder.string())));
    const QString file = QStringLiteral("bfilename('LOGS', 'big.log')");
    const auto value = [&](const QString& expression) {
        DbQuery query(*perfstat);
        query.setSql("select " + expression + " from dual");
        query.open();
        return query.field(0).asText();
    };
    // Searching a BFILE that has not been opened raises error 22289.
    EXPECT_EQ(errorCode([&] { value("dbms_lob.instr(" + file + ", '0A')"); }), 22289) << "read before it is opened";
    EXPECT_EQ(value("dbms_lob.getlength(" + file + ")"), "65540") << "the length needs no open file";

    execute(*perfstat, "begin dbms_lob.fileopen(" + file + "); end;");
    const struct {
        // Positions are 1-based byte offsets. The two '0D0A' matches start at 65536 and 65539, and
        // there is no third. The second '6161' match is at 2, because matches may overlap. A
        // substr starting past byte 65540 returns null, which nvl replaces.
        QString expression;
        QString expected;
    } cases[] = {
        {"dbms_lob.instr(" + file + ", '0D0A', 1, 1)", "65536"},
        {"dbms_lob.instr(" + file + ", '0D0A', 1, 2)", "65539"},
        {"dbms_lob.instr(" + file + ", '0D0A', 1, 3)", "0"},
        {"dbms_lob.instr(" + file + ", '6161', 1, 2)", "2"},
        {"dbms_lob.instr(" + file + ", '0A', 65538)", "65540"},
        {"utl_raw.cast_to_varchar2(dbms_lob.substr(" + file + ", 4, 65535))", "a\r\nx"},
        {"nvl(utl_raw.cast_to_varchar2(dbms_lob.substr(" + file + ", 4, 65541)), 'past the end')", "past the end"},
    };
    for (const auto& c : cases) EXPECT_EQ(value(c.expression), c.expected) << c.expression.toStdString();
    // A pattern that is not hexadecimal fails with error 1465.
    EXPECT_EQ(errorCode([&] { value("dbms_lob.instr(" + file + ", '0G')"); }), 1465) << "a RAW pattern is hexadecimal";
}

}  // namespace
}  // namespace orx::db::testing
