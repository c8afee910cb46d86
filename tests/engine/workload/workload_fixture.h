#pragma once

#include "engine/catalog/instance_store.h"
#include "engine/session/engine_session.h"
#include "engine/values/ora_error.h"
#include "../../support/ora_code.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orx::engine::workload::testing {

// A temporary instances root; instances are created on demand with a release and a dbid.
class WorkloadTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void createInstance(const std::string& name, const std::string& version, std::int64_t dbid);
    ConnectRequest request(const std::string& name, const std::string& user, const std::string& password) const;
    std::unique_ptr<Session> sys(const std::string& name);
    // Creates the instance with STATSPACK installed and returns a PERFSTAT session.
    std::unique_ptr<Session> statspackInstance(const std::string& name, const std::string& version, std::int64_t dbid = 4242);
    void setSysdate(Session& session, const std::string& isoTime);

    std::filesystem::path root;
};

std::vector<std::vector<Value>> rows(Session& session, const std::string& query);
Value scalar(Session& session, const std::string& query);
void run(Session& session, const std::string& statement);

using engine::testing::oraCode;

// A release as a test name: "10.2.0.4.0" gives "V10_2_0_4_0".
inline std::string versionName(const std::string& version) {
    std::string name = "V" + version;
    for (char& c : name)
        if (c == '.') c = '_';
    return name;
}

}  // namespace orx::engine::workload::testing
