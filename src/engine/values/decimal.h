#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace orx::engine {

// A number as Oracle thinks of it: decimal digits, not binary fractions. Doubles enter with 15
// significant digits so that binary noise (0.1 + 0.2) never reaches rounding or display.
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading or trailing zeros; empty for zero
    int exponent = 0;    // value = 0.<digits> * 10^exponent

    static Decimal fromDouble(double v);
    static Decimal fromInteger(std::int64_t v);

    bool isZero() const { return digits.empty(); }
    // Digits before the decimal point (0 for |value| < 1).
    int integerDigits() const { return isZero() ? 0 : std::max(exponent, 0); }
    int fractionDigits() const { return std::max(static_cast<int>(digits.size()) - exponent, 0); }
    // The digit at 10^power, '0' outside the stored digits.
    char digitAt(int power) const;

    // Half away from zero, as Oracle's ROUND; a negative place rounds left of the point.
    Decimal roundedTo(int fractionPlaces) const;
    Decimal truncatedTo(int fractionPlaces) const;

    double toDouble() const;
    // Plain positional text without sign: "123.45", ".05", "0" for zero.
    std::string plainText() const;

private:
    void normalize();
};

}  // namespace orx::engine
