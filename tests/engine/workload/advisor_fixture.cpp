/*
 * Implements AdvisorTest. It finds incident or quiet hours by querying a WorkloadModel seeded with
 * the fixture's dbid. It restarts the instance just before an interval and takes two AWR
 * snapshots, with sysdate moved to each end. It then drives the ADDM task and report through the
 * same PL/SQL and query text the page uses. open must run first, because snapshotHour restarts the
 * instance that open made, and every helper goes through admin.
 */
#include "advisor_fixture.h"

#include "engine/values/oracle_date.h"
#include "engine/workload/history.h"
#include "engine/workload/repository_install.h"

#include <cmath>

namespace orx::engine::workload::testing {
namespace {

// One hour as a fraction of a day, since dates are day numbers.
constexpr double hour = 1.0 / 24;
// How many days from the start hourOf searches before it records a failure.
constexpr int daysSearched = 200;

// Samples the load at the middle of each hour of the day; any positive load on an incident channel
// counts as an incident.
bool anyIncident(const WorkloadModel& model, double day) {
    for (int h = 0; h < 24; ++h) {
        const auto load = model.load(day + (h + 0.5) * hour);
        if (load[Channel::RunawayScan] > 0 || load[Channel::LockStorm] > 0 || load[Channel::LogSwitch] > 0) return true;
    }
    return false;
}

// Maps a day number to 0 to 6 through the offset 6, with 0 as Sunday.
int weekday(double day) { return static_cast<int>((static_cast<std::int64_t>(day) + 6) % 7); }  // 0 = Sunday

}  // namespace

void AdvisorTest::open(const std::string& version) {
    createInstance("ADV", version, dbid);
    admin = sys("ADV");
    installAwr(*admin);
}

double AdvisorTest::hourOf(Channel channel) const {
    const WorkloadModel model(dbid);
    // The search starts at a fixed midnight, so the chosen hour depends only on the model and its
    // dbid.
    const double first = parseDate("2026-03-02 00:00:00", "YYYY-MM-DD HH24:MI:SS", 0);
    for (int d = 0; d < daysSearched; ++d) {
        const double day = first + d;
        if (channel == Channel::Oltp) {
            // For office work, a day that is neither 0 nor 6 and has no incident, returned at
            // 10:00.
            if (weekday(day) != 0 && weekday(day) != 6 && !anyIncident(model, day)) return day + 10 * hour;
            continue;
        }
        // For an incident channel, the first hour whose midpoint load on that channel is positive,
        // returned as the hour's start.
        for (int h = 0; h < 24; ++h)
            if (model.load(day + (h + 0.5) * hour)[channel] > 0) return day + h * hour;
    }
    // Records a nonfatal failure and returns the search start, so the calling test goes on
    // running.
    ADD_FAILURE() << "no such hour in " << daysSearched << " days";
    return first;
}

std::pair<std::int64_t, std::int64_t> AdvisorTest::snapshotHour(double from, int hours) {
    // Drops the session before the restart, which places the instance one hour before from, so the
    // snapshots hold only work done since then.
    admin.reset();
    restartInstanceAt(root, "ADV", from - hour);
    admin = sys("ADV");
    std::int64_t ids[2] = {};
    for (int i = 0; i < 2; ++i) {
        // Moves sysdate before each snapshot: i = 0 at from, i = 1 at from plus hours, e.g. 24
        // hours lands on the next day; sysdate stays at the second.
        setSysdate(*admin, formatDate(from + i * hours * hour, "YYYY-MM-DD-HH24:MI:SS"));
        auto block = admin->prepare("BEGIN :id := dbms_workload_repository.create_snapshot; END;");
        // A Number out bind, read back after execute to get the id that create_snapshot returned.
        block->setBind("ID", Value(), ValueType::Number, BindDirection::Out);
        block->execute();
        ids[i] = block->bindValue("ID").asInteger();
    }
    return {ids[0], ids[1]};
}

std::string AdvisorTest::createAddmTask(std::int64_t begin, std::int64_t end) {
    // tname starts empty and is filled in by CREATE_TASK; :begin_snap and :end_snap each feed both
    // the description text and the task parameters.
    auto block = admin->prepare(
        "DECLARE\n  tid NUMBER;\n  tname VARCHAR2(30);\n  tdesc VARCHAR2(256);\nBEGIN\n  tname := ''; \n"
        "  tdesc := 'run_addm( ' || to_char(:begin_snap) || ', ' || to_char(:end_snap) || ' )'; \n"
        "  DBMS_ADVISOR.CREATE_TASK( 'ADDM', tid, tname, tdesc ); \n"
        "  DBMS_ADVISOR.SET_TASK_PARAMETER( tname, 'START_SNAPSHOT', :begin_snap );\n"
        "  DBMS_ADVISOR.SET_TASK_PARAMETER( tname, 'END_SNAPSHOT' , :end_snap );\n"
        "  DBMS_ADVISOR.EXECUTE_TASK( tname ); \n  :task_name := tname;  \nEND;");
    block->setBind("BEGIN_SNAP", Value::integer(begin));
    block->setBind("END_SNAP", Value::integer(end));
    // The out bind is seeded with Unknown and is read back after execute as whatever the block
    // assigned to :task_name.
    block->setBind("TASK_NAME", Value::text("Unknown"), ValueType::Text, BindDirection::Out);
    block->execute();
    admin->commit();
    return block->bindValue("TASK_NAME").asText();
}

std::string AdvisorTest::addmReport(const std::string& task, const std::string& level, const std::string& owner) {
    auto query = admin->prepare("select dbms_advisor.get_task_report ( :task_name, :pType, :pLevel, 'ALL', :owner_name ) from dual ");
    query->setBind("TASK_NAME", Value::text(task));
    query->setBind("PTYPE", Value::text("TEXT"));
    query->setBind("PLEVEL", Value::text(level));
    query->setBind("OWNER_NAME", Value::text(owner));
    query->execute();
    // Returns an empty string when the query yields no row.
    if (!query->next()) return {};
    return query->value(0).asText();
}

}  // namespace orx::engine::workload::testing
