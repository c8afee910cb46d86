/*
 * Checks that probeStatspackVersion returns the release key of the installed STATSPACK package for
 * six server releases, and the server's own key when no STATSPACK schema exists. Each
 * parameterized case creates an instance of one release in a temporary directory, installs
 * STATSPACK into the perfstat schema as sys, and then opens a perfstat session both to count the
 * parameters of STATSPACK.STAT_CHANGES and to run the probe.
 */
#include "transfer/statspack_version_probe.h"

#include "../support/workload_instance.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace orx::transfer {
namespace {

// One release under test; 10.1 accepts either of two parameter counts, while every other release
// accepts exactly one.
struct ReleaseCase {
    // Server version the instance is created with, such as "10.2.0.4.0".
    const char* version;
    // Expected probe result, always the first five characters of the version, so "10.2.0.4.0"
    // gives "10.2." with its trailing dot.
    const char* key;
    std::set<std::size_t> parameterCounts;  // of STATSPACK.STAT_CHANGES that give the key
};

class StatspackVersionProbeTest : public ::testing::TestWithParam<ReleaseCase> {};

// The key must come from the procedure itself: the server's version would give the same text, so
// the parameter count is checked on its own as well.
TEST_P(StatspackVersionProbeTest, KeyOfEachReleaseComesFromStatChanges) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    engine::InstanceOptions options;
    options.sysPassword = "sys";
    options.version = GetParam().version;
    engine::InstanceStore(root).create("SP", options);
    engine::ConnectRequest sys;
    sys.root = root;
    sys.connectId = "SP";
    sys.user = "sys";
    sys.password = "sys";
    sys.mode = engine::SessionMode::SysDba;
    // STATSPACK goes in as sys because installing it needs SysDba, and the test then reads it back
    // as its owner perfstat.
    engine::workload::installStatspack(sys, "perfstat");

    const auto session = testing::openSession(root, QStringLiteral("perfstat/perfstat@SP"));
    const std::size_t count = session->describeProcedure(QStringLiteral("STATSPACK.STAT_CHANGES"), 1).size();
    EXPECT_TRUE(GetParam().parameterCounts.contains(count)) << "STAT_CHANGES has " << count << " parameters";
    EXPECT_EQ(probeStatspackVersion(*session).toStdString(), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Releases, StatspackVersionProbeTest,
                         ::testing::Values(ReleaseCase{"8.1.7.4.0", "8.1.7", {41}}, ReleaseCase{"9.0.1.4.0", "9.0.1", {101}},
                                           ReleaseCase{"9.2.0.8.0", "9.2.0", {86}},
                                           ReleaseCase{"10.1.0.5.0", "10.1.", {79, 96}},
                                           ReleaseCase{"10.2.0.4.0", "10.2.", {111}},
                                           ReleaseCase{"11.1.0.7.0", "11.1.", {113}}),
                         [](const auto& info) {
                             // Builds the test name from the version, so "9.2.0.8.0" becomes
                             // "R9_2_0_8_0", because dots are not allowed in gtest parameter
                             // names.
                             std::string name = info.param.version;
                             std::ranges::replace(name, '.', '_');
                             return "R" + name;
                         });

// No STATSPACK is installed on this 9.2.0.8.0 instance, so the expected "9.2.0" can only come from
// the server's version.
TEST(StatspackVersionProbe, WithoutStatspackTheServersVersionDecides) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    engine::InstanceOptions options;
    options.sysPassword = "sys";
    options.version = "9.2.0.8.0";
    engine::InstanceStore(root).create("BARE", options);
    const auto session = testing::openSession(root, QStringLiteral("sys/sys@BARE"));
    EXPECT_EQ(probeStatspackVersion(*session), QStringLiteral("9.2.0"));
}

}  // namespace
}  // namespace orx::transfer
