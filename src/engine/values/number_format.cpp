/*
 * Formats numbers through a parsed NumberModel and reads text back through one. formatNumber sends
 * TM models to plain number text, non-finite doubles to the all-'#' overflow text, and the rest to
 * hexText or decimalText. decimalText rounds a Decimal to the model's fraction places, first
 * moving the point to one integer digit for EEEE, and rejects values wider than the integer
 * positions. It then joins the integer field, point, fraction field, exponent and sign decoration.
 * parseNumber undoes the same decorations, checks that the digits fit the model's positions and
 * passes the rest to the plain number parser.
 */
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/values/decimal.h"
#include "engine/values/number_model.h"
#include "engine/values/ora_error.h"
#include "engine/values/oracle_number.h"

namespace orx::engine {
namespace {

using Sign = NumberModel::Sign;

// Overflow fills the whole print width with '#', as for 1000 under "999" (four columns with the
// sign).
std::string overflow(const NumberModel& m) { return std::string(m.width, '#'); }

Decimal decimalOf(const Value& number) {
    return number.isInteger() ? Decimal::fromInteger(number.asInteger()) : Decimal::fromDouble(number.asNumber());
}

std::string hexText(const Value& number, const NumberModel& m) {
    const Decimal rounded = decimalOf(number).roundedTo(0);
    // Negative values and more than 16 integer digits overflow before stoull sees the text.
    if (rounded.negative || rounded.integerDigits() > 16) return overflow(m);
    const auto magnitude = static_cast<unsigned long long>(std::stoull(rounded.plainText()));
    std::string hex;
    // The empty check makes 0 print as a single digit.
    for (unsigned long long v = magnitude; v != 0 || hex.empty(); v /= 16)
        hex.insert(hex.begin(), (m.hexLowerCase ? "0123456789abcdef" : "0123456789ABCDEF")[v % 16]);
    if (static_cast<int>(hex.size()) > m.hexDigits) return overflow(m);
    if (m.hexLeadingZeros) hex.insert(0, m.hexDigits - hex.size(), '0');
    // 255 under "0XX" (hexDigits 3, width 4) gives "0FF" and then " 0FF"; FM drops the blank.
    return m.fillMode ? hex : std::string(m.width - hex.size(), ' ') + hex;
}

// The digits left of the point, with group separators and the blanks Oracle leaves for leading zeros.
std::string integerField(const Decimal& d, const NumberModel& m) {
    const std::size_t firstZero = m.integerPart.find('0');
    int power = m.integerPositions();
    const int significant = d.integerDigits();
    bool started = false;
    std::string out;
    for (std::size_t i = 0; i < m.integerPart.size(); ++i) {
        if (m.integerPart[i] == ',') {
            out += started ? ',' : ' ';
            continue;
        }
        --power;
        // A position prints once the value has a digit at its power or the first '0' position is
        // reached. Group commas before that become blanks, so 5 under "9,999" gives "    5" and
        // 1234 gives "1,234".
        started = started || power < significant || i >= firstZero;
        out += started ? d.digitAt(power) : ' ';
    }
    // Zero with no fraction positions still shows one digit.
    if (!started && m.fractionPart.empty() && !out.empty()) out.back() = '0';
    return out;
}

std::string fractionField(const Decimal& d, const NumberModel& m) {
    std::string out;
    for (int k = 1; k <= static_cast<int>(m.fractionPart.size()); ++k) out += d.digitAt(-k);
    if (m.fillMode) {
        std::size_t keep = out.size();
        while (keep > 0 && m.fractionPart[keep - 1] == '9' && out[keep - 1] == '0') --keep;
        out.resize(keep);
    }
    return out;
}

std::string exponentText(int power) {
    std::string digits = std::to_string(std::abs(power));
    // At least two exponent digits: 3 gives "E+03".
    if (digits.size() < 2) digits.insert(0, "0");
    return (power < 0 ? "E-" : "E+") + digits;
}

std::string withSign(const std::string& body, bool negative, const NumberModel& m) {
    std::string lead;
    std::string trail;
    switch (m.sign) {
        case Sign::Floating: lead = negative ? "-" : ""; break;
        case Sign::LeadingS: lead = negative ? "-" : "+"; break;
        case Sign::TrailingS: trail = negative ? "-" : "+"; break;
        case Sign::TrailingMinus: trail = negative ? "-" : " "; break;
        case Sign::AngleBrackets:
            lead = negative ? "<" : "";
            trail = negative ? ">" : " ";
            break;
    }
    if (m.dollar) lead += '$';
    // Leading blanks are dropped so the sign and dollar sit against the first digit, and the text
    // is right-aligned to width again: -12 under "999MI" gives " 12-".
    const std::size_t firstShown = std::min(body.find_first_not_of(' '), body.size());
    std::string text = lead + body.substr(firstShown) + trail;
    if (static_cast<int>(text.size()) < m.width) text.insert(0, m.width - text.size(), ' ');
    return text;
}

std::string trimBlanks(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string decimalText(const Value& number, const NumberModel& m) {
    Decimal d = decimalOf(number);
    const int places = static_cast<int>(m.fractionPart.size());
    int power = 0;
    if (m.scientific && !d.isZero()) {
        // For EEEE the point moves to just after the first digit: 1234.5 becomes 1.2345 with power
        // 3, and under "9.99EEEE" prints 1.23E+03.
        power = d.exponent - 1;
        d.exponent = 1;
        d = d.roundedTo(places);
        if (d.exponent > 1) {  // 9.99 rounded up to 10.0
            ++power;
            d.exponent = 1;
        }
    } else {
        d = d.roundedTo(places);
    }
    // Zero never takes a minus sign or brackets.
    if (d.isZero()) d.negative = false;
    if (d.integerDigits() > m.integerPositions()) return overflow(m);
    if (m.blankWhenZero && d.isZero()) return m.fillMode ? "" : std::string(m.width, ' ');
    std::string body = integerField(d, m);
    if (m.hasPoint) body += '.';
    body += fractionField(d, m);
    if (m.scientific) body += exponentText(power);
    const std::string text = withSign(body, d.negative, m);
    // FM trims both ends, dropping the width padding and the blank placeholders of MI and PR.
    return m.fillMode ? trimBlanks(text) : text;
}

[[noreturn]] void invalidNumber() { throw OraError::invalidNumber(); }

Value parseHexText(std::string_view text, const NumberModel& m) {
    const std::string digits = trimBlanks(std::string(text));
    // At most 15 digits keeps the value below 2^60, inside stoll's range; digits beyond the
    // model's X positions are also rejected.
    if (digits.empty() || static_cast<int>(digits.size()) > m.hexDigits || digits.size() > 15 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isxdigit(c); }))
        invalidNumber();
    return Value::integer(static_cast<std::int64_t>(std::stoll(digits, nullptr, 16)));
}

// Takes the model's sign decoration off the text and reports whether it said negative.
bool takeSign(std::string& s, const NumberModel& m) {
    // Brackets are tried first, then a trailing sign for trailing S or MI models, then a leading
    // sign, which is accepted under every model.
    if (m.sign == Sign::AngleBrackets && s.size() >= 2 && s.front() == '<' && s.back() == '>') {
        s = s.substr(1, s.size() - 2);
        return true;
    }
    if ((m.sign == Sign::TrailingS || m.sign == Sign::TrailingMinus) && !s.empty() &&
        (s.back() == '-' || s.back() == '+')) {
        const bool negative = s.back() == '-';
        s.pop_back();
        return negative;
    }
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        const bool negative = s.front() == '-';
        s.erase(0, 1);
        return negative;
    }
    return false;
}

// Digits beyond the model's positions are an error, as they would not print either.
void checkFits(const std::string& s, const NumberModel& m) {
    const std::size_t mantissaEnd = m.scientific ? s.find_first_of("eE") : std::string::npos;
    const std::string mantissa = s.substr(0, mantissaEnd);
    const std::size_t point = mantissa.find('.');
    if (point != std::string::npos && !m.hasPoint) invalidNumber();
    const std::size_t integerDigits = point == std::string::npos ? mantissa.size() : point;
    const std::size_t fractionDigits = point == std::string::npos ? 0 : mantissa.size() - point - 1;
    // EEEE allows one more integer digit than the model's positions; more fraction digits than
    // positions fail, so "1.234" under "9.99" is rejected.
    if (static_cast<int>(integerDigits) > m.integerPositions() + (m.scientific ? 1 : 0) ||
        fractionDigits > m.fractionPart.size())
        invalidNumber();
}

}  // namespace

std::string formatNumber(const Value& number, std::string_view model) {
    const NumberModel m = NumberModel::parse(model);
    if (m.textMinimum) return number.isInteger() ? numberText(number.asInteger()) : numberText(number.asNumber());
    if (!number.isInteger() && !std::isfinite(number.asNumber())) return overflow(m);
    return m.hexDigits > 0 ? hexText(number, m) : decimalText(number, m);
}

Value parseNumber(std::string_view text, std::string_view model) {
    const NumberModel m = NumberModel::parse(model);
    if (m.textMinimum) return parseNumber(text);
    if (m.hexDigits > 0) return parseHexText(text, m);
    std::string s = trimBlanks(std::string(text));
    const bool negative = takeSign(s, m);
    // The dollar is looked for after a leading sign is taken, the order in which they print.
    if (m.dollar && !s.empty() && s.front() == '$') s.erase(0, 1);
    if (m.integerPart.find(',') != std::string::npos) std::erase(s, ',');
    // Any sign left after one was taken, as in "--5", is an error.
    if (s.empty() || s.front() == '-' || s.front() == '+') invalidNumber();
    checkFits(s, m);
    return parseNumber((negative ? "-" : "") + s);
}

}  // namespace orx::engine
