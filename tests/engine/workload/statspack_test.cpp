#include "workload_fixture.h"

namespace orx::engine::workload::testing {
namespace {

struct ReleaseCase {
    std::string version;
    std::int64_t tables;
    std::size_t statChangesParameters;
};

class StatspackReleaseTest : public WorkloadTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(StatspackReleaseTest, SchemaHasTheReleaseTablesAndStatChangesSignature) {
    auto perfstat = statspackInstance("DB", GetParam().version);
    EXPECT_EQ(scalar(*perfstat, "SELECT COUNT(*) FROM user_tables WHERE table_name LIKE 'STATS$%'").asInteger(), GetParam().tables);
    EXPECT_EQ(perfstat->describeProcedure("STATSPACK.STAT_CHANGES").size(), GetParam().statChangesParameters);
}

TEST_P(StatspackReleaseTest, SnapRecordsStatisticsOfTheInstance) {
    auto perfstat = statspackInstance("DB", GetParam().version);
    run(*perfstat, "BEGIN statspack.snap; END;");
    EXPECT_EQ(scalar(*perfstat, "SELECT COUNT(*) FROM stats$snapshot").asInteger(), 1);
    EXPECT_GT(scalar(*perfstat, "SELECT COUNT(*) FROM stats$sysstat").asInteger(), 50);
    EXPECT_GT(scalar(*perfstat, "SELECT COUNT(*) FROM stats$system_event").asInteger(), 5);
    EXPECT_EQ(scalar(*perfstat, "SELECT COUNT(*) FROM stats$database_instance").asInteger(), 1);
}

INSTANTIATE_TEST_SUITE_P(Releases, StatspackReleaseTest,
                         ::testing::Values(ReleaseCase{"8.1.7.4.0", 28, 41}, ReleaseCase{"9.0.1.4.0", 36, 101},
                                           ReleaseCase{"9.2.0.8.0", 36, 86}, ReleaseCase{"10.1.0.5.0", 60, 79},
                                           ReleaseCase{"10.2.0.4.0", 67, 111}, ReleaseCase{"11.1.0.7.0", 72, 113}));

}  // namespace
}  // namespace orx::engine::workload::testing
namespace orx::engine::workload::testing {
TEST_F(WorkloadTest, DebugTableFill) {
    auto perfstat = statspackInstance("DB", "10.2.0.4.0");
    run(*perfstat, "BEGIN statspack.snap(i_snap_level => 7); END;");
    for (const auto& row : rows(*perfstat, "SELECT table_name FROM user_tables ORDER BY 1")) {
        const std::string t = row[0].asText();
        std::cout << t << " " << scalar(*perfstat, "SELECT COUNT(*) FROM " + t).asText() << "\n";
    }
}
}
