#include "workload_fixture.h"

#include "engine/workload/repository_install.h"

namespace orx::engine::workload::testing {
namespace {

class AwrTest : public WorkloadTest {
protected:
    void open(const std::string& version) {
        createInstance("AWR", version, 99001);
        admin = sys("AWR");
        installAwr(*admin);
    }
    std::unique_ptr<Session> admin;
};

TEST_F(AwrTest, CreateSnapshotFunctionAndProcedureNumberSnapshotsInOrder) {
    open("10.2.0.4.0");
    run(*admin, "BEGIN dbms_workload_repository.create_snapshot; END;");
    auto block = admin->prepare("BEGIN :id := dbms_workload_repository.create_snapshot('ALL'); END;");
    block->setBind("ID", Value(), ValueType::Number, BindDirection::Out);
    block->execute();
    EXPECT_EQ(block->bindValue("ID").asInteger(), 2);
    EXPECT_EQ(scalar(*admin, "SELECT COUNT(*) FROM dba_hist_snapshot WHERE snap_flag = 1").asInteger(), 2);
    EXPECT_GT(scalar(*admin, "SELECT COUNT(*) FROM dba_hist_parameter WHERE snap_id = 2").asInteger(), 0);
    EXPECT_EQ(scalar(*admin, "SELECT COUNT(*) FROM dba_hist_parameter WHERE snap_id = 1").asInteger(), 0);
    EXPECT_EQ(scalar(*admin, "SELECT most_recent_snap_id FROM sys.wrm$_wr_control").asInteger(), 2);
}

struct SettingsCase {
    std::string version;
    int overloads;
    std::size_t parameters;
};

class AwrSettingsTest : public AwrTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(AwrSettingsTest, ModifySnapshotSettingsHasTheReleaseOverloadsAndStoresSeconds) {
    open(GetParam().version);
    for (int overload = 1; overload <= GetParam().overloads; ++overload)
        EXPECT_EQ(admin->describeProcedure("DBMS_WORKLOAD_REPOSITORY.MODIFY_SNAPSHOT_SETTINGS", overload).size(), GetParam().parameters);
    EXPECT_EQ(oraCode([&] { admin->describeProcedure("DBMS_WORKLOAD_REPOSITORY.MODIFY_SNAPSHOT_SETTINGS", GetParam().overloads + 1); }),
              4043);
    run(*admin, "BEGIN dbms_workload_repository.modify_snapshot_settings(retention => 14400, interval => 30); END;");
    EXPECT_EQ(scalar(*admin, "SELECT retention_num || '/' || snapint_num FROM sys.wrm$_wr_control").asText(), "864000/1800");
    EXPECT_EQ(scalar(*admin, "SELECT snap_interval FROM dba_hist_wr_control").asText(), "+00000 00:30:00.0");
}

INSTANTIATE_TEST_SUITE_P(Releases, AwrSettingsTest,
                         ::testing::Values(SettingsCase{"10.1.0.5.0", 1, 3}, SettingsCase{"10.2.0.4.0", 2, 4},
                                           SettingsCase{"11.1.0.7.0", 2, 4}),
                         [](const auto& info) { return versionName(info.param.version); });

TEST_F(AwrTest, NoAwrBeforeTheTenthRelease) {
    createInstance("OLD", "9.2.0.8.0", 5);
    auto old = sys("OLD");
    EXPECT_EQ(oraCode([&] { old->describeProcedure("DBMS_WORKLOAD_REPOSITORY.CREATE_SNAPSHOT"); }), 4043);
    EXPECT_EQ(oraCode([&] { installAwr(*old); }), 13516);
}

}  // namespace
}  // namespace orx::engine::workload::testing
