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

namespace orx::engine::testing {

// A fresh instance in a temporary root, with SYS and a user SCOTT that may create objects.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<Session> connect(const std::string& user, const std::string& password,
                                     SessionMode mode = SessionMode::Normal);
    // Runs statements in order (no binds); throws on the first error.
    void run(Session& session, const std::vector<std::string>& statements);
    // All rows of a query, each value as Oracle's text (NULL as "<null>").
    std::vector<std::vector<std::string>> rows(Session& session, const std::string& query);
    // The single value of a one-row, one-column query, as text.
    std::string scalar(Session& session, const std::string& query);

    std::filesystem::path root;
    std::unique_ptr<Session> sys;
    std::unique_ptr<Session> scott;
};


}  // namespace orx::engine::testing
