/*
 * Tests the ADDM advisor end to end through AdvisorTest. Each test opens an instance of a release,
 * frames an interval with two snapshots through snapshotHour, creates and executes a task with
 * createAddmTask, and reads its text report with addmReport. The parameterised tests cross
 * releases with the incident channels and check that a report names only its own interval's
 * incident, while quiet intervals name none. The fixed tests compare report levels, check figures
 * against dba_hist views, list and delete tasks as two owners, and map bad advisor calls to error
 * codes.
 */
#include "advisor_fixture.h"

#include "engine/workload/repository_install.h"

#include <cmath>

namespace orx::engine::workload::testing {
namespace {

// Substring test; an empty part always matches, because find of an empty string returns 0.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// One incident the workload model can run: the printed parameter name, the channel whose load
// marks its hour, and a phrase that the report should carry for that incident alone.
struct Incident {
    const char* name;
    Channel channel;
    const char* finding;  // what the report says of it, and only of it
};

// A function-local static, so the list is built once and serves both ValuesIn and the loops over
// every incident inside each test.
const std::vector<Incident>& incidents() {
    static const std::vector<Incident> all = {
        {"RunawayScan", Channel::RunawayScan, "A runaway full table scan by the SQL statement"},
        {"LockStorm", Channel::LockStorm, "SQL statements were found waiting for row lock waits"},
        {"LogSwitch", Channel::LogSwitch, "Log file switch operations were consuming significant database time"},
    };
    return all;
}

// Found by gtest through argument lookup, so a parameter prints as its name rather than as raw
// struct bytes.
void PrintTo(const Incident& incident, std::ostream* out) { *out << incident.name; }

// The parameter pairs a release string with an incident; the fixture supplies open, snapshotHour
// and the report helpers.
class AddmIncidentTest : public AdvisorTest, public ::testing::WithParamInterface<std::tuple<std::string, Incident>> {};

TEST_P(AddmIncidentTest, TheReportNamesTheIncidentOfItsIntervalAndNoOther) {
    // open has to run before snapshotHour, which restarts the instance that open created.
    open(std::get<0>(GetParam()));
    const Incident& incident = std::get<1>(GetParam());
    // The snapshots fall at the start of the incident's hour and one hour later, so the interval
    // holds that hour's work alone.
    const auto [begin, end] = snapshotHour(hourOf(incident.channel));
    const std::string task = createAddmTask(begin, end);
    // rfind from position 0 can only match at the start, so this checks that the name begins with
    // TASK_.
    EXPECT_EQ(task.rfind("TASK_", 0), 0u) << task;
    const std::string report = addmReport(task, "ALL");
    SCOPED_TRACE(report);
    EXPECT_TRUE(contains(report, "DETAILED ADDM REPORT FOR TASK '" + task + "'"));
    EXPECT_TRUE(contains(report, "Snapshot Range: from " + std::to_string(begin) + " to " + std::to_string(end)));
    // Comparing the bool from contains with channel equality fails both when the own finding is
    // missing and when any other incident's finding appears.
    for (const Incident& other : incidents()) EXPECT_EQ(contains(report, other.finding), other.channel == incident.channel) << other.name;
    // The incident's finding comes first: it took more of the hour than anything else.
    EXPECT_TRUE(contains(report.substr(report.find("FINDING 1:"), 600), incident.finding));
}

// Crosses the two releases with all three incidents, six cases in all; each case is named from
// versionName of the release joined by an underscore to the incident name.
INSTANTIATE_TEST_SUITE_P(Releases, AddmIncidentTest,
                         ::testing::Combine(::testing::Values("10.2.0.4.0", "11.1.0.7.0"), ::testing::ValuesIn(incidents())),
                         [](const auto& info) { return versionName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name; });

// Office hours, and a whole day with its nightly batch window, of days without incidents.
struct QuietCase {
    // The case name, used as the test name suffix.
    const char* name;
    const char* version;
    // Hour added to the quiet day's midnight to start the interval; hours is its length, as passed
    // to snapshotHour.
    int fromHour;
    int hours;
};

void PrintTo(const QuietCase& quiet, std::ostream* out) { *out << quiet.name; }

// Parameterised on one QuietCase, which carries its own release.
class AddmQuietTest : public AdvisorTest, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(AddmQuietTest, AQuietIntervalNamesNoIncidentButItsTopStatementsAndWaitClasses) {
    open(GetParam().version);
    // hourOf for Oltp returns 10:00 of a weekday without incidents; flooring gives that day's
    // midnight, so fromHour picks the start, e.g. fromHour 10 adds 10/24 and lands back on 10:00.
    const double day = std::floor(hourOf(Channel::Oltp));
    // For WholeDay, fromHour 0 and 24 hours put the snapshots at midnight and at the next
    // midnight.
    const auto [begin, end] = snapshotHour(day + GetParam().fromHour / 24.0, GetParam().hours);
    const std::string report = addmReport(createAddmTask(begin, end), "ALL");
    SCOPED_TRACE(report);
    for (const Incident& incident : incidents()) EXPECT_FALSE(contains(report, incident.finding)) << incident.name;
    // Even without incidents, the top statements and the User I/O wait class are still reported as
    // findings.
    EXPECT_TRUE(contains(report, "SQL statements consuming significant database time were found."));
    EXPECT_TRUE(contains(report, "Wait class \"User I/O\" was consuming significant database time."));
    // The statement it names first is the one dba_hist_sqlstat has with the most elapsed time.
    const std::string topSql = scalar(*admin, "SELECT sql_id FROM (SELECT sql_id, SUM(elapsed_time_delta) e FROM dba_hist_sqlstat WHERE snap_id = " +
                                                  std::to_string(end) + " GROUP BY sql_id ORDER BY e DESC) WHERE ROWNUM = 1")
                                   .asText();
    // The first tuning action must name the top statement within the 120 characters after its
    // start.
    const auto firstAction = report.find("ACTION: Run SQL Tuning Advisor on the SQL statement with SQL_ID");
    // ASSERT stops the test here, so substr is never called with npos.
    ASSERT_NE(firstAction, std::string::npos);
    EXPECT_TRUE(contains(report.substr(firstAction, 120), topSql));
}

// Two cases on different releases: a single office hour, and a whole day that includes the nightly
// batch window.
INSTANTIATE_TEST_SUITE_P(Intervals, AddmQuietTest,
                         ::testing::Values(QuietCase{"OfficeHour", "10.1.0.5.0", 10, 1}, QuietCase{"WholeDay", "10.2.0.4.0", 0, 24}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses the lock storm hour, so every level has a row contention finding to show.
TEST_F(AdvisorTest, TheLevelsGiveMoreDetailFromBasicToAll) {
    open("10.2.0.4.0");
    const auto [begin, end] = snapshotHour(hourOf(Channel::LockStorm));
    const std::string task = createAddmTask(begin, end);
    const std::string basic = addmReport(task, "BASIC"), typical = addmReport(task, "TYPICAL"), all = addmReport(task, "ALL");
    struct Part {
        const char* text;
        bool inBasic, inTypical, inAll;
    };
    // BASIC holds only findings, recommendations and actions; TYPICAL adds rationale, symptoms and
    // additional information; ALL adds the relevant object and the terminology.
    for (const Part& part : {Part{"FINDING 1:", true, true, true}, Part{"RECOMMENDATION 1:", true, true, true},
                             Part{"ACTION: Trace the cause of row contention", true, true, true}, Part{"RATIONALE:", false, true, true},
                             Part{"SYMPTOMS THAT LED TO THE FINDING:", false, true, true}, Part{"ADDITIONAL INFORMATION", false, true, true},
                             Part{"RELEVANT OBJECT: SQL statement with SQL_ID", false, false, true}, Part{"TERMINOLOGY", false, false, true}}) {
        SCOPED_TRACE(part.text);
        EXPECT_EQ(contains(basic, part.text), part.inBasic);
        EXPECT_EQ(contains(typical, part.text), part.inTypical);
        EXPECT_EQ(contains(all, part.text), part.inAll);
    }
    // Strictly growing sizes show that each level adds text beyond the parts listed above.
    EXPECT_LT(basic.size(), typical.size());
    EXPECT_LT(typical.size(), all.size());
    // An unknown level name such as MOST raises code 13600.
    EXPECT_EQ(oraCode([&] { addmReport(task, "MOST"); }), 13600);
}

// Checks that the report's Database Time equals the DB time delta in dba_hist_sys_time_model, and
// that the Row Lock Waits impact matches that event's wait time delta in dba_hist_system_event.
TEST_F(AdvisorTest, ImpactsAgreeWithTheHistoryViews) {
    open("11.1.0.7.0");
    const auto [begin, end] = snapshotHour(hourOf(Channel::LockStorm));
    const std::string task = createAddmTask(begin, end);
    // DB time at one snapshot, as stored in the time model in microseconds.
    const auto dbTime = [&](std::int64_t snap) {
        return scalar(*admin, "SELECT value FROM dba_hist_sys_time_model WHERE stat_name = 'DB time' AND snap_id = " + std::to_string(snap))
            .asNumber();
    };
    // The delta divided by 1e6 is in seconds; the report prints it rounded to a whole number, e.g.
    // 3599.6 seconds prints as 3600.
    const double seconds = (dbTime(end) - dbTime(begin)) / 1e6;
    const std::string report = addmReport(task, "TYPICAL");
    EXPECT_TRUE(contains(report, "Database Time: " + std::to_string(static_cast<long long>(std::llround(seconds))) + " seconds")) << report;
    const auto rowLock = [&](std::int64_t snap) {
        return scalar(*admin, "SELECT time_waited_micro FROM dba_hist_system_event WHERE event_name = 'enq: TX - row lock contention' "
                              "AND snap_id = " + std::to_string(snap))
            .asNumber();
    };
    const double lockSeconds = (rowLock(end) - rowLock(begin)) / 1e6;
    // The finding's impact is in seconds too and may differ from the recomputed lock wait by one
    // second.
    EXPECT_NEAR(scalar(*admin, "SELECT impact FROM dba_advisor_findings WHERE task_name = '" + task + "' AND finding_name = 'Row Lock Waits'")
                    .asNumber(),
                lockSeconds, 1);
    // At least one recommendation is stored for the executed task.
    EXPECT_GT(scalar(*admin, "SELECT COUNT(*) FROM dba_advisor_recommendations WHERE task_name = '" + task + "'").asInteger(), 0);
}

// Replays the task search page's queries. With an owner bind, SYS sees only its own two tasks,
// newest first; without it, every owner's ADDM task of the day appears; the day before shows none.
TEST_F(AdvisorTest, TheSearchListsTasksOfTheDayAndOwner) {
    open("10.2.0.4.0");
    const auto [begin, end] = snapshotHour(hourOf(Channel::Oltp));
    // Two tasks on the same interval get distinct names, and the second is expected first under
    // the task_id descending order.
    const std::string first = createAddmTask(begin, end), second = createAddmTask(begin, end);
    run(*admin, "CREATE USER scott IDENTIFIED BY tiger");
    run(*admin, "GRANT CREATE SESSION TO scott");
    // scott works in his own session and makes a task with no snapshots or execution, so it stays
    // INITIAL.
    auto scott = connectWithWorkload(request("ADV", "scott", "tiger"));
    run(*scott, "BEGIN dbms_advisor.create_task(advisor_name => 'ADDM', task_name => 'SCOTT_TASK', task_desc => 'his own'); END;");
    const std::string search = "select * from dba_advisor_tasks where  advisor_name = 'ADDM' and Trunc(created) = Trunc(:created) order by task_id desc ";
    // An empty condition runs the search without an owner filter; otherwise the condition is the
    // owner bound to :owner. Bind names are set in upper case against the lower-case SQL.
    const auto names = [&](const std::string& condition, double created) {
        auto query = admin->prepare(condition.empty() ? search
                                                      : "select * from dba_advisor_tasks where owner = :owner and advisor_name = 'ADDM' and "
                                                        "Trunc(created) = Trunc(:created) order by task_id desc ");
        query->setBind("CREATED", Value::date(created));
        if (!condition.empty()) query->setBind("OWNER", Value::text(condition));
        query->execute();
        std::vector<std::string> found;
        const auto& columns = query->columns();
        // TASK_NAME is found by its column name in each row, so the column order of select * does
        // not matter.
        while (query->next())
            for (std::size_t c = 0; c < columns.size(); ++c)
                if (columns[c].name == "TASK_NAME") found.push_back(query->value(static_cast<int>(c)).asText());
        return found;
    };
    // Today is the instance's SYSDATE, which snapshotHour left at the second snapshot, not the
    // host clock.
    const double today = scalar(*admin, "SELECT SYSDATE FROM dual").asDayNumber();
    EXPECT_EQ(names("SYS", today), (std::vector<std::string>{second, first}));
    // SCOTT_TASK is created last and so is expected first when the owner filter is dropped.
    EXPECT_EQ(names("", today), (std::vector<std::string>{"SCOTT_TASK", second, first}));
    EXPECT_TRUE(names("", today - 1).empty());
    // The page's columns, and each user's own view.
    for (const char* column : {"OWNER", "TASK_NAME", "DESCRIPTION", "CREATED", "EXECUTION_START", "EXECUTION_END", "STATUS", "STATUS_MESSAGE",
                               "HOW_CREATED", "READ_ONLY", "TASK_ID"})
        EXPECT_EQ(oraCode([&] { scalar(*admin, std::string("SELECT ") + column + " FROM dba_advisor_tasks"); }), 0) << column;
    // A fixture-made task is COMPLETED, made by command, not read-only, and carries the run_addm
    // description that createAddmTask builds from its snapshot ids.
    EXPECT_EQ(scalar(*admin, "SELECT status || '/' || how_created || '/' || read_only || '/' || description FROM dba_advisor_tasks WHERE "
                             "task_name = '" + first + "'").asText(),
              "COMPLETED/CMD/FALSE/run_addm( " + std::to_string(begin) + ", " + std::to_string(end) + " )");
    // user_advisor_tasks shows scott only his own task, still unexecuted.
    EXPECT_EQ(scalar(*scott, "SELECT COUNT(*) || ':' || MAX(task_name) || ':' || MAX(status) FROM user_advisor_tasks").asText(), "1:SCOTT_TASK:INITIAL");
    // Someone else's task is not his to remove, and a removed task leaves nothing behind.
    EXPECT_EQ(oraCode([&] { run(*scott, "BEGIN dbms_advisor.delete_task('" + first + "'); END;"); }), 13605);
    // Deletes the task the way the page does, through a prepared block with a bind, after scott's
    // attempt on the same task has failed with 13605.
    auto remove = admin->prepare("begin\n  dbms_advisor.delete_task(:task_name);\nend;");
    remove->setBind("TASK_NAME", Value::text(first));
    remove->execute();
    EXPECT_EQ(names("SYS", today), (std::vector<std::string>{second}));
    // Deleting the task removes its findings as well.
    EXPECT_EQ(scalar(*admin, "SELECT COUNT(*) FROM dba_advisor_findings WHERE task_name = '" + first + "'").asInteger(), 0);
}

// Each case runs in its own anonymous block as SYS and is compared against its expected code; the
// tasks T2 and T3 are created inside their own cases.
TEST_F(AdvisorTest, TaskErrorsAreOracles) {
    open("10.2.0.4.0");
    const auto [begin, end] = snapshotHour(hourOf(Channel::Oltp));
    const std::string task = createAddmTask(begin, end);
    const auto code = [&](const std::string& body) { return oraCode([&] { run(*admin, "BEGIN " + body + " END;"); }); };
    struct Case {
        const char* what;
        std::string body;
        int code;
    };
    // The fixture task has already been executed, so executing it again fails with 13630, and
    // reusing its name fails with 13607.
    for (const Case& c : std::vector<Case>{
             {"a name in use", "dbms_advisor.create_task('ADDM', '" + task + "');", 13607},
             {"an advisor Oracle does not have", "dbms_advisor.create_task('Oracle Oracle', 'T1');", 13601},
             {"a task that is not there", "dbms_advisor.delete_task('NO_SUCH_TASK');", 13605},
             {"executing twice", "dbms_advisor.execute_task('" + task + "');", 13630},
             {"a parameter ADDM has not", "dbms_advisor.set_task_parameter('" + task + "', 'SQL_ID', 'abc');", 13602},
             {"snapshots that are not there",
              "dbms_advisor.create_task('ADDM', 'T2'); dbms_advisor.set_task_parameter('T2', 'START_SNAPSHOT', 998); "
              "dbms_advisor.set_task_parameter('T2', 'END_SNAPSHOT', 999); dbms_advisor.execute_task('T2');",
              13769},
             {"an interval backwards",
              "dbms_advisor.create_task('ADDM', 'T3'); dbms_advisor.set_task_parameter('T3', 'START_SNAPSHOT', " + std::to_string(end) +
                  "); dbms_advisor.set_task_parameter('T3', 'END_SNAPSHOT', " + std::to_string(begin) + "); dbms_advisor.execute_task('T3');",
              13600},
         }) {
        EXPECT_EQ(code(c.body), c.code) << c.what;
    }
    // A reset task runs again.
    run(*admin, "BEGIN dbms_advisor.reset_task('" + task + "'); dbms_advisor.execute_task('" + task + "'); END;");
    // After reset_task, the second execute_task in the same block succeeds and the task is
    // COMPLETED again.
    EXPECT_EQ(scalar(*admin, "SELECT status FROM dba_advisor_tasks WHERE task_name = '" + task + "'").asText(), "COMPLETED");
}

}  // namespace
}  // namespace orx::engine::workload::testing
