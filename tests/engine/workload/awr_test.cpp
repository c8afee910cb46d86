/*
 * Tests the AWR repository of the workload engine at several releases. AwrTest::open creates an
 * instance named AWR at one release, connects as sys into admin and installs the repository, so
 * every test calls it, directly or from SetUp, before using admin. The parameterised suites rerun
 * the same checks for 10.1, 10.2 and 11.1 and compare procedure overloads, history views and view
 * totals with what each release should have. AwrNightTest restarts the instance at midnight and
 * snaps at 00:30 and 02:30, so snapshot 2 falls inside the 01:00-04:00 batch window. Further tests
 * cover resize operations, STATSPACK child latches by level, and a 9.2 instance that has no AWR.
 */
#include "workload_fixture.h"

#include "engine/values/oracle_date.h"
#include "engine/workload/history.h"
#include "engine/workload/repository_install.h"

namespace orx::engine::workload::testing {
namespace {

// Holds one sys session to an AWR-enabled instance. It is reassigned after restartInstanceAt,
// because the tests that restart then connect again as sys.
class AwrTest : public WorkloadTest {
protected:
    void open(const std::string& version) {
        // The instance is always named AWR. The third argument is passed through unchanged.
        createInstance("AWR", version, 99001);
        admin = sys("AWR");
        installAwr(*admin);
    }
    std::unique_ptr<Session> admin;
};

TEST_F(AwrTest, CreateSnapshotFunctionAndProcedureNumberSnapshotsInOrder) {
    open("10.2.0.4.0");
    // The procedure form takes snapshot 1 without an argument. The function form on the next line
    // takes snapshot 2 with 'ALL' and returns its id through the OUT bind.
    run(*admin, "BEGIN dbms_workload_repository.create_snapshot; END;");
    auto block = admin->prepare("BEGIN :id := dbms_workload_repository.create_snapshot('ALL'); END;");
    block->setBind("ID", Value(), ValueType::Number, BindDirection::Out);
    block->execute();
    EXPECT_EQ(block->bindValue("ID").asInteger(), 2);
    EXPECT_EQ(scalar(*admin, "SELECT COUNT(*) FROM dba_hist_snapshot WHERE snap_flag = 1").asInteger(), 2);
    // Parameter rows appear only for the 'ALL' snapshot. Snapshot 1, taken with no argument, must
    // have none.
    EXPECT_GT(scalar(*admin, "SELECT COUNT(*) FROM dba_hist_parameter WHERE snap_id = 2").asInteger(), 0);
    EXPECT_EQ(scalar(*admin, "SELECT COUNT(*) FROM dba_hist_parameter WHERE snap_id = 1").asInteger(), 0);
    // The control row tracks the newest id, which is 2 after the two calls.
    EXPECT_EQ(scalar(*admin, "SELECT most_recent_snap_id FROM sys.wrm$_wr_control").asInteger(), 2);
}

// Describes one release: how many overloads MODIFY_SNAPSHOT_SETTINGS has, and how many parameters
// each overload takes.
struct SettingsCase {
    std::string version;
    int overloads;
    std::size_t parameters;
};

class AwrSettingsTest : public AwrTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(AwrSettingsTest, ModifySnapshotSettingsHasTheReleaseOverloadsAndStoresSeconds) {
    open(GetParam().version);
    // Overloads are numbered from 1. Every overload of a release must have the same parameter
    // count.
    for (int overload = 1; overload <= GetParam().overloads; ++overload)
        EXPECT_EQ(admin->describeProcedure("DBMS_WORKLOAD_REPOSITORY.MODIFY_SNAPSHOT_SETTINGS", overload).size(), GetParam().parameters);
    // Asking for one overload past the last must fail with code 4043, which proves the count is
    // exact.
    EXPECT_EQ(oraCode([&] { admin->describeProcedure("DBMS_WORKLOAD_REPOSITORY.MODIFY_SNAPSHOT_SETTINGS", GetParam().overloads + 1); }),
              4043);
    // The arguments are given in minutes and stored in seconds. A retention of 14400 becomes 14400
    // × 60 = 864000, and an interval of 30 becomes 1800, which the view shows as a 30-minute
    // day-to-second interval.
    run(*admin, "BEGIN dbms_workload_repository.modify_snapshot_settings(retention => 14400, interval => 30); END;");
    EXPECT_EQ(scalar(*admin, "SELECT retention_num || '/' || snapint_num FROM sys.wrm$_wr_control").asText(), "864000/1800");
    EXPECT_EQ(scalar(*admin, "SELECT snap_interval FROM dba_hist_wr_control").asText(), "+00000 00:30:00.0");
}

// Version 10.1 has 1 overload of 3 parameters, while 10.2 and 11.1 each have 2 overloads of 4
// parameters. versionName turns the version string into the test name.
INSTANTIATE_TEST_SUITE_P(Releases, AwrSettingsTest,
                         ::testing::Values(SettingsCase{"10.1.0.5.0", 1, 3}, SettingsCase{"10.2.0.4.0", 2, 4},
                                           SettingsCase{"11.1.0.7.0", 2, 4}),
                         [](const auto& info) { return versionName(info.param.version); });

// Two snapshots of a Monday night, one before and one inside the batch window (01:00-04:00),
// of an instance started at midnight.
class AwrNightTest : public AwrTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        AwrTest::SetUp();
        open(GetParam());
        // The restart puts the instance's startup at midnight, so the 00:30 and 02:30 snapshots
        // below belong to one startup.
        restartInstanceAt(root, "AWR", parseDate("2026-05-04 00:00:00", "YYYY-MM-DD HH24:MI:SS", 0));
        admin = sys("AWR");
        for (const char* at : {"2026-05-04-00:30:00", "2026-05-04-02:30:00"}) {
            setSysdate(*admin, at);
            run(*admin, "BEGIN dbms_workload_repository.create_snapshot; END;");
        }
    }
    // Maps a version to a number by prefix, so "10.2.0.4.0" gives 102. Any version that is neither
    // 10.1 nor 10.2 counts as 111.
    int release() const { return GetParam().rfind("10.1", 0) == 0 ? 101 : GetParam().rfind("10.2", 0) == 0 ? 102 : 111; }
    // Counts only snapshot 2, the one taken inside the batch window.
    std::int64_t count(const std::string& view) { return scalar(*admin, "SELECT COUNT(*) FROM " + view + " WHERE snap_id = 2").asInteger(); }
};

struct HistoryView {
    std::string name;
    int since;     // first release that has it
    bool filled;   // the workload model has figures for it
};

TEST_P(AwrNightTest, HistoryViewsOfTheReleaseGetRowsAtEachSnapshot) {
    const std::vector<HistoryView> views = {
        {"dba_hist_latch_children", 101, true},      {"dba_hist_latch_parent", 101, true},
        {"dba_hist_latch_misses_summary", 101, true}, {"dba_hist_instance_recovery", 101, true},
        {"dba_hist_service_stat", 101, true},        {"dba_hist_service_wait_class", 101, true},
        {"dba_hist_db_cache_advice", 101, true},     {"dba_hist_shared_pool_advice", 101, true},
        {"dba_hist_pga_target_advice", 101, true},   {"dba_hist_sql_workarea_hstgrm", 101, true},
        {"dba_hist_java_pool_advice", 101, true},    {"dba_hist_tempstatxs", 101, true},
        {"dba_hist_process_mem_summary", 102, true}, {"dba_hist_mem_dynamic_comp", 111, true},
        {"dba_hist_memory_resize_ops", 111, true},   {"dba_hist_buffered_queues", 102, false},
        {"dba_hist_buffered_subscribers", 102, false}, {"dba_hist_streams_capture", 102, false},
        {"dba_hist_streams_apply_sum", 102, false},  {"dba_hist_sess_time_stats", 102, false},
    };
    for (const HistoryView& view : views) {
        SCOPED_TRACE(view.name);
        // A view newer than the release must not exist at all. For example, on 10.1 a query of
        // dba_hist_process_mem_summary (since 102) must fail with 942. Views that the model fills
        // must have rows, and the others must exist but stay empty.
        if (release() < view.since)
            EXPECT_EQ(oraCode([&] { count(view.name); }), 942);
        else if (view.filled)
            EXPECT_GT(count(view.name), 0);
        else
            EXPECT_EQ(count(view.name), 0);
    }
}

TEST_P(AwrNightTest, DetailViewsAddUpToTheInstanceFigures) {
    // Children and parent of a latch share its gets, each rounded down.
    const auto latchGets = [&](const std::string& view) {
        return scalar(*admin, "SELECT SUM(gets) FROM " + view + " WHERE snap_id = 2 AND latch_name = 'cache buffers chains'").asInteger();
    };
    const std::int64_t total = latchGets("dba_hist_latch");
    EXPECT_GT(total, 0);
    // Each detail row is rounded down on its own, so the sum of children and parents may fall
    // short of dba_hist_latch. A tolerance of 17 gets allowed for that.
    EXPECT_NEAR(static_cast<double>(latchGets("dba_hist_latch_children") + latchGets("dba_hist_latch_parent")), static_cast<double>(total), 17);
    // The services divide the instance's DB time between them.
    const auto dbTime = [&](const std::string& view) {
        return scalar(*admin, "SELECT SUM(value) FROM " + view + " WHERE snap_id = 2 AND stat_name = 'DB time'").asInteger();
    };
    // Per-service DB time is split from the instance total, and the split may lose up to 3 to
    // rounding.
    EXPECT_NEAR(static_cast<double>(dbTime("dba_hist_service_stat")), static_cast<double>(dbTime("dba_hist_sys_time_model")), 3);
    // Every file and every sampled session's service has its name recorded.
    EXPECT_EQ(scalar(*admin, "SELECT COUNT(*) FROM dba_hist_tempstatxs t WHERE snap_id = 2 AND NOT EXISTS "
                             "(SELECT 1 FROM dba_hist_tempfile f WHERE f.file# = t.file#)").asInteger(), 0);
    // Checks that ASH rows exist first, so the NOT EXISTS check below cannot pass just because the
    // table is empty.
    EXPECT_GT(scalar(*admin, "SELECT COUNT(*) FROM dba_hist_active_sess_history").asInteger(), 0);
    EXPECT_EQ(scalar(*admin, "SELECT COUNT(*) FROM dba_hist_active_sess_history a WHERE NOT EXISTS "
                             "(SELECT 1 FROM dba_hist_service_name n WHERE n.service_name_hash = a.service_hash)").asInteger(), 0);
}

INSTANTIATE_TEST_SUITE_P(Releases, AwrNightTest, ::testing::Values("10.1.0.5.0", "10.2.0.4.0", "11.1.0.7.0"),
                         [](const auto& info) { return versionName(info.param); });

TEST_F(AwrTest, ResizeOperationsAreRecordedByTheSnapshotWhoseIntervalTheyEndIn) {
    open("11.1.0.7.0");
    restartInstanceAt(root, "AWR", parseDate("2026-05-04 00:00:00", "YYYY-MM-DD HH24:MI:SS", 0));
    admin = sys("AWR");
    // These give snapshots 1 to 4. The 01:00 resize falls between snapshots 1 and 2, and the 04:00
    // resize falls between snapshots 3 and 4.
    for (const char* at : {"2026-05-04-00:30:00", "2026-05-04-02:30:00", "2026-05-04-03:30:00", "2026-05-04-04:30:00"}) {
        setSysdate(*admin, at);
        run(*admin, "BEGIN dbms_workload_repository.create_snapshot; END;");
    }
    // The batch window takes a granule from the shared pool at 01:00 and gives it back at 04:00.
    std::vector<std::string> operations;
    for (const auto& row : rows(*admin, "SELECT snap_id || ':' || component || ':' || oper_type FROM dba_hist_memory_resize_ops "
                                        "ORDER BY snap_id, component"))
        operations.push_back(row.at(0).asText());
    // Each resize is recorded only by the snapshot that ends its interval. Snapshot 3, from 02:30
    // to 03:30, records none.
    EXPECT_EQ(operations, (std::vector<std::string>{"2:DEFAULT buffer cache:GROW", "2:shared pool:SHRINK",
                                                     "4:DEFAULT buffer cache:SHRINK", "4:shared pool:GROW"}));
    // At 03:30 the buffer cache still holds the granule it took, 16 × 1048576 bytes above its
    // minimum.
    EXPECT_EQ(scalar(*admin, "SELECT current_size - min_size FROM dba_hist_mem_dynamic_comp WHERE snap_id = 3 AND component = "
                             "'DEFAULT buffer cache'").asInteger(), 16 * 1048576);
}

TEST_F(WorkloadTest, StatspackTakesChildLatchesAtLevelTenOnly) {
    auto perfstat = statspackInstance("DB", "10.2.0.4.0");
    restartInstanceAt(root, "DB", parseDate("2026-05-04 00:00:00", "YYYY-MM-DD HH24:MI:SS", 0));
    auto admin = sys("DB");
    setSysdate(*admin, "2026-05-04-10:00:00");
    perfstat = connectWithWorkload(request("DB", "perfstat", "perfstat"));
    // Snapshot 1 is taken at level 7 and snapshot 2 at level 10. Child latches must appear only in
    // snapshot 2, while the misses summary is already filled at level 7.
    run(*perfstat, "BEGIN statspack.snap(i_snap_level => 7); statspack.snap(i_snap_level => 10); END;");
    EXPECT_EQ(scalar(*perfstat, "SELECT COUNT(*) FROM stats$latch_children WHERE snap_id = 1").asInteger(), 0);
    EXPECT_GT(scalar(*perfstat, "SELECT COUNT(*) FROM stats$latch_children WHERE snap_id = 2").asInteger(), 0);
    EXPECT_GT(scalar(*perfstat, "SELECT COUNT(*) FROM stats$latch_misses_summary WHERE snap_id = 1").asInteger(), 0);
}

TEST_F(AwrTest, NoAwrBeforeTheTenthRelease) {
    createInstance("OLD", "9.2.0.8.0", 5);
    auto old = sys("OLD");
    // A 9.2 instance does not have the package (code 4043), and installing AWR is refused with
    // 13516.
    EXPECT_EQ(oraCode([&] { old->describeProcedure("DBMS_WORKLOAD_REPOSITORY.CREATE_SNAPSHOT"); }), 4043);
    EXPECT_EQ(oraCode([&] { installAwr(*old); }), 13516);
}

}  // namespace
}  // namespace orx::engine::workload::testing
