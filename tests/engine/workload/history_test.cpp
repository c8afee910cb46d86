/*
 * Tests generated history on a 10.2 instance named HIST that holds both STATSPACK and AWR.
 * generate creates the instance, installs AWR, and has generateHistory take hourly snapshots for
 * the given number of days from historyStart(), with a restart half way. It returns how many
 * snapshots it took. TwoDaysOfHistory and HalfADayOfHistory run generate in SetUp, so every test
 * starts from a filled repository. The queries check counts, monotonic counters within each
 * startup, ratios, AWR delta totals, and the deletion of dependent rows.
 */
#include "workload_fixture.h"

#include "engine/values/oracle_date.h"
#include "engine/workload/history.h"
#include "engine/workload/repository_install.h"

namespace orx::engine::workload::testing {
namespace {

// The start is a fixed midnight, so the snapshot times are the same on every run.
double historyStart() { return parseDate("2026-03-02 00:00:00", "YYYY-MM-DD HH24:MI:SS", 0); }

// A 10.2 instance with STATSPACK and AWR and hourly history from historyStart(), restarted half way.
class HistoryTest : public WorkloadTest {
protected:
    void generate(double days) {
        perfstat = statspackInstance("HIST", "10.2.0.4.0", 777001);
        sysSession = sys("HIST");
        installAwr(*sysSession);
        HistoryOptions options;
        options.from = historyStart();
        options.to = options.from + days;
        options.restartInMiddle = true;
        // The snapshots are taken through a sys session of HIST, so both repositories fill from
        // one pass.
        snapshots = generateHistory(request("HIST", "sys", "sys"), options);
    }

    std::unique_ptr<Session> perfstat;
    std::unique_ptr<Session> sysSession;
    int snapshots = 0;
};

class TwoDaysOfHistory : public HistoryTest {
protected:
    void SetUp() override {
        HistoryTest::SetUp();
        generate(2);
    }
};

class HalfADayOfHistory : public HistoryTest {
protected:
    void SetUp() override {
        HistoryTest::SetUp();
        generate(0.5);
    }
};

TEST_F(TwoDaysOfHistory, EverySnapshotIsRecordedOnceInBothRepositories) {
    // Hourly snapshots over 48 hours, counting both ends, give 49.
    EXPECT_EQ(snapshots, 49);
    EXPECT_EQ(scalar(*perfstat, "SELECT COUNT(*) FROM stats$snapshot").asInteger(), 49);
    EXPECT_EQ(scalar(*sysSession, "SELECT COUNT(*) FROM dba_hist_snapshot").asInteger(), 49);
    // Each snapshot has a distinct hour, so no hour is missed or taken twice.
    EXPECT_EQ(scalar(*perfstat, "SELECT COUNT(DISTINCT TRUNC(snap_time, 'HH24')) FROM stats$snapshot").asInteger(), 49);
}

TEST_F(TwoDaysOfHistory, TheRestartStartsANewStartupWithCountersFromZero) {
    EXPECT_EQ(scalar(*perfstat, "SELECT COUNT(DISTINCT startup_time) FROM stats$snapshot").asInteger(), 2);
    EXPECT_EQ(scalar(*perfstat, "SELECT COUNT(*) FROM stats$database_instance").asInteger(), 2);
    EXPECT_EQ(scalar(*sysSession, "SELECT COUNT(*) FROM dba_hist_database_instance").asInteger(), 2);
    // The first snapshot after the restart counts less than the last one before it.
    const auto reads = rows(*perfstat,
                            "SELECT s.snap_id, t.value FROM stats$snapshot s, stats$sysstat t WHERE t.snap_id = s.snap_id "
                            "AND t.name = 'session logical reads' AND s.snap_id IN (24, 25) ORDER BY s.snap_id");
    ASSERT_EQ(reads.size(), 2u);
    // Snapshots 24 and 25 fall on either side of the restart. The counter starts again from zero,
    // so snapshot 25 shows less than snapshot 24.
    EXPECT_LT(reads[1][1].asInteger(), reads[0][1].asInteger());
}

TEST_F(TwoDaysOfHistory, CumulativeStatisticsNeverFallWithinAStartup) {
    const auto falls = scalar(*perfstat,
                              "SELECT COUNT(*) FROM stats$sysstat a, stats$sysstat b, stats$snapshot sa, stats$snapshot sb "
                              "WHERE b.snap_id = a.snap_id + 1 AND b.name = a.name AND sa.snap_id = a.snap_id AND sb.snap_id = b.snap_id "
                              "AND sa.startup_time = sb.startup_time AND b.value < a.value "
                              "AND a.name NOT IN ('logons current', 'opened cursors current', 'session pga memory')");
    EXPECT_EQ(falls.asInteger(), 0);
    const auto eventFalls = scalar(*perfstat,
                                   "SELECT COUNT(*) FROM stats$system_event a, stats$system_event b, stats$snapshot sa, stats$snapshot sb "
                                   "WHERE b.snap_id = a.snap_id + 1 AND b.event = a.event AND sa.snap_id = a.snap_id "
                                   "AND sb.snap_id = b.snap_id AND sa.startup_time = sb.startup_time "
                                   "AND (b.total_waits < a.total_waits OR b.time_waited_micro < a.time_waited_micro)");
    EXPECT_EQ(eventFalls.asInteger(), 0);
}

TEST_F(TwoDaysOfHistory, RatiosOfEveryIntervalStayInRange) {
    // This is the buffer hit ratio of each interval, 1 − Δphysical reads / (Δconsistent gets + Δdb
    // block gets). The deltas come from consecutive snapshots of one startup. NULLIF turns a zero
    // denominator into a NULL, which the loop below skips.
    const auto ratios = rows(*perfstat,
                             "SELECT 1 - (p.value - p0.value) / NULLIF((c.value - c0.value) + (d.value - d0.value), 0) "
                             "FROM stats$sysstat p, stats$sysstat p0, stats$sysstat c, stats$sysstat c0, stats$sysstat d, stats$sysstat d0, "
                             "stats$snapshot s, stats$snapshot s0 "
                             "WHERE s0.snap_id = s.snap_id - 1 AND s0.startup_time = s.startup_time "
                             "AND p.snap_id = s.snap_id AND p0.snap_id = s0.snap_id AND p.name = 'physical reads' AND p0.name = p.name "
                             "AND c.snap_id = s.snap_id AND c0.snap_id = s0.snap_id AND c.name = 'consistent gets' AND c0.name = c.name "
                             "AND d.snap_id = s.snap_id AND d0.snap_id = s0.snap_id AND d.name = 'db block gets' AND d0.name = d.name");
    // With 48 intervals, less the one across the restart, there are 47 rows, so more than 40 means
    // almost no interval is missing.
    ASSERT_GT(ratios.size(), 40u);
    for (const auto& row : ratios) {
        if (row[0].isNull()) continue;
        EXPECT_GE(row[0].asNumber(), 0.0);
        EXPECT_LE(row[0].asNumber(), 1.0);
    }
}

TEST_F(TwoDaysOfHistory, AwrDeltasAddUpToTheTotalsOfAStartup) {
    // For each statement, plan and startup, the deltas must sum to the highest running total. A
    // gap or a double count would make these differ.
    const auto mismatches = scalar(*sysSession,
                                   "SELECT COUNT(*) FROM (SELECT q.sql_id, q.plan_hash_value, s.startup_time, SUM(q.executions_delta) d, "
                                   "MAX(q.executions_total) t FROM dba_hist_sqlstat q, dba_hist_snapshot s WHERE s.snap_id = q.snap_id "
                                   "GROUP BY q.sql_id, q.plan_hash_value, s.startup_time) WHERE d <> t");
    EXPECT_EQ(mismatches.asInteger(), 0);
    EXPECT_EQ(scalar(*sysSession, "SELECT COUNT(*) FROM dba_hist_sqlstat WHERE buffer_gets_delta < 0 OR executions_delta < 0").asInteger(), 0);
    EXPECT_GT(scalar(*sysSession, "SELECT COUNT(*) FROM dba_hist_sqltext").asInteger(), 5);
    EXPECT_GT(scalar(*sysSession, "SELECT COUNT(*) FROM dba_hist_active_sess_history").asInteger(), 0);
}

TEST_F(TwoDaysOfHistory, LevelSevenFillsSqlSegmentFileAndUndoTables) {
    EXPECT_GT(scalar(*perfstat, "SELECT COUNT(*) FROM stats$sql_summary").asInteger(), 0);
    EXPECT_GT(scalar(*perfstat, "SELECT COUNT(*) FROM stats$sqltext").asInteger(), 0);
    EXPECT_GT(scalar(*perfstat, "SELECT COUNT(*) FROM stats$seg_stat").asInteger(), 0);
    EXPECT_GT(scalar(*perfstat, "SELECT COUNT(*) FROM stats$undostat").asInteger(), 0);
    EXPECT_GT(scalar(*perfstat, "SELECT COUNT(*) FROM stats$filestatxs WHERE phyrds > 0").asInteger(), 0);
}

TEST_F(HalfADayOfHistory, DeletingSnapshotsTakesTheirDependentRows) {
    // Deleting the parent rows must also remove the detail rows of snapshots 3 to 5. Snapshot 6
    // shows that rows outside the range stay.
    run(*perfstat, "DELETE FROM stats$snapshot WHERE snap_id BETWEEN 3 AND 5");
    for (const char* table : {"stats$sysstat", "stats$system_event", "stats$latch", "stats$sql_summary", "stats$seg_stat"})
        EXPECT_EQ(scalar(*perfstat, std::string("SELECT COUNT(*) FROM ") + table + " WHERE snap_id BETWEEN 3 AND 5").asInteger(), 0) << table;
    EXPECT_GT(scalar(*perfstat, "SELECT COUNT(*) FROM stats$sysstat WHERE snap_id = 6").asInteger(), 0);
}

TEST_F(HalfADayOfHistory, DropSnapshotRangeRemovesEveryAwrRowOfTheRange) {
    run(*sysSession, "BEGIN dbms_workload_repository.drop_snapshot_range(10, 12); END;");
    for (const char* view : {"dba_hist_snapshot", "dba_hist_sysstat", "dba_hist_sqlstat", "dba_hist_seg_stat", "dba_hist_system_event"})
        EXPECT_EQ(scalar(*sysSession, std::string("SELECT COUNT(*) FROM ") + view + " WHERE snap_id BETWEEN 10 AND 12").asInteger(), 0) << view;
    // Half a day yields 13 snapshots. Dropping 10 to 12 leaves 10.
    EXPECT_EQ(scalar(*sysSession, "SELECT COUNT(*) FROM dba_hist_snapshot").asInteger(), 10);
}

}  // namespace
}  // namespace orx::engine::workload::testing
