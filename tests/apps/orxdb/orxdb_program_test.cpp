/*
 * Runs the built orxdb program as a child process and checks its command line from end to end. The
 * checks cover creating, listing, restarting and dropping instances, the STATSPACK schema option,
 * damaged instance files, SQL scripts in CSV and readable output, stopping or continuing on
 * errors, logon errors, memory use on large results and the demo command. runOrxdb feeds standard
 * input and collects the exit status and both output streams. The fixture makes a fresh root with
 * instance SHOP and user clerk before each test, so every test starts from the same state. The
 * memory test instead spawns the program with posix_spawn and reads its peak size through wait4,
 * because QProcess reports no resource usage.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

struct Outcome {
    // Stays -1 when the program crashed, so a crash never looks like a real exit code.
    int status = -1;
    QString out;
    QString err;
};

// Runs the built orxdb with `arguments`, `input` on its standard input and `environment` added.
Outcome runOrxdb(const QStringList& arguments, const QString& input = {},
                 const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORXDB_PROGRAM), arguments);
    process.write(input.toUtf8());
    // Closing standard input gives the program end of input after the script; without this, a
    // program that reads to the end would wait for more.
    process.closeWriteChannel();
    process.waitForFinished(300000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Runs the built orxdb on an instance "shop" made for each test.
class OrxdbProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        // Created with the lowercase name "shop"; the tests below connect and list it as SHOP.
        const Outcome created = orxdb({"create", "shop", "--sys-password", "Sys_Pw_77", "--version", "9.2.0.8.0",
                                       "--dbid", "4242", "--root", root_.path()});
        ASSERT_EQ(created.status, 0) << created.err.toStdString();
        // The SYS password given on the command line must not be echoed in the report of what was
        // made.
        EXPECT_FALSE(created.out.contains("Sys_Pw_77"));
        // Only SYS can create clerk, the unprivileged account that the later scripts log in as.
        const Outcome user = sql({"sys/Sys_Pw_77@SHOP", "as", "sysdba"},
                                 "create user clerk identified by Clerk_Pw_99;\n"
                                 "grant connect, resource, select_catalog_role to clerk;\n");
        ASSERT_EQ(user.status, 0) << user.err.toStdString();
    }

    Outcome orxdb(const QStringList& arguments, const QString& input = {}) const { return runOrxdb(arguments, input); }

    Outcome sql(QStringList arguments, const QString& script) const {
        // Puts "sql --root <root>" ahead of the test's own arguments, so each test passes only its
        // options and connect string.
        arguments = QStringList{"sql", "--root", root_.path()} + arguments;
        return orxdb(arguments, script);
    }

    // Removed with everything in it when the fixture is destroyed, so no instance outlives its
    // test.
    QTemporaryDir root_;
};

TEST_F(OrxdbProgramTest, ListsRestartsAndDropsInstances) {
    // Names are listed in upper case, one per line; drop below accepts "SHOP" for the instance
    // made as "shop".
    EXPECT_EQ(orxdb({"list", "--root", root_.path()}).out, "SHOP\n");
    EXPECT_EQ(orxdb({"restart", "shop", "--root", root_.path()}).status, 0);
    EXPECT_EQ(orxdb({"drop", "SHOP", "--root", root_.path()}).status, 0);
    EXPECT_EQ(orxdb({"list", "--root", root_.path()}).out, "");
    // Usage errors, such as an unknown command or a missing required option, exit with 2 rather
    // than the 1 used for database errors.
    EXPECT_EQ(orxdb({"frobnicate"}).status, 2);
    EXPECT_EQ(orxdb({"create", "x", "--root", root_.path()}).status, 2) << "the SYS password is required";
}

// --statspack gives an instance PERFSTAT with an empty STATSPACK schema of its release, a target
// for a copy; a password the statement could not hold is refused before anything is made.
TEST_F(OrxdbProgramTest, CreatesAnInstanceWithAnEmptyStatspackSchema) {
    const Outcome created = orxdb({"create", "stock", "--sys-password", "pw", "--version", "10.2.0.4.0", "--statspack",
                                   "--perfstat-password", "Perf_Pw_1", "--root", root_.path()});
    ASSERT_EQ(created.status, 0) << created.err.toStdString();
    EXPECT_TRUE(created.out.contains("STATSPACK schema of PERFSTAT installed.")) << created.out.toStdString();
    EXPECT_FALSE(created.out.contains("Perf_Pw_1"));
    const Outcome schema = sql({"--csv", "perfstat/Perf_Pw_1@STOCK"},
                               "select count(*) from user_tables where table_name like 'STATS$%';\n"
                               "select count(*) from stats$snapshot;\n");
    ASSERT_EQ(schema.status, 0) << schema.err.toStdString();
    // In CSV mode, each of the two queries prints a header line and a value line. That makes four
    // lines, with the table count at index 1 and the snapshot count at index 3.
    const QStringList lines = schema.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << schema.out.toStdString();
    EXPECT_GT(lines.at(1).toInt(), 50);
    EXPECT_EQ(lines.at(3), QStringLiteral("0"));

    // A password holding a double quote is refused, and so is --perfstat-password without
    // --statspack. Both exit 2, and the listing afterwards shows no instance "bad" was made.
    EXPECT_EQ(orxdb({"create", "bad", "--sys-password", "pw", "--statspack", "--perfstat-password", "a\"b", "--root",
                     root_.path()}).status, 2);
    EXPECT_EQ(orxdb({"create", "bad", "--sys-password", "pw", "--perfstat-password", "p", "--root", root_.path()}).status, 2);
    EXPECT_EQ(orxdb({"list", "--root", root_.path()}).out, "SHOP\nSTOCK\n");
}

// A damaged instance file is named in an ORA- error, and list goes on to the instances beside it.
TEST_F(OrxdbProgramTest, ADamagedInstanceIsNamedAndTheOthersStillListed) {
    ASSERT_EQ(orxdb({"create", "aisle", "--sys-password", "pw", "--root", root_.path()}).status, 0);
    ASSERT_EQ(orxdb({"create", "till", "--sys-password", "pw", "--root", root_.path()}).status, 0);
    // Cutting AISLE's file to 3000 bytes and filling TILL's with 8192 'x' bytes damages the two
    // files in two different ways.
    QFile truncated(QDir(root_.path()).filePath("AISLE.orxdb"));
    ASSERT_TRUE(truncated.resize(3000));
    QFile garbage(QDir(root_.path()).filePath("TILL.orxdb"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(8192, 'x'));
    garbage.close();

    const Outcome listed = orxdb({"list", "--root", root_.path()});
    // The healthy SHOP is still printed on standard output even though the exit status reports the
    // failures.
    EXPECT_EQ(listed.out, "SHOP\n");
    EXPECT_NE(listed.status, 0);
    for (const char* name : {"AISLE", "TILL"})
        EXPECT_TRUE(listed.err.contains(QStringLiteral("ORA-01578: ORACLE data block corrupted (instance %1").arg(name)))
            << listed.err.toStdString();

    // Opening a damaged instance directly fails too, naming the instance in the error.
    const Outcome opened = sql({"sys/pw@aisle", "as", "sysdba"}, "select 1 from dual;\n");
    EXPECT_NE(opened.status, 0);
    EXPECT_TRUE(opened.err.contains("(instance AISLE")) << opened.err.toStdString();
}

// The peak memory (ru_maxrss, KB) of orxdb run with `arguments`, its input from `script` and its
// output thrown away; -1 when it could not run or failed.
long peakKilobytes(const QStringList& arguments, const QString& script) {
    QTemporaryFile input;
    if (!input.open()) return -1;
    input.write(script.toUtf8());
    // The child opens the file by its path, so the script must reach the file before the spawn.
    input.flush();
    std::vector<std::string> words{ORXDB_PROGRAM};
    for (const QString& argument : arguments) words.push_back(argument.toStdString());
    std::vector<char*> argv;
    // posix_spawn wants non-const char pointers. The strings in words must outlive the spawn, and
    // argv must end with a null pointer.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input comes from the script file and standard output goes to /dev/null, so the test
    // holds none of the output; standard error is inherited.
    posix_spawn_file_actions_addopen(&actions, 0, input.fileName().toLocal8Bit().constData(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    // The child gets the test's own environment through environ.
    const int spawned = posix_spawn(&child, ORXDB_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    rusage usage{};
    // wait4 reaps this child and fills its resource usage. An abnormal end or a non-zero exit
    // gives -1, so a failed run never passes for a small one.
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

// Rows are printed as they come: two million of them fit in a small, fixed amount of memory in
// both output modes, where holding them all took gigabytes.
TEST_F(OrxdbProgramTest, PrintsMillionsOfRowsInLittleMemory) {
    // "connect by level" produces 2,000,000 rows from the single row of dual.
    const QString query = QStringLiteral("select level, 'row ' || level from dual connect by level <= 2000000;\n");
    for (const QStringList& mode : {QStringList{"--csv"}, QStringList{}}) {
        const long peak = peakKilobytes(QStringList{"sql", "--root", root_.path()} + mode + QStringList{"clerk/Clerk_Pw_99@shop"}, query);
        EXPECT_GT(peak, 0) << mode.join(' ').toStdString();
        // 200 * 1024 KB is a 200 MB ceiling for both the CSV and the readable mode.
        EXPECT_LT(peak, 200 * 1024) << mode.join(' ').toStdString();
    }
}

TEST_F(OrxdbProgramTest, CsvOutputOfQueriesAndVariables) {
    const Outcome run = sql({"--csv", "clerk/Clerk_Pw_99@shop"},
                            "REM the shop's data\n"
                            "create table goods (id number, name varchar2(40), price number, added date);\n"
                            "insert into goods values (1, 'nuts, salted', 2.5,\n"
                            "  to_date('2024-05-06 07:08:09', 'YYYY-MM-DD HH24:MI:SS'));\n"
                            "insert into goods values (2, 'say \"cheese\"', null, null);\n"
                            "commit;\n"
                            "VARIABLE new_id NUMBER\n"
                            "VARIABLE label VARCHAR2(30)\n"
                            "EXEC select max(id) + 1 into :new_id from goods\n"
                            "begin\n"
                            "  :label := 'item ' || :new_id;\n"
                            "end;\n"
                            "/\n"
                            "PRINT new_id\n"
                            "print label\n"
                            "-- a comment\n"
                            "select id, name, price, added from goods where id <= :new_id order by id;\n"
                            "select version from v$instance;\n");
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "");
    // Variables print as a header line and a value line: max(id) is 2, so new_id is 3 and label is
    // "item 3". In CSV, a field holding a comma is quoted, inner quotes are doubled, nulls are
    // empty fields and dates use YYYY-MM-DD HH24:MI:SS. REM lines, "--" comments and statement
    // feedback print nothing.
    EXPECT_EQ(run.out, "NEW_ID\n3\nLABEL\nitem 3\n"
                       "ID,NAME,PRICE,ADDED\n"
                       "1,\"nuts, salted\",2.5,2024-05-06 07:08:09\n"
                       "2,\"say \"\"cheese\"\"\",,\n"
                       "VERSION\n9.2.0.8.0\n");
}

TEST_F(OrxdbProgramTest, AnErrorStopsAtOnceUnlessContinued) {
    const QString script = "create table t (n number);\n"
                           "insert into t values (1);\n"
                           "insert into missing values (2);\n"
                           "select count(*) from t;\n";
    const Outcome stopped = sql({"--csv", "clerk/Clerk_Pw_99@SHOP"}, script);
    // The failed insert ends the run with status 1 before the select, so nothing reaches standard
    // output.
    EXPECT_EQ(stopped.status, 1);
    EXPECT_EQ(stopped.err, "ORA-00942: table or view does not exist\n");
    EXPECT_EQ(stopped.out, "");

    const Outcome continued = sql({"--csv", "--continue", "clerk/Clerk_Pw_99@SHOP"},
                                  "drop table t;\n" + script);
    EXPECT_EQ(continued.status, 0);
    EXPECT_EQ(continued.err, "ORA-00942: table or view does not exist\n");
    // With --continue, the failed insert is reported and skipped, the count sees the one good row,
    // and the run still exits 0.
    EXPECT_EQ(continued.out, "COUNT(*)\n1\n");
}

// Malformed statements end in their Oracle errors, and --continue runs on past them.
TEST_F(OrxdbProgramTest, MalformedStatementsAreOracleErrorsThatContinueGoesPast) {
    const Outcome continued = sql({"--csv", "--continue", "clerk/Clerk_Pw_99@SHOP"},
                                  "create table t3 x;\n"
                                  "select trim() from dual;\n"
                                  "create sequence s1 start with x;\n"
                                  "select count(*) from dual;\n");
    EXPECT_EQ(continued.status, 0);
    // Each malformed statement reports only its own error on standard error, in script order.
    EXPECT_EQ(continued.err, "ORA-00906: missing left parenthesis\n"
                             "ORA-00938: not enough arguments for function\n"
                             "ORA-01722: invalid number\n");
    EXPECT_EQ(continued.out, "COUNT(*)\n1\n");
}

TEST_F(OrxdbProgramTest, ReadableOutputAndServerOutput) {
    const Outcome run = sql({"clerk/Clerk_Pw_99@SHOP"},
                            "set serveroutput on\n"
                            "create table t (name varchar2(10), n number);\n"
                            "insert into t values ('ab', 7);\n"
                            "begin dbms_output.put_line('hello from plsql'); end;\n"
                            "/\n"
                            "select name, n from t;\n");
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // In readable mode, every feedback line is followed by a blank line, and server output is
    // printed before the PL/SQL completion message. The column widths come from the headers here:
    // NAME is 4 wide and N is 1 wide.
    EXPECT_EQ(run.out, "Table created.\n\n"
                       "1 row created.\n\n"
                       "hello from plsql\n"
                       "PL/SQL procedure successfully completed.\n\n"
                       "NAME N\n"
                       "---- -\n"
                       "ab   7\n"
                       "\n1 row selected.\n\n");
}

TEST_F(OrxdbProgramTest, LogonErrorsNeverEchoThePassword) {
    const Outcome wrong = sql({"clerk/Not_The_Pw_1@SHOP"}, "select 1 from dual;\n");
    EXPECT_EQ(wrong.status, 1);
    // A wrong password exits 1 with only the logon error, and the password appears in neither
    // stream.
    EXPECT_EQ(wrong.err, "ORA-01017: invalid username/password; logon denied\n");
    EXPECT_FALSE((wrong.out + wrong.err).contains("Not_The_Pw_1"));
    // An empty script is enough: the unknown server fails at connect time.
    const Outcome unknown = sql({"clerk/Clerk_Pw_99@NOWHERE"}, "");
    EXPECT_EQ(unknown.err, "ORA-12154: TNS:could not resolve the connect identifier specified\n");
}

// The demo names each database on standard error as it makes it, then the repository and where
// the viewer's profile went; the profile is really there and standard output keeps its summary.
TEST(OrxdbDemo, ReportsEachDatabaseAndTheProfileOnStandardError) {
    QTemporaryDir root;
    QTemporaryDir programFolder;
    ASSERT_TRUE(root.isValid() && programFolder.isValid());
    QDir().mkpath(programFolder.filePath("SQL"));
    for (const char* script : {"ORXUser.sql", "ORXTabs.sql"})
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("ORX_SHARE") + "/SQL/" + script,
                                programFolder.filePath(QString("SQL/") + script)));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // ORX_HOME points the demo at the program folder, which is where the profile and the copied
    // scripts are expected.
    environment.insert("ORX_HOME", programFolder.path());

    const Outcome demo =
        runOrxdb({"demo", "--days", "1", "--root", root.path(), "--with-repository"}, {}, environment);
    ASSERT_EQ(demo.status, 0) << demo.err.toStdString();

    const QString profile = programFolder.filePath("spprofile.cfg");
    EXPECT_TRUE(QFile::exists(profile));
    const QStringList expected = {
        "Making DB817 (8.1.7.4.0, 1 day of hourly snapshots)... done",
        "Making DB901 (9.0.1.4.0, 1 day of hourly snapshots)... done",
        "Making DB920 (9.2.0.8.0, 1 day of hourly snapshots)... done",
        "Making DB101 (10.1.0.5.0, 1 day of hourly snapshots)... done",
        "Making DB102 (10.2.0.4.0, 1 day of hourly snapshots)... done",
        "Making DB111 (11.1.0.7.0, 1 day of hourly snapshots)... done",
        "Making the repository ORXREPO... done",
        "The viewer's connection profile is saved in " + profile,
    };
    QStringList lines = demo.err.split('\n', Qt::SkipEmptyParts);
    // A program folder without its own cipher passphrase: the demo says so, last.
    ASSERT_EQ(lines.size(), expected.size() + 1) << demo.err.toStdString();
    // The warning is taken off the end, so the remaining lines can be compared in order with the
    // expected list.
    const QString warning = lines.takeLast();
    EXPECT_TRUE(warning.startsWith("orxdb: ") && warning.contains("orxcipher.ini")) << warning.toStdString();
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(demo.out.startsWith("Demo databases in " + root.path())) << demo.out.toStdString();
    // Progress lines go only to standard error; standard output keeps just the summary.
    EXPECT_FALSE(demo.out.contains("Making"));
}

}  // namespace
