#include "workload_fixture.h"

#include "engine/workload/repository_install.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace orx::engine::workload::testing {
namespace {

using namespace std::chrono_literals;

// A 10.2 instance with STATSPACK and AWR, and a session of its own holding the write lock: an
// uncommitted change, as the viewer's or another worker's session may have at any moment.
class WriteLockTest : public WorkloadTest {
protected:
    void SetUp() override {
        WorkloadTest::SetUp();
        statspackInstance("LOCKED", "10.2.0.4.0");
        auto admin = sys("LOCKED");
        installAwr(*admin);
        run(*admin, "CREATE USER holder IDENTIFIED BY holder");
        run(*admin, "GRANT CONNECT, RESOURCE TO holder");
        holder = connectWithWorkload(request("LOCKED", "holder", "holder"));
        run(*holder, "CREATE TABLE held (n NUMBER)");
        run(*holder, "INSERT INTO held VALUES (1)");
    }

    std::unique_ptr<Session> sysWaitingAtMost(std::chrono::milliseconds timeout) {
        ConnectRequest r = request("LOCKED", "sys", "sys");
        r.busyTimeout = timeout;
        return connectWithWorkload(r);
    }

    std::unique_ptr<Session> holder;
};

struct SnapshotCall {
    std::string name;
    std::string block;
    std::string countQuery;
};

void PrintTo(const SnapshotCall& call, std::ostream* out) { *out << call.name; }

class SnapshotUnderLockTest : public WriteLockTest, public ::testing::WithParamInterface<SnapshotCall> {};

// Two sessions snapshot while a third holds the lock: both wait for it rather than fail, each gets a
// snapshot of its own (the next id is read under the lock), and each commits its snapshot by
// itself, leaving the lock free for the next writer.
TEST_P(SnapshotUnderLockTest, WaitsForTheHolderNumbersApartAndCommitsItself) {
    std::vector<std::unique_ptr<Session>> snappers;
    for (int i = 0; i < 2; ++i) snappers.push_back(connectWithWorkload(request("LOCKED", "sys", "sys")));
    std::vector<std::string> errors(snappers.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < snappers.size(); ++i)
        threads.emplace_back([&, i] {
            try {
                run(*snappers[i], GetParam().block);
            } catch (const std::exception& e) {
                errors[i] = e.what();
            }
        });
    std::this_thread::sleep_for(300ms);
    holder->commit();
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(errors, std::vector<std::string>(snappers.size()));

    auto other = sysWaitingAtMost(100ms);
    EXPECT_EQ(scalar(*other, GetParam().countQuery).asInteger(), 2);
    EXPECT_NO_THROW(run(*other, "INSERT INTO holder.held VALUES (2)")) << "a snapshot left its transaction open";
}

INSTANTIATE_TEST_SUITE_P(
    Calls, SnapshotUnderLockTest,
    ::testing::Values(SnapshotCall{"Statspack", "BEGIN statspack.snap; END;", "SELECT COUNT(DISTINCT snap_id) FROM perfstat.stats$snapshot"},
                      SnapshotCall{"Awr", "BEGIN dbms_workload_repository.create_snapshot; END;",
                                   "SELECT COUNT(DISTINCT snap_id) FROM sys.wrm$_snapshot"}),
    [](const auto& info) { return info.param.name; });

// A lock that is not released in time is still Oracle's "resource busy", and the failed snapshot
// leaves nothing behind: once the lock is free the same session snapshots as usual.
TEST_F(WriteLockTest, LockHeldPastTheTimeoutIsResourceBusyAndLeavesNothingHalfDone) {
    auto impatient = sysWaitingAtMost(200ms);
    EXPECT_EQ(oraCode([&] { run(*impatient, "BEGIN statspack.snap; END;"); }), 54);
    holder->commit();
    EXPECT_EQ(scalar(*impatient, "SELECT COUNT(*) FROM perfstat.stats$snapshot").asInteger(), 0);
    run(*impatient, "BEGIN statspack.snap; END;");
    EXPECT_EQ(scalar(*sys("LOCKED"), "SELECT COUNT(*) FROM perfstat.stats$snapshot").asInteger(), 1);
}

// Sessions live on several threads: the SQLite library must be built to allow that.
TEST(SqliteLibrary, IsBuiltForUseFromSeveralThreads) { EXPECT_NE(sqlite3_threadsafe(), 0); }

}  // namespace
}  // namespace orx::engine::workload::testing
