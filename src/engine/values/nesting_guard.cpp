#include "engine/values/nesting_guard.h"

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <pthread.h>
#endif

namespace orx::engine {
namespace {

// Left free below the deepest guarded level: the unguarded frames under it, SQLite compiling and
// running the statement, and the unwinding of the error.
constexpr std::size_t stackReserve = 192 * 1024;

// The lowest usable address of this thread's stack, 0 when it cannot be known.
std::uintptr_t stackLimit() {
#if defined(__linux__)
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
    void* lowest = nullptr;
    std::size_t size = 0;
    const bool known = pthread_attr_getstack(&attributes, &lowest, &size) == 0;
    pthread_attr_destroy(&attributes);
    return known ? reinterpret_cast<std::uintptr_t>(lowest) : 0;
#else
    return 0;
#endif
}

bool stackNearlyFull() {
    thread_local const std::uintptr_t limit = stackLimit();
    if (limit == 0) return false;
    const char here = 0;
    const auto address = reinterpret_cast<std::uintptr_t>(&here);
    return address < limit + stackReserve;
}

}  // namespace

NestingGuard::NestingGuard(int& depth, int limit, OraError (*tooDeep)()) : depth_(depth) {
    if (depth_ >= limit || stackNearlyFull()) throw tooDeep();
    ++depth_;
}

}  // namespace orx::engine
