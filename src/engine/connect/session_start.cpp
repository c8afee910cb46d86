/*
 * Keeps a process-wide, mutex-guarded list of session start hooks and runs them, in order, on each
 * session openEngineSession builds.
 */
#include "engine/connect/session_start.h"

#include "engine/plsql/runtime.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace orx::engine {
namespace {

struct StartHooks {
    std::mutex mutex;
    std::vector<SessionStartHook> hooks;
};

StartHooks& startHooks() {
    static StartHooks registry;
    return registry;
}

std::vector<SessionStartHook> registeredHooks() {
    StartHooks& registry = startHooks();
    const std::lock_guard lock(registry.mutex);
    // Returns a copy, so hooks run without the lock held and a hook may register another without
    // deadlock; one added meanwhile runs only on later sessions.
    return registry.hooks;
}

}  // namespace

void addSessionStartHook(SessionStartHook hook) {
    StartHooks& registry = startHooks();
    const std::lock_guard lock(registry.mutex);
    // Hooks are compared as function pointers, so a duplicate registration is ignored.
    if (std::find(registry.hooks.begin(), registry.hooks.end(), hook) == registry.hooks.end()) registry.hooks.push_back(hook);
}

std::unique_ptr<EngineSession> openEngineSession(std::unique_ptr<Connection> connection, std::string user,
                                                 std::string connectId) {
    plsql::Runtime* runtime = nullptr;
    auto session = std::make_unique<EngineSession>(std::move(connection), std::move(user), std::move(connectId),
                                                   [&runtime](EngineSession& s) {
                                                       auto made = std::make_unique<plsql::Runtime>(s);
                                                       runtime = made.get();
                                                       return made;
                                                   });
    for (const SessionStartHook hook : registeredHooks()) hook(*session, runtime->natives());
    return session;
}

}  // namespace orx::engine
