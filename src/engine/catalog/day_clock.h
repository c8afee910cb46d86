#pragma once

#include <chrono>

namespace orx::engine {

// The local wall-clock time as a day number since 30 December 1899 (fraction = time of day), the
// form the engine stores dates in.
double currentDayNumber();
double dayNumberOf(std::chrono::system_clock::time_point when);

}  // namespace orx::engine
