#include "workload_fixture.h"

#include "engine/workload/demo_databases.h"
#include "engine/workload/release.h"
#include "engine/workload/repository_install.h"

#include <array>
#include <atomic>
#include <exception>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace orx::engine::workload::testing {
namespace {

using namespace std::chrono_literals;

// Errors seen by any thread, for the test to show all of them.
class ErrorLog {
public:
    void add(const std::string& who, const std::string& what) {
        const std::lock_guard lock(mutex_);
        errors_.push_back(who + ": " + what);
    }
    std::string text() const {
        const std::lock_guard lock(mutex_);
        std::string all;
        for (const std::string& error : errors_) all += error + "\n";
        return all;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> errors_;
};

// Runs `body` until the deadline on its own thread; an error ends the loop and is logged.
std::thread loopUntil(std::chrono::steady_clock::time_point deadline, const std::string& who, ErrorLog& errors,
                      std::function<void()> body) {
    return std::thread([deadline, who, &errors, body = std::move(body)] {
        try {
            while (std::chrono::steady_clock::now() < deadline) body();
        } catch (const std::exception& e) {
            errors.add(who, e.what());
        }
    });
}

// The orxdb program run on a script, its standard input, as a separate process.
class OrxdbProcess {
public:
    OrxdbProcess(const std::filesystem::path& folder, const std::string& name, const std::vector<std::string>& arguments,
                 const std::string& script)
        : output_(folder / (name + ".out")) {
        const auto input = folder / (name + ".sql");
        std::ofstream(input) << script;
        std::vector<std::string> words = {ORXDB_PROGRAM};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        spawned_ = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
    }

    // The exit status, or -1 when the program did not start or end normally.
    int wait() {
        int status = 0;
        if (!spawned_ || waitpid(pid_, &status, 0) != pid_ || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    std::string output() const {
        std::ostringstream text;
        text << std::ifstream(output_).rdbuf();
        return text.str();
    }

private:
    std::filesystem::path output_;
    pid_t pid_ = 0;
    bool spawned_ = false;
};

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

std::int64_t count(Session& session, const std::string& query) { return scalar(session, query).asInteger(); }

// One instance of each release, as the demo databases are, with STATSPACK and, from 10g, AWR.
class ConcurrentSessionsTest : public WorkloadTest {
protected:
    // The databases are made at the same time, each on a thread of its own: quicker, and the first
    // sessions on several threads at once.
    void SetUp() override {
        WorkloadTest::SetUp();
        std::vector<std::exception_ptr> failures(demoDatabases().size());
        std::vector<std::thread> builders;
        for (std::size_t i = 0; i < demoDatabases().size(); ++i)
            builders.emplace_back([this, i, &failures] {
                const DemoDatabase& demo = demoDatabases()[i];
                try {
                    statspackInstance(demo.name, demo.version, demo.dbid);
                    if (hasAwr(*releaseOf(demo.version))) installAwr(*sys(demo.name));
                } catch (...) {
                    failures[i] = std::current_exception();
                }
            });
        for (std::thread& builder : builders) builder.join();
        for (const std::exception_ptr& failure : failures)
            if (failure) std::rethrow_exception(failure);
    }

    ConnectRequest sysdba(const std::string& name) const { return request(name, "sys", "sys"); }
};

// The background service's shape: a worker thread per database with its own session taking
// snapshots and reading them back, two threads writing history rows through one repository session
// under a lock, and two orxdb processes taking snapshots of the database the repository lives in.
// Every writer has to wait for the others' snapshots instead of failing, and every row has to land.
TEST_F(ConcurrentSessionsTest, WorkersRepositoryAndOrxdbSnapshotsAllLandWithoutBusyErrors) {
    const std::string shared = "DB102";
    {
        auto sys = connectWithWorkload(sysdba(shared));
        run(*sys, "CREATE USER orx IDENTIFIED BY orx");
        run(*sys, "GRANT CONNECT, RESOURCE TO orx");
    }
    auto repository = connectWithWorkload(request(shared, "orx", "orx"));
    run(*repository, "CREATE TABLE orx_history (writer NUMBER, seq NUMBER, stored DATE, PRIMARY KEY (writer, seq))");

    constexpr int childSnapshots = 4;
    const std::vector<std::string> root = {"--root", this->root.string()};
    auto orxdb = [&](const std::string& name, const std::string& logon, const std::string& call) {
        std::vector<std::string> arguments = {"sql"};
        arguments.insert(arguments.end(), root.begin(), root.end());
        arguments.push_back(logon);
        return std::make_unique<OrxdbProcess>(this->root, name, arguments, repeated("exec " + call + "\ncommit;\n", childSnapshots));
    };

    ErrorLog errors;
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    std::vector<std::thread> threads;
    std::map<std::string, std::pair<std::atomic<int>, std::atomic<int>>> snapshots;  // statspack, AWR
    for (const DemoDatabase& demo : demoDatabases()) snapshots[demo.name];
    for (const DemoDatabase& demo : demoDatabases()) {
        auto session = std::shared_ptr<Session>(connectWithWorkload(sysdba(demo.name)));
        const bool awr = hasAwr(*releaseOf(demo.version));
        auto& taken = snapshots.at(demo.name);
        threads.push_back(loopUntil(deadline, demo.name, errors, [session, awr, &taken] {
            run(*session, "BEGIN statspack.snap; END;");
            session->commit();
            ++taken.first;
            if (awr) {
                run(*session, "BEGIN dbms_workload_repository.create_snapshot; END;");
                session->commit();
                ++taken.second;
            }
            count(*session, "SELECT COUNT(*) FROM perfstat.stats$sysstat s, perfstat.stats$snapshot n WHERE s.snap_id = n.snap_id");
        }));
    }
    std::mutex repositoryLock;
    std::array<int, 2> stored = {0, 0};
    for (int writer = 0; writer < 2; ++writer)
        threads.push_back(loopUntil(deadline, "repository writer " + std::to_string(writer), errors, [&, writer] {
            const std::lock_guard lock(repositoryLock);
            auto insert = repository->prepare("INSERT INTO orx_history (writer, seq, stored) VALUES (:writer, :seq, SYSDATE)");
            insert->setBind("WRITER", Value::integer(writer));
            insert->setBind("SEQ", Value::integer(stored[static_cast<std::size_t>(writer)]));
            insert->execute();
            repository->commit();
            ++stored[static_cast<std::size_t>(writer)];
        }));
    auto statspackChild = orxdb("statspack", "perfstat/perfstat@" + shared, "statspack.snap");
    auto awrChild = orxdb("awr", "sys/sys@" + shared + " as sysdba", "dbms_workload_repository.create_snapshot");

    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(statspackChild->wait(), 0) << statspackChild->output();
    EXPECT_EQ(awrChild->wait(), 0) << awrChild->output();
    ASSERT_EQ(errors.text(), "");

    EXPECT_EQ(count(*repository, "SELECT COUNT(*) FROM orx_history"), stored[0] + stored[1]);
    EXPECT_GT(stored[0] + stored[1], 0);
    for (const DemoDatabase& demo : demoDatabases()) {
        auto sys = connectWithWorkload(sysdba(demo.name));
        const int fromChildren = demo.name == shared ? childSnapshots : 0;
        const auto& taken = snapshots.at(demo.name);
        EXPECT_GT(taken.first.load(), 0) << demo.name;
        EXPECT_EQ(count(*sys, "SELECT COUNT(*) FROM perfstat.stats$snapshot"), taken.first + fromChildren) << demo.name;
        if (hasAwr(*releaseOf(demo.version))) {
            EXPECT_EQ(count(*sys, "SELECT COUNT(*) FROM sys.wrm$_snapshot"), taken.second + fromChildren) << demo.name;
        }
    }
}

}  // namespace
}  // namespace orx::engine::workload::testing
