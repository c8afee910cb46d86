#pragma once

#include <string>
#include <string_view>

namespace orx::engine {

// Dates are day numbers since 1899-12-30 00:00 with the time of day as the fraction. These are the
// conversions and Oracle's date built-ins over that representation (proleptic Gregorian calendar,
// years 1 to 9999, English month and day names, weeks starting on Sunday as in AMERICA).

struct CivilTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int microsecond = 0;
    bool operator==(const CivilTime&) const = default;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);
double toDayNumber(const CivilTime& t);
// Rounded to the microsecond, so a date stored from whole seconds reads back as whole seconds.
CivilTime toCivilTime(double dayNumber);
// 1 = Sunday ... 7 = Saturday (Oracle's D element in AMERICA).
int dayOfWeek(double dayNumber);
// The local wall-clock time now.
double nowDayNumber();

inline constexpr std::string_view kDefaultDateFormat = "DD-MON-RR";

// TO_CHAR(d, fmt); an unknown element is ORA-01821.
std::string formatDate(double dayNumber, std::string_view model);
// TO_DATE(text, fmt), lenient as Oracle is without FX. Fields the text leaves out default as in
// Oracle: the current year and month (taken from referenceNow), day 1, midnight.
double parseDate(std::string_view text, std::string_view model, double referenceNow);
// "YYYY-MM-DD HH24:MI:SS", the engine's own text form of a date.
std::string isoDateText(double dayNumber);

double truncDate(double dayNumber, std::string_view model = "DD");
double roundDate(double dayNumber, std::string_view model = "DD");
double addMonths(double dayNumber, int months);
double lastDay(double dayNumber);
double monthsBetween(double later, double earlier);
double nextDay(double dayNumber, std::string_view dayName);

}  // namespace orx::engine
