#pragma once

#include <string>
#include <string_view>

#include "engine/values/date_model.h"

namespace orx::engine {

inline constexpr std::string_view kMonthNames[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                                   "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// Sunday first, matching dayOfWeek().
inline constexpr std::string_view kDayNames[] = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                                 "THURSDAY", "FRIDAY", "SATURDAY"};

// Writes an upper-case name in the case the model asked for.
std::string inCase(std::string_view upperName, NameCase nameCase);
// Index of the name (full or three-letter abbreviation, any case) or -1.
int findName(std::string_view word, const std::string_view* names, int count);

}  // namespace orx::engine
