#pragma once

#include "engine/values/ora_error.h"

namespace orx::engine {

// Bounds one level of recursion in the parser, the translator or the interpreter, so that too deep
// an input ends in an Oracle error instead of a stack overflow that would take the whole program
// (the viewer, the service) down with it.
//
// Two bounds hold. The level count gives the same answer on every thread; the stack check keeps
// threads with small stacks (a QThreadPool worker may have 512 KB or less) safe whatever the limit,
// by refusing to go deeper while less than a reserve of the thread's stack is left for the work
// below the last guarded level (SQLite's own statement compiler included).
class NestingGuard {
public:
    // depth is the caller's count of levels entered; tooDeep makes the error for its layer.
    NestingGuard(int& depth, int limit, OraError (*tooDeep)());
    ~NestingGuard() { --depth_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    int& depth_;
};

}  // namespace orx::engine
