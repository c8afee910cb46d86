#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/values/value.h"

namespace orx::engine {

// TO_CHAR(n) without a format: the shortest text, ".5" not "0.5", "5" not "5.0", plain digits below
// 1e40 and Oracle's 40-character scientific form beyond.
std::string numberText(double v);
std::string numberText(std::int64_t v);

// Oracle's implicit text-to-number conversion: blanks around, sign, ".5", "1e3"; anything else is
// ORA-01722. Integral values come back as integers so that SQLite keeps them exact.
Value parseNumber(std::string_view text);

// TO_CHAR(n, fmt) with a number format model; a bad model is ORA-01481.
std::string formatNumber(const Value& number, std::string_view model);
// TO_NUMBER(text, fmt): the text must fit the model, else ORA-01722.
Value parseNumber(std::string_view text, std::string_view model);

// ROUND(n, places) and TRUNC(n, places) in decimal, exact for integers.
Value roundNumber(const Value& number, int places);
Value truncNumber(const Value& number, int places);

// The number as the engine hands it to SQLite: integral values within 2^53 as integers.
Value numberValue(double v);

}  // namespace orx::engine
