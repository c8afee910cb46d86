#pragma once

#include "engine/session/engine_session_impl.h"

#include <memory>
#include <string>

namespace orx::engine {

namespace plsql {
class NativePackages;
}

// Start-up hooks for new sessions, in the manner of SQLite's auto-extensions: whatever is
// registered runs on every session opened afterwards, so that a layer above the engine (the
// simulated workload) can add its tables and packages without the engine knowing it. Adding the
// same hook again changes nothing; hooks run in the order they were first added.
using SessionStartHook = void (*)(EngineSession& session, plsql::NativePackages& packages);
void addSessionStartHook(SessionStartHook hook);

// A session over an open connection with its PL/SQL engine and the start-up hooks run; the way
// every engine session comes to be, whether a user logs on or the job queue runs a job.
std::unique_ptr<EngineSession> openEngineSession(std::unique_ptr<Connection> connection, std::string user,
                                                 std::string connectId);

}  // namespace orx::engine
