/*
 * Converts a system-clock time into the engine's day number in local wall time, shifting by the
 * local UTC offset before dividing by the length of a day.
 */
#include "engine/catalog/day_clock.h"

#include <ctime>

namespace orx::engine {
namespace {

// 1970-01-01 is day 25569 counted from 1899-12-30.
constexpr double unixEpochDay = 25569.0;
constexpr double secondsPerDay = 86400.0;

}  // namespace

double dayNumberOf(std::chrono::system_clock::time_point when) {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(when.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Adding tm_gmtoff makes the result local: at UTC+2, midnight UTC on the epoch day comes out
    // 0.0833 days past the epoch day number.
    const double localSeconds = static_cast<double>(seconds + local.tm_gmtoff) + static_cast<double>(micros % 1000000) / 1e6;
    return unixEpochDay + localSeconds / secondsPerDay;
}

double currentDayNumber() { return dayNumberOf(std::chrono::system_clock::now()); }

}  // namespace orx::engine
