#pragma once

#include <string>

#include "engine/values/ora_error.h"
#include "engine/values/oracle_date.h"

namespace orx::engine::test {

// Dates in tests are written as "YYYY-MM-DD HH24:MI:SS" so that a failure reads as a date.
inline double at(const std::string& iso) { return parseDate(iso, "YYYY-MM-DD HH24:MI:SS", 0); }
inline std::string iso(double dayNumber) { return isoDateText(dayNumber); }

template <class Action>
int oraCode(Action&& action) {
    try {
        action();
    } catch (const OraError& e) {
        return e.code();
    }
    return 0;
}

}  // namespace orx::engine::test
