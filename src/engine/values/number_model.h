#pragma once

#include <string>
#include <string_view>

namespace orx::engine {

// A parsed number format model ("FM$9,990.99MI", "XXXX", ...), shared by TO_CHAR and TO_NUMBER.
struct NumberModel {
    enum class Sign { Floating, LeadingS, TrailingS, TrailingMinus, AngleBrackets };

    bool fillMode = false;        // FM: no padding, no trailing zeros in 9 positions
    bool dollar = false;
    bool blankWhenZero = false;   // B
    bool textMinimum = false;     // TM: the shortest form
    bool scientific = false;      // EEEE
    Sign sign = Sign::Floating;
    std::string integerPart;      // '9', '0' and ',' as written, G read as ','
    bool hasPoint = false;
    std::string fractionPart;     // '9' and '0'
    int hexDigits = 0;            // X count; zero for a decimal model
    bool hexLowerCase = false;
    bool hexLeadingZeros = false;
    int width = 0;                // characters of the padded result

    static NumberModel parse(std::string_view model);  // ORA-01481 when malformed
    int integerPositions() const;
};

}  // namespace orx::engine
