/*
 * Converts numbers between engine Values and Oracle's default text. numberText renders doubles and
 * integers through Decimal, and switches to a fixed 40-character scientific form when plain digits
 * would run too long. parseNumber checks the text's syntax first and only then hands it to strtoll
 * or strtod. numberValue, roundNumber and truncNumber return integral results as integer Values
 * wherever that is exact.
 */
#include <cmath>
#include <cstdlib>

#include "engine/values/decimal.h"
#include "engine/values/ora_error.h"
#include "engine/values/oracle_number.h"

namespace orx::engine {
namespace {

constexpr int kMaxTextWidth = 40;  // Oracle's TO_CHAR(n) never returns more characters

// d.ddd...E+xx filled with zeros to the full width, as Oracle shows numbers too long for digits.
std::string scientificText(const Decimal& d) {
    const int power = d.exponent - 1;
    std::string exponentText = std::to_string(std::abs(power));
    // Exponents below ten get a leading zero, so power 5 becomes "E+05" and power -3 becomes
    // "E-03".
    if (exponentText.size() < 2) exponentText.insert(0, "0");
    exponentText.insert(0, power < 0 ? "E-" : "E+");
    std::string mantissa = d.digits.substr(0, 1) + "." + d.digits.substr(1);
    // Example: "E+45" is four characters, so a positive value gets a 36-character mantissa and a
    // 40-character result. A minus sign takes one more character from the mantissa.
    const int width = kMaxTextWidth - (d.negative ? 1 : 0) - static_cast<int>(exponentText.size());
    if (static_cast<int>(mantissa.size()) < width) mantissa.append(width - mantissa.size(), '0');
    return (d.negative ? "-" : "") + mantissa + exponentText;
}

std::string decimalText(const Decimal& d) {
    // Zero returns here, before scientificText could read a first digit.
    if (d.isZero()) return "0";
    const std::string plain = d.plainText();
    // The sign is added only after this length check.
    if (d.exponent > kMaxTextWidth || static_cast<int>(plain.size()) > kMaxTextWidth) return scientificText(d);
    return d.negative ? "-" + plain : plain;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

[[noreturn]] void invalidNumber() { throw OraError::invalidNumber(); }

// Accepts [+-] digits [. digits] [e [+-] digits] with at least one mantissa digit.
bool isNumberSyntax(std::string_view s, bool& integral) {
    std::size_t i = 0;
    auto digitsFrom = [&](std::size_t& pos) {
        const std::size_t start = pos;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') ++pos;
        return pos - start;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t mantissaDigits = digitsFrom(i);
    integral = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        mantissaDigits += digitsFrom(i);
        integral = false;
    }
    // Rejects "", "+", "." and "-.e5", none of which has a mantissa digit; "5." and ".5" pass.
    if (mantissaDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (digitsFrom(i) == 0) return false;
        integral = false;
    }
    // Anything left over, such as "1x" or "1 2", fails the syntax.
    return i == s.size();
}

Value decimalValue(const Decimal& d) {
    // Eighteen digits always fit in int64_t, whose largest value has nineteen.
    if (d.fractionDigits() == 0 && d.integerDigits() <= 18) {
        const std::int64_t magnitude = std::strtoll(d.plainText().c_str(), nullptr, 10);
        return Value::integer(d.negative ? -magnitude : magnitude);
    }
    return numberValue(d.toDouble());
}

Decimal toDecimal(const Value& number) {
    return number.isInteger() ? Decimal::fromInteger(number.asInteger()) : Decimal::fromDouble(number.asNumber());
}

}  // namespace

std::string numberText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Inf" : "-Inf";
    return decimalText(Decimal::fromDouble(v));
}

std::string numberText(std::int64_t v) { return decimalText(Decimal::fromInteger(v)); }

Value parseNumber(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    bool integral = false;
    if (!isNumberSyntax(text, integral)) invalidNumber();
    const std::string s(text);
    // The length counts any sign. Longer integers, and any text with a fraction or exponent, go
    // through strtod and numberValue, so "1e3" still comes back as the integer 1000.
    if (integral && text.size() <= 18) return Value::integer(std::strtoll(s.c_str(), nullptr, 10));
    return numberValue(std::strtod(s.c_str(), nullptr));
}

Value numberValue(double v) {
    constexpr double kExactIntegerLimit = 9007199254740992.0;  // 2^53
    // Below 2^53 every integral double is exact, so the cast loses nothing. 3.0 becomes the
    // integer 3, while 2.5, NaN and infinities stay doubles.
    if (std::isfinite(v) && std::trunc(v) == v && std::fabs(v) < kExactIntegerLimit)
        return Value::integer(static_cast<std::int64_t>(v));
    return Value::number(v);
}

Value roundNumber(const Value& number, int places) {
    // Integers with non-negative places are already exact. Negative places, as in ROUND(1250, -2),
    // go through Decimal. NaN and infinities pass through unchanged.
    if ((number.isInteger() && places >= 0) || !std::isfinite(number.asNumber())) return number;
    return decimalValue(toDecimal(number).roundedTo(places));
}

Value truncNumber(const Value& number, int places) {
    if ((number.isInteger() && places >= 0) || !std::isfinite(number.asNumber())) return number;
    return decimalValue(toDecimal(number).truncatedTo(places));
}

}  // namespace orx::engine
