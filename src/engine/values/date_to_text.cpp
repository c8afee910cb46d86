/*
 * Renders a day number as text. formatDate converts it to civil time once, parses the model, and
 * appends each token in turn: literals and punctuation as written, month and day names from the
 * shared tables in the token's case, meridian markers, fractional seconds, and every other element
 * as a number zero-padded to elementWidth. An FM token toggles fill mode, which drops both the
 * zero padding and the blank padding of full names; FX is accepted and ignored. isoDateText writes
 * a fixed year-month-day hours-minutes-seconds form without the fraction.
 */
#include <cmath>
#include <cstdio>

#include "engine/values/date_model.h"
#include "engine/values/date_names.h"
#include "engine/values/oracle_date.h"

namespace orx::engine {
namespace {

constexpr int kJulianOfDayZero = 2415019;  // Oracle's J of 1899-12-30
constexpr int kLongestNameWidth = 9;       // SEPTEMBER, WEDNESDAY: names pad to this without FM

// Adds the lengths of the earlier months to the day: 3 February gives 31 + 3 = 34.
int dayOfYear(const CivilTime& t) {
    int days = t.day;
    for (int m = 1; m < t.month; ++m) days += daysInMonth(t.year, m);
    return days;
}

int isoWeek(double dayNumber) {
    // dayOfWeek counts Sunday as 1, so Sunday 1 becomes 6 and Monday 2 becomes 0.
    const int mondayBased = (dayOfWeek(dayNumber) + 5) % 7;  // Monday 0 ... Sunday 6
    // The Thursday of the same Monday-based week decides the ISO week, so the week number comes
    // from that Thursday's day of year counted in sevens.
    const double thursday = std::floor(dayNumber) - mondayBased + 3;
    return (dayOfYear(toCivilTime(thursday)) - 1) / 7 + 1;
}

std::string padded(long value, int width, bool fill) {
    std::string digits = std::to_string(value);
    // Only pads, never cuts: year 12345 under YYYY prints all five digits.
    if (!fill && static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::string name(std::string_view upper, const DateToken& token, bool abbreviate, bool fill) {
    std::string text = inCase(abbreviate ? upper.substr(0, 3) : upper, token.nameCase);
    // Full names pad with blanks to nine columns, so "MAY" gains six; abbreviations are not
    // padded.
    if (!abbreviate && !fill && text.size() < kLongestNameWidth) text.append(kLongestNameWidth - text.size(), ' ');
    return text;
}

std::string meridian(const CivilTime& t, const DateToken& token) {
    const bool pm = t.hour >= 12;
    const std::string_view upper = token.element == DateElement::MeridianDots ? (pm ? "P.M." : "A.M.")
                                                                              : (pm ? "PM" : "AM");
    // Capitalized falls back to upper case: "Am" in the model still prints "AM".
    return inCase(upper, token.nameCase == NameCase::Lower ? NameCase::Lower : NameCase::Upper);
}

std::string fraction(const CivilTime& t, int precision) {
    char nanos[16];
    // Microseconds printed as six digits plus three zeros give nine digits; FF3 at 123456
    // microseconds keeps "123".
    std::snprintf(nanos, sizeof nanos, "%06d000", t.microsecond);
    return std::string(nanos, precision);
}

long numericValue(const DateToken& token, const CivilTime& t, double dayNumber) {
    switch (token.element) {
        case DateElement::Year4: case DateElement::RoundYear4: return t.year;
        case DateElement::Year3: return t.year % 1000;
        case DateElement::Year2: case DateElement::RoundYear2: return t.year % 100;
        case DateElement::Year1: return t.year % 10;
        case DateElement::Month: return t.month;
        case DateElement::DayOfMonth: return t.day;
        case DateElement::DayOfYear: return dayOfYear(t);
        case DateElement::DayOfWeek: return dayOfWeek(dayNumber);
        // The 12-hour clock maps hours 0 and 12 to 12, and 13 to 1.
        case DateElement::Hour12: return t.hour % 12 == 0 ? 12 : t.hour % 12;
        case DateElement::Hour24: return t.hour;
        case DateElement::Minute: return t.minute;
        case DateElement::Second: return t.second;
        // 01:02:03 gives (1 * 60 + 2) * 60 + 3 = 3723.
        case DateElement::SecondOfDay: return (t.hour * 60L + t.minute) * 60 + t.second;
        // April (4) gives (4 + 2) / 3 = 2.
        case DateElement::Quarter: return (t.month + 2) / 3;
        case DateElement::WeekOfYear: return (dayOfYear(t) - 1) / 7 + 1;
        case DateElement::IsoWeek: return isoWeek(dayNumber);
        case DateElement::WeekOfMonth: return (t.day - 1) / 7 + 1;
        // J: whole days of the day number plus the Julian number of day zero, so day number 0.75
        // gives 2415019.
        default: return static_cast<long>(std::floor(dayNumber)) + kJulianOfDayZero;  // Julian
    }
}

}  // namespace

std::string formatDate(double dayNumber, std::string_view model) {
    const CivilTime t = toCivilTime(dayNumber);
    bool fill = false;
    std::string out;
    for (const DateToken& token : parseDateModel(model)) {
        switch (token.element) {
            // A second FM switches fill mode back off for the tokens after it.
            case DateElement::FillMode: fill = !fill; break;
            case DateElement::ExactMode: break;
            case DateElement::Literal: case DateElement::Punctuation: out += token.text; break;
            case DateElement::MonthAbbrev: case DateElement::MonthName:
                out += name(kMonthNames[t.month - 1], token, token.element == DateElement::MonthAbbrev, fill);
                break;
            case DateElement::DayAbbrev: case DateElement::DayName:
                out += name(kDayNames[dayOfWeek(dayNumber) - 1], token, token.element == DateElement::DayAbbrev, fill);
                break;
            case DateElement::Meridian: case DateElement::MeridianDots: out += meridian(t, token); break;
            case DateElement::Fraction: out += fraction(t, token.precision); break;
            default: out += padded(numericValue(token, t, dayNumber), elementWidth(token), fill);
        }
    }
    return out;
}

std::string isoDateText(double dayNumber) {
    const CivilTime t = toCivilTime(dayNumber);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

}  // namespace orx::engine
