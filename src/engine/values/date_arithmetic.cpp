/*
 * Carries out TRUNC, ROUND, ADD_MONTHS, LAST_DAY, MONTHS_BETWEEN and NEXT_DAY on day numbers. A
 * format model is matched in kPeriods to a Period; periodStart gives the start of that period
 * around the date, and roundedPeriod picks between that start and the next one. Calendar fields
 * come from toCivilTime and go back through toDayNumber, and addMonths and lastDay carry the
 * input's time of day over to their result.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/values/date_names.h"
#include "engine/values/ora_error.h"
#include "engine/values/oracle_date.h"
#include "engine/values/text_case.h"

namespace orx::engine {
namespace {

// The period a TRUNC or ROUND format model names.
enum class Period { Century, Year, IsoYear, Quarter, Month, Week, IsoWeek, MonthWeek, WeekDay, Day, Hour, Minute };

struct PeriodName {
    std::string_view name;
    Period period;
};

constexpr PeriodName kPeriods[] = {
    {"CC", Period::Century},   {"SCC", Period::Century},    {"SYYYY", Period::Year},  {"YYYY", Period::Year},
    {"YEAR", Period::Year},    {"SYEAR", Period::Year},     {"YYY", Period::Year},    {"YY", Period::Year},
    {"Y", Period::Year},       {"IYYY", Period::IsoYear},   {"IYY", Period::IsoYear}, {"IY", Period::IsoYear},
    {"I", Period::IsoYear},    {"Q", Period::Quarter},      {"MONTH", Period::Month}, {"MON", Period::Month},
    {"MM", Period::Month},     {"RM", Period::Month},       {"WW", Period::Week},     {"IW", Period::IsoWeek},
    {"W", Period::MonthWeek},  {"DDD", Period::Day},        {"DD", Period::Day},      {"J", Period::Day},
    {"DAY", Period::WeekDay},  {"DY", Period::WeekDay},     {"D", Period::WeekDay},   {"HH", Period::Hour},
    {"HH12", Period::Hour},    {"HH24", Period::Hour},      {"MI", Period::Minute},
};

// Upper-cases the model and needs an exact match, so "mm" and "MM" both mean Month, while an
// unlisted model such as "MMM" raises the format error.
Period periodOf(std::string_view model) {
    const std::string upper = upperCase(model);
    for (const PeriodName& p : kPeriods)
        if (upper == p.name) return p.period;
    throw OraError::dateFormatNotRecognized();
}

double dayStart(double d) { return std::floor(d); }
double date(int year, int month, int day) { return toDayNumber({year, month, day}); }
// Days since Monday, Monday 0 and Sunday 6, from dayOfWeek's numbering in which Sunday is 1.
int mondayBased(double d) { return (dayOfWeek(d) + 5) % 7; }

// Start of the week (of seven days) that contains d, the weeks counted from anchor.
double weekFrom(double anchor, double d) {
    const double day = dayStart(d);
    // Steps back to the last multiple of seven days from anchor: anchor January 1 and d January 10
    // give 9 mod 7 = 2, hence January 8.
    return day - std::fmod(day - anchor, 7.0);
}

double isoYearStart(int year) {
    const double jan4 = date(year, 1, 4);
    // The ISO year starts on the Monday of the week that holds 4 January.
    return jan4 - mondayBased(jan4);
}

double isoYearStartOf(double d) {
    const int year = toCivilTime(dayStart(d) - mondayBased(d) + 3).year;  // the year of the week's Thursday
    return isoYearStart(year);
}

double periodStart(double d, Period period) {
    CivilTime t = toCivilTime(d);
    switch (period) {
        // Centuries run from year 01: 2000 gives 1901-01-01, 2001 gives 2001-01-01.
        case Period::Century: return date((t.year - 1) / 100 * 100 + 1, 1, 1);
        case Period::Year: return date(t.year, 1, 1);
        case Period::IsoYear: return isoYearStartOf(d);
        case Period::Quarter: return date(t.year, (t.month - 1) / 3 * 3 + 1, 1);
        case Period::Month: return date(t.year, t.month, 1);
        case Period::Week: return weekFrom(date(t.year, 1, 1), d);
        case Period::IsoWeek: return dayStart(d) - mondayBased(d);
        case Period::MonthWeek: return weekFrom(date(t.year, t.month, 1), d);
        // Back to the day dayOfWeek numbers 1, a Sunday.
        case Period::WeekDay: return dayStart(d) - (dayOfWeek(d) - 1);
        case Period::Day: return dayStart(d);
        case Period::Hour: return toDayNumber({t.year, t.month, t.day, t.hour});
        case Period::Minute: return toDayNumber({t.year, t.month, t.day, t.hour, t.minute});
    }
    return d;
}

// ROUND moves a date in the later half of its period on to the start of the next one.
double roundedPeriod(double d, Period period) {
    const CivilTime t = toCivilTime(d);
    const double start = periodStart(d, period);
    switch (period) {
        // Year 1951 has (1951 - 1) % 100 = 50 and rounds up to 2001-01-01; 1950 stays at
        // 1901-01-01.
        case Period::Century: return (t.year - 1) % 100 >= 50 ? date((t.year - 1) / 100 * 100 + 101, 1, 1) : start;
        case Period::Year: return t.month >= 7 ? date(t.year + 1, 1, 1) : start;
        case Period::IsoYear: return t.month >= 7 ? isoYearStart(t.year + 1) : start;
        case Period::Quarter: {
            const int monthInQuarter = (t.month - 1) % 3;
            // The third month of a quarter, or its second from the 16th on, moves to the next
            // quarter's start.
            return monthInQuarter == 2 || (monthInQuarter == 1 && t.day >= 16) ? addMonths(start, 3) : start;
        }
        case Period::Month: return t.day >= 16 ? addMonths(start, 1) : start;
        case Period::Week: case Period::IsoWeek: case Period::MonthWeek: case Period::WeekDay:
            // Week periods round up at half a week, 3.5 days after their start.
            return d - start >= 3.5 ? start + 7 : start;
        // Adding half the unit (12 hours; 30 minutes as 1/48; 30 seconds as 1/2880) and then
        // truncating rounds halves up.
        case Period::Day: return periodStart(d + 0.5, period);
        case Period::Hour: return periodStart(d + 1.0 / 48, period);
        case Period::Minute: return periodStart(d + 1.0 / 2880, period);
    }
    return d;
}

double timeOfDay(double d) { return d - dayStart(d); }

bool isLastDayOfMonth(const CivilTime& t) { return t.day == daysInMonth(t.year, t.month); }

}  // namespace

double truncDate(double dayNumber, std::string_view model) { return periodStart(dayNumber, periodOf(model)); }

double roundDate(double dayNumber, std::string_view model) { return roundedPeriod(dayNumber, periodOf(model)); }

double addMonths(double dayNumber, int months) {
    const CivilTime t = toCivilTime(dayNumber);
    const long monthIndex = t.year * 12L + (t.month - 1) + months;
    const int year = static_cast<int>(monthIndex / 12);
    const int month = static_cast<int>(monthIndex % 12) + 1;
    // A monthIndex below 12 means a year of 0 or less.
    if (monthIndex < 12 || year > 9999)
        throw OraError(1841, "(full) year must be between -4713 and +9999, and not be 0");
    // The last day of a month maps to the last day of the target month, as Oracle does.
    const int day = isLastDayOfMonth(t) ? daysInMonth(year, month) : std::min(t.day, daysInMonth(year, month));
    // January 31 plus one month gives February 28 (29 in leap years), and 2023-02-28 plus one
    // gives March 31; the input's time of day is added back.
    return date(year, month, day) + timeOfDay(dayNumber);
}

double lastDay(double dayNumber) {
    const CivilTime t = toCivilTime(dayNumber);
    return date(t.year, t.month, daysInMonth(t.year, t.month)) + timeOfDay(dayNumber);
}

double monthsBetween(double later, double earlier) {
    const CivilTime a = toCivilTime(later);
    const CivilTime b = toCivilTime(earlier);
    const double wholeMonths = (a.year - b.year) * 12.0 + (a.month - b.month);
    // The same day of month, or two last days (2023-02-28 against 2023-01-31 gives exactly 1),
    // leaves no fraction.
    if (a.day == b.day || (isLastDayOfMonth(a) && isLastDayOfMonth(b))) return wholeMonths;
    // Otherwise Oracle counts the remainder in 31-day months, time of day included.
    const double days = (a.day - b.day) + timeOfDay(later) - timeOfDay(earlier);
    // March 15 against February 10 at equal times gives 1 + 5/31, about 1.161; a negative day
    // difference lowers the result.
    return wholeMonths + days / 31.0;
}

double nextDay(double dayNumber, std::string_view dayName) {
    const int index = findName(dayName, kDayNames, 7);
    if (index < 0) throw OraError::notADayOfTheWeek();
    // Name index i is matched to dayOfWeek i + 1; an ahead of 0, the same weekday, becomes 7, so
    // the result is always strictly later and keeps the time of day.
    const int ahead = (index + 1 - dayOfWeek(dayNumber) + 7) % 7;
    return dayNumber + (ahead == 0 ? 7 : ahead);
}

}  // namespace orx::engine
