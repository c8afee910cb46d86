#include "engine/values/decimal.h"

#include <cstdio>
#include <cstdlib>

namespace orx::engine {

Decimal Decimal::fromDouble(double v) {
    Decimal d;
    if (v == 0) return d;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14e", v);  // -d.dddddddddddddde+xx
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    // The printed exponent is one less than the stored one: "1.50000000000000e+02" gives digits 15
    // and exponent 3, that is 0.15 * 10^3 = 150.
    d.exponent = std::atoi(p + 1) + 1;
    d.normalize();
    return d;
}

Decimal Decimal::fromInteger(std::int64_t v) {
    Decimal d;
    d.negative = v < 0;
    // Through unsigned so that the most negative value keeps its magnitude.
    std::uint64_t magnitude = d.negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    d.digits = std::to_string(magnitude);
    d.exponent = static_cast<int>(d.digits.size());
    d.normalize();
    return d;
}

void Decimal::normalize() {
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        *this = Decimal{};
        return;
    }
    digits.erase(0, first);
    // Each leading zero removed lowers the exponent: "0012" at exponent 3 becomes "12" at exponent
    // 1. All zeros resets to zero, which also clears the sign.
    exponent -= static_cast<int>(first);
    digits.erase(digits.find_last_not_of('0') + 1);
}

char Decimal::digitAt(int power) const {
    const int index = exponent - 1 - power;
    return index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
}

Decimal Decimal::truncatedTo(int fractionPlaces) const {
    Decimal d = *this;
    // keep counts the digits that survive: 123.456 (digits 123456, exponent 3) to 1 place keeps 4
    // and gives 123.4.
    const int keep = exponent + fractionPlaces;
    if (keep >= static_cast<int>(digits.size())) return d;
    if (keep <= 0) return Decimal{};
    d.digits.resize(keep);
    d.normalize();
    return d;
}

Decimal Decimal::roundedTo(int fractionPlaces) const {
    const int keep = exponent + fractionPlaces;
    if (keep >= static_cast<int>(digits.size())) return *this;
    if (keep < 0) return Decimal{};
    Decimal d = *this;
    // With keep 0 the first digit alone decides, so 0.6 to 0 places rounds up to 1, while keep
    // below 0 has already given zero.
    const bool roundUp = digits[keep] >= '5';
    d.digits.resize(keep);
    if (roundUp) {
        int i = keep - 1;
        for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // A carry past the first digit, as in 9.96 to 1 place, adds a leading 1 and raises the
            // exponent, giving 10.
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    d.normalize();
    if (!d.isZero()) d.negative = negative;
    return d;
}

double Decimal::toDouble() const {
    if (isZero()) return 0;
    const std::string text = (negative ? "-0." : "0.") + digits + "e" + std::to_string(exponent);
    return std::strtod(text.c_str(), nullptr);
}

std::string Decimal::plainText() const {
    if (isZero()) return "0";
    if (exponent <= 0) return "." + std::string(-exponent, '0') + digits;
    if (exponent >= static_cast<int>(digits.size())) return digits + std::string(exponent - digits.size(), '0');
    return digits.substr(0, exponent) + "." + digits.substr(exponent);
}

}  // namespace orx::engine
