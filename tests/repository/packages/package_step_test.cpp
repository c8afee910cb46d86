/*
 * Tests the mapping from server releases to report package names and scripts, and the message
 * shown when a package script fails. It also tests the install steps that statspackHandler and
 * awrHandler return. These run as after-connect steps on sessions opened on a generated workload
 * instance. Each runs its release's script from the program folder's SQL directory. A failing
 * statement is reported through the scripted prompts, while a missing script throws out of the
 * connect. The installed functions are then called over snapshot intervals and checked against the
 * tables and against each other.
 */
#include "repository/packages/package_map.h"
#include "repository/packages/package_step.h"

#include "prompt/scripted_prompts.h"
#include "repository/db/db_error.h"
#include "repository/db/db_query.h"
#include "repository/db/engine_driver.h"
#include "repository/db/script_runner.h"
#include "../../support/workload_instance.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orx {
namespace {

// An empty package string marks a release without a package, and then script is empty too.
struct MappingCase {
    const char* key;
    const char* server;
    const char* package;  // empty: no package
    const char* script;
};

TEST(PackageMap, MapsEachStatspackReleaseToItsPackageAndScript) {
    // The key '10.1.' maps to ORXPck10105.sql for server 10.1.0.5.0 but to ORXPck101.sql for
    // 10.1.0.4.0, so the full server version picks the script. 8.0.5 has no package.
    const MappingCase cases[] = {
        {"8.1.6", "8.1.6.0.0", "SP816", "ORXPck816.sql"},   {"8.1.7", "8.1.7.4.0", "SP817", "ORXPck817.sql"},
        {"9.2.0", "9.2.0.8.0", "SP920", "ORXPck920.sql"},   {"10.1.", "10.1.0.5.0", "SP101", "ORXPck10105.sql"},
        {"10.1.", "10.1.0.4.0", "SP101", "ORXPck101.sql"},  {"10.2.", "10.2.0.4.0", "SP102", "ORXPck102.sql"},
        {"11.1.", "11.1.0.7.0", "SP111", "ORXPck111.sql"},  {"8.0.5", "8.0.5.0.0", "", ""},
    };
    for (const MappingCase& c : cases) {
        const auto package = statspackPackage(c.key, c.server);
        // has_value must match the emptiness of the expected package before the fields are read.
        ASSERT_EQ(package.has_value(), *c.package != '\0') << c.key;
        if (!package) continue;
        EXPECT_EQ(package->package, c.package);
        EXPECT_EQ(package->script, c.script);
    }
}

TEST(PackageMap, OnlyTenOneToElevenOneHaveAwrPackages) {
    EXPECT_EQ(awrPackage("10.1.")->package, "AWR101");
    EXPECT_EQ(awrPackage("10.2.")->script, "AwrPck102.sql");
    EXPECT_EQ(awrPackage("11.1.")->package, "AWR111");
    // 9.2.0 has no AWR package, so the optional is empty.
    EXPECT_FALSE(awrPackage("9.2.0"));
}

TEST(PackageErrorMessage, NamesTheGrantsForTheMonitorPackageAndTheStatementOtherwise) {
    // A statement that creates the orxmon body gets a message listing the grants, with \r line
    // breaks, and naming SQL/ORXGrant.sql under the given folder. Any other statement gets the
    // generic text that quotes the error and the statement.
    const QString monitor = packageErrorMessage("ORA-00942: table or view does not exist",
                                                "create or replace package body orxmon as ...", "/opt/orx");
    EXPECT_TRUE(monitor.startsWith("An error is encountered when creating ORXMON package for real time monitors. \r"));
    EXPECT_TRUE(monitor.contains("grant select on dba_tablespaces to perfstat;\r"));
    EXPECT_TRUE(monitor.endsWith("See the script \"/opt/orx/SQL/ORXGrant.sql\" for details."));
    EXPECT_EQ(packageErrorMessage("ORA-00904: bad", "select x from dual", "/opt/orx"),
              "The following error is encountered \"ORA-00904: bad\" when creating ORX or AWR package: select x from dual");
}

QVariant value(db::DbSession& s, const QString& sql) {
    db::DbQuery query(s);
    query.setSql(sql);
    query.open();
    // A null field gives an invalid QVariant, which number() turns into 0.
    return query.field(0).isNull() ? QVariant() : QVariant(query.field(0).asText());
}
double number(db::DbSession& s, const QString& sql) { return value(s, sql).toDouble(); }

void createInstance(const std::filesystem::path& root, const std::string& version, double hours) {
    testing::createWorkloadInstance(root, {.version = version, .hours = hours});
}

// A program folder holding the shipped SQL scripts and the report package scripts the build wrote.
void fillProgramFolder(const QTemporaryDir& programFolder) {
    // Copies from the source SQL folder first, then from the generated package folder. An existing
    // target is kept, so the first copy wins and QFile::copy never meets an existing file.
    ASSERT_TRUE(programFolder.isValid());
    QDir().mkpath(programFolder.filePath("SQL"));
    for (const QString& folder : {QString(ORX_SOURCE_SQL), QString(ORX_PACKAGE_SQL)}) {
        for (const QString& script : QDir(folder).entryList({"*.sql"}, QDir::Files)) {
            const QString target = programFolder.filePath("SQL/" + script);
            if (!QFile::exists(target)) {
                ASSERT_TRUE(QFile::copy(folder + "/" + script, target));
            }
        }
    }
}

// The interval functions a package script declares.
QStringList declaredFunctions(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    // Only the specification before the package body is searched. If the body marker is absent,
    // indexOf gives -1 and left(-1) keeps the whole text.
    const QString specificationPart = text.left(text.indexOf("create or replace package body"));
    QStringList names;
    // Only functions whose parameters start with p_dbid, p_inst and p_bgn, the interval family,
    // are collected.
    for (const auto& match : QRegularExpression(R"(function (\w+)\(p_dbid number, p_inst number, p_bgn)").globalMatch(specificationPart))
        names.append(match.captured(1));
    return names;
}

// Six hours of history on a 10.2 instance with STATSPACK and AWR.
class PackageStepTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The instance is built once for the whole suite and deleted in TearDownTestSuite. Every
        // test connects to it, so TearDown must remove what each install created.
        instances = new QTemporaryDir;
        createInstance(root(), "10.2.0.4.0", 6);
    }
    static void TearDownTestSuite() { delete instances; }

    void SetUp() override {
        ASSERT_TRUE(instances->isValid());
        fillProgramFolder(programFolder);
    }
    // Each case starts from a database without the installed objects.
    void TearDown() override {
        // The drops run through a runner that always continues, so a missing object does not stop
        // the rest. Sessions opened with an empty step install nothing.
        dropAll(*session("perfstat/perfstat@PKG", {}), {"drop package sp102", "drop package orxmon", "drop table orx_prev_val"});
        dropAll(*session("sys/sys@PKG", {}), {"drop package awr102"});
    }
    static void dropAll(db::DbSession& s, const QStringList& statements) {
        db::ScriptRunner runner(s);
        // Joining with ';' and adding a final ';' gives the splitter one terminated statement per
        // drop.
        runner.setText(statements.join(";\n") + ";");
        runner.setErrorHandler(db::ScriptRunner::alwaysContinue);
        runner.run();
    }

    static std::filesystem::path root() { return instances->path().toStdString(); }
    std::unique_ptr<db::DbSession> session(const QString& logon, db::DbSession::AfterConnect step) {
        return testing::openSession(root(), logon, std::move(step));
    }
    std::unique_ptr<db::DbSession> perfstat() {
        // Opening the session runs the install step as part of connect, so the returned session
        // already has the packages, or the prompts hold the error.
        return session("perfstat/perfstat@PKG", PackageStep::statspackHandler(programFolder.path(), prompts));
    }
    std::unique_ptr<db::DbSession> awrSys() { return session("sys/sys@PKG", PackageStep::awrHandler(programFolder.path(), prompts)); }

    static int objects(db::DbSession& s, const QString& name) {
        // Counts valid objects with that name. The tests expect 2 for a package, its specification
        // and body, and 1 for a table.
        return static_cast<int>(number(s, "select count(*) from user_objects where object_name = '" + name + "' and status = 'VALID'"));
    }
    static inline QTemporaryDir* instances = nullptr;
    QTemporaryDir programFolder;
    ScriptedPrompts prompts;
};

// Every interval function over two intervals, one of them with nothing in it.
void expectSaneValues(db::DbSession& s, const QString& package, const QStringList& functions, const QString& source) {
    // Ratio functions must stay within 0 to 100. Every other interval function must be
    // non-negative. getBTime and getETime return text and are skipped.
    const QStringList ratios = {"getBufNowaitRatio", "getDataBufferHR", "getExecParse", "getLatchHR", "getLibHR", "getMemUsage",
                                "getNonParseCPU", "getParseCPUElapsed", "getPctBlocksChanged", "getRecCalls",
                                "getRedoNowaitRatio", "getRollbackPerTran", "getSoftParseRatio", "getSQLExec1", "getSQLMem1",
                                "getMemorySortRatio"};
    const QStringList texts = {"getBTime", "getETime"};
    // dbid and instance are taken from the snapshot source itself. The intervals 2 to 5 and the
    // empty 3 to 3 check that a zero-length interval neither fails nor goes negative.
    const QString ids = "(select max(dbid) from " + source + "), (select max(instance_number) from " + source + ")";
    for (const QString& function : functions) {
        if (texts.contains(function)) continue;
        for (const QString& interval : {QString("2, 5"), QString("3, 3")}) {
            const QString sql = "select " + package + "." + function + "(" + ids + ", " + interval + ", 'NO') from dual";
            double result = -1;
            // When the call throws, ASSERT_NO_THROW returns from the helper, so the -1 is never
            // compared.
            ASSERT_NO_THROW(result = number(s, sql)) << sql.toStdString();
            EXPECT_GE(result, 0) << function.toStdString();
            if (ratios.contains(function)) {
                EXPECT_LE(result, 100) << function.toStdString();
            }
        }
    }
}

TEST_F(PackageStepTest, StatspackStepInstallsTheReportAndMonitorObjectsOnce) {
    auto s = perfstat();
    // No prompt means both scripts installed without an error.
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.lastText().toStdString();
    EXPECT_EQ(objects(*s, "SP102"), 2);
    EXPECT_EQ(objects(*s, "ORXMON"), 2);
    EXPECT_EQ(objects(*s, "ORX_PREV_VAL"), 1);

    // A changed script is not installed again: the package that exists stays.
    QFile script(programFolder.filePath("SQL/ORXPck102.sql"));
    // Reconnecting runs the step again. The absent installed_again table shows that the rewritten
    // script did not run.
    ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write("create table installed_again (x number);\n");
    script.close();
    s->disconnect();
    s->connect();
    EXPECT_EQ(number(*s, "select count(*) from user_tables where table_name = 'INSTALLED_AGAIN'"), 0);
    EXPECT_EQ(objects(*s, "ORXMON"), 2);
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(PackageStepTest, StatspackFunctionsGiveSaneValuesOverAnInterval) {
    auto s = perfstat();
    const QStringList functions = declaredFunctions(programFolder.filePath("SQL/ORXPck102.sql"));
    // The 10.2 STATSPACK specification declares 99 interval functions, matching the release table
    // below.
    EXPECT_EQ(functions.size(), 99);
    expectSaneValues(*s, "sp102", functions, "stats$snapshot");
}

TEST_F(PackageStepTest, StatspackFunctionsAgreeWithTheTables) {
    auto s = perfstat();
    // dbid from the snapshots, instance 1, snapshots 2 to 5. Each expected value is a
    // stats$sysstat difference between those two snapshots.
    const QString args = "(select max(dbid) from stats$snapshot), 1, 2, 5";
    const double commits = number(*s, "select e.value - b.value from stats$sysstat b, stats$sysstat e where b.snap_id = 2 "
                                      "and e.snap_id = 5 and b.name = 'user commits' and e.name = b.name");
    const double rollbacks = number(*s, "select e.value - b.value from stats$sysstat b, stats$sysstat e where b.snap_id = 2 "
                                        "and e.snap_id = 5 and b.name = 'user rollbacks' and e.name = b.name");
    const double executes = number(*s, "select e.value - b.value from stats$sysstat b, stats$sysstat e where b.snap_id = 2 "
                                       "and e.snap_id = 5 and b.name = 'execute count' and e.name = b.name");
    ASSERT_GT(commits, 0);
    EXPECT_DOUBLE_EQ(number(*s, "select sp102.getTran(" + args + ") from dual"), commits + rollbacks);
    // The test expects snapshots 2 and 5 to be three hours apart, 10800 seconds.
    EXPECT_DOUBLE_EQ(number(*s, "select sp102.getEla(" + args + ") from dual"), 3 * 3600);
    // getExecSec divides executes by the 10800 seconds, and getExecTr divides them by
    // transactions, which are commits plus rollbacks.
    EXPECT_NEAR(number(*s, "select sp102.getExecSec(" + args + ") from dual"), executes / (3 * 3600), 1e-9);
    EXPECT_NEAR(number(*s, "select sp102.getExecTr(" + args + ") from dual"), executes / (commits + rollbacks), 1e-9);
    // Response time must equal service time plus total wait time within 1e-6.
    EXPECT_NEAR(number(*s, "select sp102.getResponseTime(" + args + ") from dual"),
                number(*s, "select sp102.getServiceTime(" + args + ") + sp102.getTotalWaitTime(" + args + ") from dual"), 1e-6);
    EXPECT_EQ(value(*s, "select sp102.getBTime(" + args + ") from dual").toString(), "02-MAR-26 01:00:00");
    EXPECT_EQ(value(*s, "select sp102.getPara((select max(dbid) from stats$snapshot), 1) from dual").toString(), "NO");
}

TEST_F(PackageStepTest, AwrStepInstallsItsPackageAndAgreesWithStatspack) {
    // The AWR package belongs to the sys session, and TearDown drops it there.
    auto sys = awrSys();
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.lastText().toStdString();
    EXPECT_EQ(objects(*sys, "AWR102"), 2);
    const QStringList functions = declaredFunctions(programFolder.filePath("SQL/AwrPck102.sql"));
    EXPECT_EQ(functions.size(), 91);
    expectSaneValues(*sys, "awr102", functions, "dba_hist_snapshot");
    auto sp = perfstat();
    // Both packages get the same literal ids and interval, so rates and ratios from the two
    // sources must agree within 1e-6.
    const QString args = "4711, 1, 2, 5";
    for (const char* function : {"getExecSec", "getLogReadTr", "getSoftParseRatio", "getTotalWaitTime"})
        EXPECT_NEAR(number(*sys, QString("select awr102.%1(%2) from dual").arg(function, args)),
                    number(*sp, QString("select sp102.%1(%2) from dual").arg(function, args)), 1e-6)
            << function;
}

TEST_F(PackageStepTest, AMissingScriptFailsTheConnectWithItsPath) {
    // The expected message quotes the full path with native separators. The DbError escapes the
    // connect, so perfstat() never returns a session.
    ASSERT_TRUE(QFile::remove(programFolder.filePath("SQL/ORXPck102.sql")));
    const QString expected = "File \"" + QDir::toNativeSeparators(programFolder.filePath("SQL/ORXPck102.sql")) + "\" not found";
    try {
        perfstat();
        FAIL() << "the connect succeeded";
    } catch (const db::DbError& error) {
        EXPECT_EQ(error.message(), expected);
    }
}

TEST_F(PackageStepTest, AFailingStatementStopsTheScriptWithItsMessage) {
    QFile script(programFolder.filePath("SQL/AwrPck102.sql"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The rewritten script fails at its first statement. The second must not run, and exactly one
    // Error prompt quotes the failing statement.
    script.write("select no_such_column from dual;\ncreate table after_failure (x number);\n");
    script.close();
    auto sys = awrSys();
    ASSERT_EQ(prompts.entries().size(), 1);
    EXPECT_EQ(prompts.entries().front().kind, PromptKind::Error);
    EXPECT_TRUE(prompts.lastText().startsWith("The following error is encountered \"ORA-")) << prompts.lastText().toStdString();
    EXPECT_TRUE(prompts.lastText().endsWith("when creating ORX or AWR package: select no_such_column from dual"));
    EXPECT_EQ(number(*sys, "select count(*) from user_tables where table_name = 'AFTER_FAILURE'"), 0);
}

// One release: its package and script names, the number of interval functions each specification
// must declare, and space-separated names that must or must not appear in it.
struct ReleaseCase {
    const char* version;
    const char* statspackPackage;
    const char* statspackScript;
    const char* awrPackage;  // empty: the release has no AWR
    const char* awrScript;
    int statspackIntervalFunctions;
    int awrIntervalFunctions;
    const char* declared;  // functions the release's scripts declare, beside the common ones
    const char* absent;    // functions they must not declare
};

std::ostream& operator<<(std::ostream& out, const ReleaseCase& c) { return out << c.version; }

// Each release's packages install through the step on a database of that release, and every
// function they declare runs over an interval of its own tables.
class ReleasePackageTest : public ::testing::TestWithParam<ReleaseCase> {
protected:
    void SetUp() override {
        // Each parameter builds its own instance with four hours of history in a fresh temporary
        // dir.
        ASSERT_TRUE(instances.isValid());
        fillProgramFolder(programFolder);
        createInstance(root(), GetParam().version, 4);
    }
    std::filesystem::path root() const { return instances.path().toStdString(); }
    std::unique_ptr<db::DbSession> install(const QString& logon, db::DbSession::AfterConnect step) {
        auto s = testing::openSession(root(), logon, std::move(step));
        // Any prompt at this point means the install reported an error.
        EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.lastText().toStdString();
        return s;
    }
    // The package's functions outside the interval family: they must run, whatever they find.
    // The script declares the release's own functions and none of a later or other release.
    static void expectFunctionSet(const QString& script, const QStringList& intervalFunctions, int expected) {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // section(..., 0, 0) keeps the text before the first package body, or the whole text when
        // there is none.
        const QString specificationPart = QString::fromUtf8(file.readAll()).section("create or replace package body", 0, 0);
        EXPECT_EQ(intervalFunctions.size(), expected) << script.toStdString();
        // A set smaller than the list would mean an interval function is declared twice.
        EXPECT_EQ(QSet<QString>(intervalFunctions.begin(), intervalFunctions.end()).size(), intervalFunctions.size());
        for (const QString& name : QString(GetParam().declared).split(' '))
            EXPECT_TRUE(specificationPart.contains("function " + name + "(")) << name.toStdString() << " in " << script.toStdString();
        for (const QString& name : QString(GetParam().absent).split(' '))
            EXPECT_FALSE(specificationPart.contains("function " + name + "(")) << name.toStdString() << " in " << script.toStdString();
    }
    // Transactions, non-idle waits and elapsed time are found in the release's own tables.
    static void expectActivity(db::DbSession& s, const QString& package) {
        for (const char* function : {"getTran", "getTotalWaitTime", "getEla"})
            EXPECT_GT(number(s, "select " + package + "." + function + "(4711, 1, 2, 5) from dual"), 0) << function;
    }
    static void expectOtherFunctionsRun(db::DbSession& s, const QString& package, const QString& script, const QString& source) {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        const QString ids = "(select max(dbid) from " + source + "), (select max(instance_number) from " + source + ")";
        if (text.contains("function getPara(")) {
            EXPECT_NO_THROW(value(s, "select " + package + ".getPara(" + ids + ") from dual")) << package.toStdString();
        }
        if (text.contains("function getSQLText(p_id varchar2")) {
            EXPECT_NO_THROW(value(s, "select " + package + ".getSQLText('1', 0) from dual")) << package.toStdString();
        }
        // Only the AWR source has the sample history for this check.
        if (source == "dba_hist_snapshot") expectWholeStatementText(s, package);
    }
    // Active Session History shows each sample's whole statement through getSQLText(dbid, sql_id),
    // which in the 11.1 package stands beside getSQLText(sql_id, piece): the argument types choose.
    static void expectWholeStatementText(db::DbSession& s, const QString& package) {
        const QString sample = " from dba_hist_active_sess_history a where a.sql_id is not null and rownum = 1";
        const QString viaPackage = value(s, "select " + package + ".getSQLText(a.dbid, a.sql_id)" + sample).toString();
        const QString stored =
            value(s, "select t.sql_text from dba_hist_sqltext t where t.dbid = (select a.dbid" + sample + ") and t.sql_id = (select a.sql_id" + sample + ")")
                .toString();
        // The stored text must be non-empty, so that two empty results cannot pass as equal.
        EXPECT_FALSE(stored.isEmpty()) << package.toStdString();
        EXPECT_EQ(viaPackage, stored) << package.toStdString();
    }

    QTemporaryDir instances;
    QTemporaryDir programFolder;
    ScriptedPrompts prompts;
};

TEST_P(ReleasePackageTest, InstallsAndEveryFunctionGivesSaneValues) {
    const ReleaseCase& release = GetParam();
    auto perfstat = install("perfstat/perfstat@PKG", PackageStep::statspackHandler(programFolder.path(), prompts));
    const QString statspackScript = programFolder.filePath(QString("SQL/") + release.statspackScript);
    const QStringList statspackFunctions = declaredFunctions(statspackScript);
    expectFunctionSet(statspackScript, statspackFunctions, release.statspackIntervalFunctions);
    expectActivity(*perfstat, release.statspackPackage);
    expectSaneValues(*perfstat, release.statspackPackage, statspackFunctions, "stats$snapshot");
    expectOtherFunctionsRun(*perfstat, release.statspackPackage, statspackScript, "stats$snapshot");
    // Releases without AWR stop after the STATSPACK checks.
    if (*release.awrPackage == '\0') return;

    auto sys = install("sys/sys@PKG", PackageStep::awrHandler(programFolder.path(), prompts));
    const QString awrScript = programFolder.filePath(QString("SQL/") + release.awrScript);
    const QStringList awrFunctions = declaredFunctions(awrScript);
    expectFunctionSet(awrScript, awrFunctions, release.awrIntervalFunctions);
    expectActivity(*sys, release.awrPackage);
    expectSaneValues(*sys, release.awrPackage, awrFunctions, "dba_hist_snapshot");
    expectOtherFunctionsRun(*sys, release.awrPackage, awrScript, "dba_hist_snapshot");
}

// Both 10.1 cases use sp101 with different scripts, and only 10.1.0.5.0 adds AWR. getBtic must
// appear in 10.2 and stay out of 9.2 and both 10.1 scripts, and 11.1 must drop getSortSec. The
// generated test names replace dots, e.g. V10_2_0_4_0.
INSTANTIATE_TEST_SUITE_P(
    Releases, ReleasePackageTest,
    ::testing::Values(ReleaseCase{"8.1.7.4.0", "sp817", "ORXPck817.sql", "", "", 71, 0, "getSQLText gettwt getStrn", "getBs getPara getTcpu"},
                      ReleaseCase{"9.0.1.4.0", "sp901", "ORXPck901.sql", "", "", 75, 0, "getBs getPara getPrse", "getTcpu getDBTime"},
                      ReleaseCase{"9.2.0.8.0", "sp920", "ORXPck920.sql", "", "", 76, 0, "getTcpu getSortSec", "getDBTime getBtic"},
                      ReleaseCase{"10.1.0.5.0", "sp101", "ORXPck10105.sql", "awr101", "AwrPck101.sql", 77, 75, "getDBTime",
                                  "getBtic getBgCpu"},
                      ReleaseCase{"10.1.0.4.0", "sp101", "ORXPck101.sql", "", "", 77, 0, "getDBTime", "getBtic"},
                      ReleaseCase{"10.2.0.4.0", "sp102", "ORXPck102.sql", "awr102", "AwrPck102.sql", 99, 91, "getBtic getVmob",
                                  "getOSLoad getWASec"},
                      ReleaseCase{"11.1.0.7.0", "sp111", "ORXPck111.sql", "awr111", "AwrPck111.sql", 113, 106,
                                  "getOSLoad getWASec getDBTimePerSec getEspm getSQLText", "getSortSec getSortTr"}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return "V" + QString(info.param.version).replace('.', '_').toStdString(); });

}  // namespace
}  // namespace orx
