/*
 * Builds each test's database: a uniquely named folder under the system temp directory, an
 * instance ORCL created in it, a SYS session, and a user SCOTT with its own session. connect, run,
 * rows and scalar are the helpers the engine tests use to reach that instance through Session and
 * its cursors. TearDown closes both sessions before removing the folder.
 */
#include "engine_fixture.h"

#include <random>

namespace orx::engine::testing {

void EngineTest::SetUp() {
    root = std::filesystem::temp_directory_path() /
           ("orx-engine-" + std::to_string(std::random_device{}()) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    InstanceStore store(root);
    InstanceOptions options;
    options.sysPassword = "sys";
    options.version = "10.2.0.4.0";
    options.dbid = 1234567;
    store.create("ORCL", options);
    // SYS connects as SysDba to create SCOTT before SCOTT's own session opens.
    sys = connect("sys", "sys", SessionMode::SysDba);
    run(*sys, {"create user scott identified by tiger default tablespace users temporary tablespace temp",
               "grant connect, resource to scott"});
    scott = connect("scott", "tiger");
}

void EngineTest::TearDown() {
    // Both sessions are closed before the folder holding their instance is removed.
    scott.reset();
    sys.reset();
    std::filesystem::remove_all(root);
}

std::unique_ptr<Session> EngineTest::connect(const std::string& user, const std::string& password, SessionMode mode) {
    ConnectRequest request;
    request.root = root;
    request.connectId = "orcl";
    request.user = user;
    request.password = password;
    request.mode = mode;
    return Session::connect(request);
}

void EngineTest::run(Session& session, const std::vector<std::string>& statements) {
    for (const auto& text : statements) {
        auto cursor = session.prepare(text);
        // An error thrown here leaves the remaining statements unrun.
        cursor->execute();
    }
}

std::vector<std::vector<std::string>> EngineTest::rows(Session& session, const std::string& query) {
    auto cursor = session.prepare(query);
    cursor->execute();
    std::vector<std::vector<std::string>> result;
    while (cursor->next()) {
        std::vector<std::string> row;
        for (int i = 0; i < static_cast<int>(cursor->columns().size()); ++i) {
            const Value v = cursor->value(i);
            // NULL becomes "<null>" so expected rows can tell it apart from a text value.
            row.push_back(v.isNull() ? "<null>" : v.asText());
        }
        result.push_back(std::move(row));
    }
    return result;
}

std::string EngineTest::scalar(Session& session, const std::string& query) {
    const auto r = rows(session, query);
    // A mismatch is recorded but the test goes on: no rows give empty text, and several rows give
    // the first row's first value.
    if (r.size() != 1 || r[0].size() != 1) ADD_FAILURE() << "not one value: " << query;
    return r.empty() || r[0].empty() ? std::string() : r[0][0];
}

}  // namespace orx::engine::testing
