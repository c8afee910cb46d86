/*
 * Converts between calendar fields and a day number, a double whose integer part counts days and
 * whose fraction is the time of day, with 1970-01-01 at kUnixEpochDay. toDayNumber and toCivilTime
 * work through the private daysFromCivil and civilFromDays, and toCivilTime rounds the fraction to
 * the microsecond step the double still resolves; dayOfWeek and nowDayNumber use the same
 * numbering.
 */
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/values/oracle_date.h"

namespace orx::engine {
namespace {

constexpr long kUnixEpochDay = 25569;  // 1970-01-01 as a day number
constexpr long long kMicrosPerDay = 86'400'000'000LL;

// Days from 1970-01-01 (H. Hinnant's civil calendar algorithms).
long daysFromCivil(int y, int m, int d) {
    // Counts January and February with the previous year, so each year runs from March and a leap
    // day falls at its end; era floors toward negative infinity, y = -1 giving era -1, not 0.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(long z, CivilTime& t) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
}

// Far from day zero a double no longer resolves single microseconds; rounding to the step it does
// resolve keeps whole seconds whole in year 9999 too.
long long resolvableStep(double dayNumber) {
    // The gap to the next representable double, in microseconds: near today's day numbers it is
    // below one microsecond, so the step stays 1, while near year 9999 it is some tens of
    // microseconds and the step grows to 100.
    const double ulpMicros = (std::nextafter(std::fabs(dayNumber), INFINITY) - std::fabs(dayNumber)) * kMicrosPerDay;
    long long step = 1;
    while (static_cast<double>(step) < ulpMicros) step *= 10;
    return step;
}

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

double toDayNumber(const CivilTime& t) {
    const double day = static_cast<double>(daysFromCivil(t.year, t.month, t.day) + kUnixEpochDay);
    const long long micros = ((t.hour * 60LL + t.minute) * 60 + t.second) * 1'000'000LL + t.microsecond;
    return day + static_cast<double>(micros) / static_cast<double>(kMicrosPerDay);
}

CivilTime toCivilTime(double dayNumber) {
    // Split before scaling: the fraction alone keeps far more precision than the whole value.
    long day = static_cast<long>(std::floor(dayNumber));
    const long long step = resolvableStep(dayNumber);
    const double fraction = dayNumber - std::floor(dayNumber);
    long long micros = std::llround(fraction * static_cast<double>(kMicrosPerDay) / static_cast<double>(step)) * step;
    // Rounding the fraction can reach a full day, e.g. 23:59:59.9999996; the carry makes it 00:00
    // of the next day, so the hour never reads 24.
    if (micros >= kMicrosPerDay) {
        ++day;
        micros -= kMicrosPerDay;
    }
    CivilTime t;
    civilFromDays(day - kUnixEpochDay, t);
    t.microsecond = static_cast<int>(micros % 1'000'000);
    const long long seconds = micros / 1'000'000;
    t.second = static_cast<int>(seconds % 60);
    t.minute = static_cast<int>(seconds / 60 % 60);
    t.hour = static_cast<int>(seconds / 3600);
    return t;
}

int dayOfWeek(double dayNumber) {
    const long day = static_cast<long>(std::floor(dayNumber));
    // Folds negatives back into 0..6, so day 0 gives 7, day 1 gives 1, and days before day 0 still
    // land in 1..7.
    return static_cast<int>(((day + 6) % 7 + 7) % 7) + 1;  // day 0 was a Saturday
}

double nowDayNumber() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // to_time_t drops the sub-second part; the difference from that whole second restores it as
    // microseconds, while localtime_r gives the local calendar fields.
    const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(sinceSecond).count();
    return toDayNumber({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec, static_cast<int>(micros)});
}

}  // namespace orx::engine
