/*
 * Gives each workload test its own instances root under the system temporary directory. SetUp
 * creates the root and TearDown removes it with everything in it, so tests share no instance
 * files. Instances are created there with a fixed SYS password, and sessions are opened against
 * the same root through connectWithWorkload. The free functions rows, scalar and run prepare and
 * execute a statement on a session they are given.
 */
#include "workload_fixture.h"

#include "engine/workload/repository_install.h"
#include "engine/workload/workload_registration.h"

#include <random>
#include <unistd.h>

namespace orx::engine::workload::testing {

void WorkloadTest::SetUp() {
    registerWorkload();
    // The folder name joins a random number and the process id, so parallel test processes and
    // repeated runs are unlikely to pick the same folder.
    root = std::filesystem::temp_directory_path() / ("orx-workload-" + std::to_string(std::random_device{}()) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
}

void WorkloadTest::TearDown() { std::filesystem::remove_all(root); }

void WorkloadTest::createInstance(const std::string& name, const std::string& version, std::int64_t dbid) {
    InstanceOptions options;
    options.sysPassword = "sys";
    options.version = version;
    options.dbid = dbid;
    InstanceStore(root).create(name, options);
}

ConnectRequest WorkloadTest::request(const std::string& name, const std::string& user, const std::string& password) const {
    ConnectRequest r;
    r.root = root;
    r.connectId = name;
    r.user = user;
    r.password = password;
    // Only the exact lowercase user "sys" connects as SysDba; any other name, including "SYS",
    // gets a normal session.
    r.mode = user == "sys" ? SessionMode::SysDba : SessionMode::Normal;
    return r;
}

std::unique_ptr<Session> WorkloadTest::sys(const std::string& name) { return connectWithWorkload(request(name, "sys", "sys")); }

std::unique_ptr<Session> WorkloadTest::statspackInstance(const std::string& name, const std::string& version, std::int64_t dbid) {
    createInstance(name, version, dbid);
    installStatspack(request(name, "sys", "sys"), "perfstat");
    return connectWithWorkload(request(name, "perfstat", "perfstat"));
}

void WorkloadTest::setSysdate(Session& session, const std::string& isoTime) {
    run(session, "ALTER SYSTEM SET fixed_date = '" + isoTime + "'");
}

std::vector<std::vector<Value>> rows(Session& session, const std::string& query) {
    auto cursor = session.prepare(query);
    cursor->execute();
    std::vector<std::vector<Value>> result;
    while (cursor->next()) {
        std::vector<Value> row;
        for (std::size_t i = 0; i < cursor->columns().size(); ++i) row.push_back(cursor->value(static_cast<int>(i)));
        result.push_back(std::move(row));
    }
    return result;
}

Value scalar(Session& session, const std::string& query) {
    const auto all = rows(session, query);
    // Gives an empty Value when the query returns no row or a row with no column; any further rows
    // and columns are ignored.
    return all.empty() || all.front().empty() ? Value() : all.front().front();
}

void run(Session& session, const std::string& statement) { session.prepare(statement)->execute(); }

}  // namespace orx::engine::workload::testing
