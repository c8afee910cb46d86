#pragma once

#include "engine/values/ora_error.h"

namespace orx::engine::testing {

// The ORA code a call fails with, or 0 when it succeeds.
template <class F>
int oraCode(F&& f) {
    try {
        f();
    } catch (const OraError& e) {
        return e.code();
    }
    return 0;
}

}  // namespace orx::engine::testing
