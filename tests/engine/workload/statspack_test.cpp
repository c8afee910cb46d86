/*
 * Checks the STATSPACK install that statspackInstance builds for each release. The tests cover the
 * number of STATS$ tables, the argument counts of STAT_CHANGES and MODIFY_STATSPACK_PARAMETER, and
 * that snap records instance statistics. They also show that the snap function returns the new
 * snapshot id, that stored parameters feed later snapshots, and that purge exists only in the 11.1
 * install, where it removes a range of snapshots.
 */
#include "workload_fixture.h"

#include <algorithm>

namespace orx::engine::workload::testing {
namespace {

// One release's expected count of STATS$ user tables and STAT_CHANGES argument count.
struct ReleaseCase {
    std::string version;
    std::int64_t tables;
    std::size_t statChangesParameters;
};

class StatspackReleaseTest : public WorkloadTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(StatspackReleaseTest, SchemaHasTheReleaseTablesAndStatChangesSignature) {
    auto perfstat = statspackInstance("DB", GetParam().version);
    // In LIKE, $ is a literal character, so the pattern counts every table whose name begins with
    // STATS$.
    EXPECT_EQ(scalar(*perfstat, "SELECT COUNT(*) FROM user_tables WHERE table_name LIKE 'STATS$%'").asInteger(), GetParam().tables);
    // describeProcedure yields one entry per argument, so its size is the argument count.
    EXPECT_EQ(perfstat->describeProcedure("STATSPACK.STAT_CHANGES").size(), GetParam().statChangesParameters);
}

TEST_P(StatspackReleaseTest, SnapRecordsStatisticsOfTheInstance) {
    auto perfstat = statspackInstance("DB", GetParam().version);
    // The afternoon after the start: at night the quiet workload waits on too few events to count.
    auto admin = sys("DB");
    // TRUNC drops the time of day, then 1 + 14/24 adds a day and 14 hours. A startup at 09:30
    // therefore gives 14:00:00 on the next day.
    setSysdate(*admin, scalar(*admin, "SELECT TO_CHAR(TRUNC(startup_time) + 1 + 14 / 24, 'YYYY-MM-DD-HH24:MI:SS') "
                                      "FROM v$instance").asText());
    // On a fresh install this first snap is the only snapshot, which is why the count is exactly
    // 1.
    run(*perfstat, "BEGIN statspack.snap; END;");
    EXPECT_EQ(scalar(*perfstat, "SELECT COUNT(*) FROM stats$snapshot").asInteger(), 1);
    EXPECT_GT(scalar(*perfstat, "SELECT COUNT(*) FROM stats$sysstat").asInteger(), 50);
    EXPECT_GT(scalar(*perfstat, "SELECT COUNT(*) FROM stats$system_event").asInteger(), 5);
    EXPECT_EQ(scalar(*perfstat, "SELECT COUNT(*) FROM stats$database_instance").asInteger(), 1);
}

// versionName turns each release string into the instance's name suffix.
INSTANTIATE_TEST_SUITE_P(Releases, StatspackReleaseTest,
                         ::testing::Values(ReleaseCase{"8.1.7.4.0", 28, 41}, ReleaseCase{"9.0.1.4.0", 36, 101},
                                           ReleaseCase{"9.2.0.8.0", 41, 86}, ReleaseCase{"10.1.0.5.0", 60, 79},
                                           ReleaseCase{"10.2.0.4.0", 68, 111}, ReleaseCase{"11.1.0.7.0", 73, 113}),
                         [](const auto& info) { return versionName(info.param.version); });

}  // namespace
}  // namespace orx::engine::workload::testing

namespace orx::engine::workload::testing {
namespace {

TEST_F(WorkloadTest, SnapFunctionReturnsTheNewSnapshotId) {
    auto perfstat = statspackInstance("DB", "9.2.0.8.0");
    // The procedure call takes snapshot 1, so the function call that follows must return 2.
    run(*perfstat, "BEGIN statspack.snap; END;");
    auto block = perfstat->prepare("BEGIN :id := statspack.snap(i_snap_level => 0, i_ucomment => 'manual'); END;");
    // ID is bound as an output Number with an empty value and read back after execute.
    block->setBind("ID", Value(), ValueType::Number, BindDirection::Out);
    block->execute();
    EXPECT_EQ(block->bindValue("ID").asInteger(), 2);
    // Concatenating snap_level and ucomment checks both columns at once, for example "0:manual".
    EXPECT_EQ(scalar(*perfstat, "SELECT snap_level || ':' || ucomment FROM stats$snapshot WHERE snap_id = 2").asText(), "0:manual");
    // Level 0 takes no SQL; the stored default level stays 5.
    EXPECT_EQ(scalar(*perfstat, "SELECT COUNT(*) FROM stats$sql_summary WHERE snap_id = 2").asInteger(), 0);
    EXPECT_EQ(scalar(*perfstat, "SELECT snap_level FROM stats$statspack_parameter").asInteger(), 5);
}

TEST_F(WorkloadTest, ModifiedParametersAreStoredAndUsedByLaterSnapshots) {
    auto perfstat = statspackInstance("DB", "10.2.0.4.0");
    // The stored parameter row is a single row, which is why scalar can read it back as
    // "7/500/tuned".
    run(*perfstat, "BEGIN statspack.modify_statspack_parameter(i_snap_level => 7, i_buffer_gets_th => 500, i_ucomment => 'tuned'); END;");
    EXPECT_EQ(scalar(*perfstat, "SELECT snap_level || '/' || buffer_gets_th || '/' || ucomment FROM stats$statspack_parameter").asText(),
              "7/500/tuned");
    run(*perfstat, "BEGIN statspack.snap; END;");
    // The snapshot copies the stored level and threshold, since this snap call passes neither.
    EXPECT_EQ(scalar(*perfstat, "SELECT snap_level || '/' || buffer_gets_th FROM stats$snapshot").asText(), "7/500");
    // snap with i_modify_parameter stores what it was given.
    run(*perfstat, "BEGIN statspack.snap(i_snap_level => 6, i_modify_parameter => 'TRUE'); END;");
    // The stored level changes from 7 to 6.
    EXPECT_EQ(scalar(*perfstat, "SELECT snap_level FROM stats$statspack_parameter").asInteger(), 6);
}

// Argument names that one release's MODIFY_STATSPACK_PARAMETER must and must not have.
struct ParameterCase {
    std::string version;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

class ModifyParameterSignatureTest : public WorkloadTest, public ::testing::WithParamInterface<ParameterCase> {};

TEST_P(ModifyParameterSignatureTest, ListsTheReleaseParameters) {
    auto perfstat = statspackInstance("DB", GetParam().version);
    std::vector<std::string> names;
    for (const auto& p : perfstat->describeProcedure("STATSPACK.MODIFY_STATSPACK_PARAMETER")) names.push_back(p.name);
    for (const auto& name : GetParam().present) EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    for (const auto& name : GetParam().absent) EXPECT_EQ(std::find(names.begin(), names.end(), name), names.end()) << name;
    // Every parameter but the key has a column of the same name in the parameter table.
    const auto columns = rows(*perfstat, "SELECT column_name FROM user_tab_columns WHERE table_name = 'STATS$STATSPACK_PARAMETER'");
    for (const auto& name : names) {
        // The argument name must equal "I_" plus a column name. For example, column SNAP_LEVEL
        // matches I_SNAP_LEVEL, and an argument with no such column fails with its name printed.
        const bool found = std::any_of(columns.begin(), columns.end(), [&](const auto& c) { return "I_" + c[0].asText() == name; });
        EXPECT_TRUE(found) << name;
    }
}

// Each case lists arguments that are new in that release and ones that appear only later. For
// example, 8.1.7.4.0 lacks I_SHARABLE_MEM_TH, which 9.0.1.4.0 has.
INSTANTIATE_TEST_SUITE_P(
    Releases, ModifyParameterSignatureTest,
    ::testing::Values(ParameterCase{"8.1.7.4.0", {"I_DBID", "I_SNAP_LEVEL", "I_BUFFER_GETS_TH"}, {"I_SHARABLE_MEM_TH", "I_SEG_PHY_READS_TH"}},
                      ParameterCase{"9.0.1.4.0", {"I_SHARABLE_MEM_TH", "I_VERSION_COUNT_TH"}, {"I_SEG_PHY_READS_TH"}},
                      ParameterCase{"9.2.0.8.0", {"I_SEG_PHY_READS_TH", "I_SEG_CU_BKS_SD_TH"}, {"I_OLD_SQL_CAPTURE_MTH"}},
                      ParameterCase{"10.2.0.4.0", {"I_OLD_SQL_CAPTURE_MTH", "I_SEG_ITL_WAITS_TH"}, {}}),
    [](const auto& info) { return versionName(info.param.version); });

TEST_F(WorkloadTest, PurgeOfEleventhReleaseRemovesTheRangeAndOrphans) {
    auto perfstat = statspackInstance("DB", "11.1.0.7.0");
    // Four snaps on a fresh install take ids 1 to 4.
    for (int i = 0; i < 4; ++i) run(*perfstat, "BEGIN statspack.snap(i_snap_level => 7); END;");
    auto purge = perfstat->prepare("BEGIN statspack.purge(:st, :fin, true, true, :dbid, :inst_num); END;");
    purge->setBind("ST", Value::integer(2));
    purge->setBind("FIN", Value::integer(3));
    purge->setBind("DBID", Value::integer(4242));
    purge->setBind("INST_NUM", Value::integer(1));
    // Purging the range 2 to 3 leaves snapshots 1 and 4, which is why two remain and id 4 still
    // has sysstat rows.
    purge->execute();
    EXPECT_EQ(scalar(*perfstat, "SELECT COUNT(*) FROM stats$snapshot").asInteger(), 2);
    EXPECT_EQ(scalar(*perfstat, "SELECT COUNT(*) FROM stats$sysstat WHERE snap_id IN (2, 3)").asInteger(), 0);
    EXPECT_GT(scalar(*perfstat, "SELECT COUNT(*) FROM stats$sysstat WHERE snap_id = 4").asInteger(), 0);
}

TEST_F(WorkloadTest, PurgeIsNoPartOfOlderReleases) {
    auto perfstat = statspackInstance("DB", "10.2.0.4.0");
    // Describing a procedure the 10.2 install lacks raises 4043.
    EXPECT_EQ(oraCode([&] { perfstat->describeProcedure("STATSPACK.PURGE"); }), 4043);
}

}  // namespace
}  // namespace orx::engine::workload::testing
