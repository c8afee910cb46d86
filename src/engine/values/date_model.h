#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orx::engine {

// One element of a datetime format model such as 'DD-Mon-YYYY HH24:MI:SS'.
enum class DateElement {
    Year4, Year3, Year2, Year1, RoundYear4, RoundYear2,
    Month, MonthAbbrev, MonthName,
    DayOfMonth, DayOfYear, DayOfWeek, DayAbbrev, DayName,
    Hour12, Hour24, Minute, Second, SecondOfDay, Meridian, MeridianDots, Fraction,
    Quarter, WeekOfYear, IsoWeek, WeekOfMonth, Julian,
    Literal, Punctuation, FillMode, ExactMode,
};

// How a spelled-out element is written in the model: MON, Mon or mon.
enum class NameCase { Upper, Capitalized, Lower };

struct DateToken {
    DateElement element;
    std::string text;  // literal or punctuation text
    NameCase nameCase = NameCase::Upper;
    int precision = 6;  // FF digits
};

// ORA-01821 for anything that is no element, punctuation or quoted text.
std::vector<DateToken> parseDateModel(std::string_view model);

bool isNumericElement(DateElement e);
// Digits a numeric element takes, as printed without FM.
int elementWidth(const DateToken& token);

}  // namespace orx::engine
