/*
 * Tests that buildDemoDatabases creates every demo database with its release's server version,
 * STATSPACK history of 25 snapshots across two startups, and AWR tables only where hasAwr holds
 * for the release. It must leave an unrelated instance alone. It must also replace the demo
 * databases on a second build rather than add to them.
 */
#include "workload_fixture.h"

#include "engine/workload/demo_databases.h"
#include "engine/workload/release.h"

namespace orx::engine::workload::testing {
namespace {

TEST_F(WorkloadTest, DemoDatabasesHoldTheirReleasesHistoryAndLeaveOthersAlone) {
    createInstance("MINE", "10.2.0.4.0", 1);
    buildDemoDatabases(root, 1);
    EXPECT_TRUE(InstanceStore(root).exists("MINE"));
    for (const DemoDatabase& demo : demoDatabases()) {
        SCOPED_TRACE(demo.name);
        auto perfstat = Session::connect(request(demo.name, "perfstat", "perfstat"));
        EXPECT_EQ(perfstat->serverVersion(), demo.version);
        EXPECT_EQ(scalar(*perfstat, "SELECT COUNT(*) FROM stats$snapshot").asInteger(), 25);
        EXPECT_EQ(scalar(*perfstat, "SELECT COUNT(DISTINCT startup_time) FROM stats$snapshot").asInteger(), 2);
        const Release release = *releaseOf(demo.version);
        // Version 8.1.7 snaps at level 5 at most and 9.0.1 at level 6. Every later release reaches
        // level 7.
        const int level = release == Release::R817 ? 5 : release == Release::R901 ? 6 : 7;
        EXPECT_EQ(scalar(*perfstat, "SELECT MAX(snap_level) FROM stats$snapshot").asInteger(), level);
        EXPECT_EQ(scalar(*perfstat, "SELECT COUNT(*) FROM session_privs WHERE privilege = 'CREATE ANY DIRECTORY'").asInteger(), 1);
        auto admin = Session::connect(request(demo.name, "sys", "sys"));
        const bool awr = hasAwr(release);
        EXPECT_EQ(scalar(*admin, "SELECT COUNT(*) FROM dba_tables WHERE table_name = 'WRM$_SNAPSHOT'").asInteger(), awr ? 1 : 0);
    }
    // Building again replaces the databases instead of adding to them.
    buildDemoDatabases(root, 1);
    auto perfstat = Session::connect(request("DB102", "perfstat", "perfstat"));
    // After a rebuild the count is still 25, not 50.
    EXPECT_EQ(scalar(*perfstat, "SELECT COUNT(*) FROM stats$snapshot").asInteger(), 25);
}

}  // namespace
}  // namespace orx::engine::workload::testing
