/*
 * Parses a number format model into a NumberModel. parse takes an optional FM prefix, then either
 * TM (optionally TM9, with nothing after), a hex model, or a decimal model read by parseDecimal.
 * It finally sets the print width: the counted digit and comma positions, plus one column each for
 * the point and the dollar, four for EEEE and the sign's columns. Any model it cannot read throws
 * error 1481.
 */
#include "engine/values/number_model.h"

#include <algorithm>
#include <cctype>

#include "engine/values/ora_error.h"

namespace orx::engine {
namespace {

[[noreturn]] void badModel() { throw OraError(1481, "invalid number format model"); }

// Case-insensitive cursor over the model; take compares against an upper-case keyword and advances
// only on a full match, and next assumes the caller has checked atEnd.
class ModelReader {
public:
    explicit ModelReader(std::string_view text) : text_(text) {}
    bool atEnd() const { return pos_ >= text_.size(); }
    std::string_view rest() const { return text_.substr(pos_); }
    bool take(std::string_view keyword) {
        if (text_.size() - pos_ < keyword.size()) return false;
        for (std::size_t i = 0; i < keyword.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(text_[pos_ + i])) != keyword[i]) return false;
        pos_ += keyword.size();
        return true;
    }
    char next() { return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++]))); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Hexadecimal models are only X digits, optionally led by zeros: "XXXX", "0XX", "xx".
bool parseHex(std::string_view rest, NumberModel& m) {
    const auto firstX = rest.find_first_of("Xx");
    // The model after FM must be zeros followed only by X characters. hexDigits counts the zeros
    // too, and the first X alone decides the letter case, so "0XX" gives three digits with leading
    // zeros.
    if (firstX == std::string_view::npos || rest.find_first_not_of('0') != firstX ||
        rest.find_first_not_of("Xx", firstX) != std::string_view::npos)
        return false;
    m.hexLeadingZeros = firstX > 0;
    m.hexDigits = static_cast<int>(rest.size());
    m.hexLowerCase = rest[firstX] == 'x';
    return true;
}

void parseDecimal(ModelReader& reader, NumberModel& m) {
    bool anyDigit = false;
    bool trailerSeen = false;
    while (!reader.atEnd()) {
        // MI, PR and a trailing S must come last: any further character is rejected.
        if (trailerSeen) badModel();
        if (reader.take("MI")) {
            m.sign = NumberModel::Sign::TrailingMinus;
            trailerSeen = true;
        } else if (reader.take("PR")) {
            m.sign = NumberModel::Sign::AngleBrackets;
            trailerSeen = true;
        } else if (reader.take("EEEE")) {
            if (!anyDigit || m.scientific) badModel();
            m.scientific = true;
        } else {
            const char c = reader.next();
            // After EEEE only S, MI or PR may follow, the latter two being taken above.
            if (m.scientific && c != 'S') badModel();
            if (c == '9' || c == '0') {
                (m.hasPoint ? m.fractionPart : m.integerPart) += c;
                anyDigit = true;
            } else if (c == ',' || c == 'G') {
                if (!anyDigit || m.hasPoint) badModel();
                m.integerPart += ',';
            } else if (c == '.' || c == 'D') {
                if (m.hasPoint) badModel();
                m.hasPoint = true;
            } else if (c == '$' && !m.dollar) {
                m.dollar = true;
            } else if (c == 'B') {
                m.blankWhenZero = true;
            } else if (c == 'S' && m.sign == NumberModel::Sign::Floating) {
                // S before any digit or point is a leading sign, otherwise a trailing one; a
                // second S falls to badModel since sign is no longer Floating.
                m.sign = anyDigit || m.hasPoint ? NumberModel::Sign::TrailingS : NumberModel::Sign::LeadingS;
                trailerSeen = m.sign == NumberModel::Sign::TrailingS;
            } else {
                badModel();
            }
        }
    }
    // A model needs at least one digit or a point; "$" or "S" alone fails.
    if (!anyDigit && !m.hasPoint) badModel();
}

// PR takes two columns for < and >; every other sign, Floating included, reserves one.
int signWidth(NumberModel::Sign sign) { return sign == NumberModel::Sign::AngleBrackets ? 2 : 1; }

}  // namespace

NumberModel NumberModel::parse(std::string_view text) {
    NumberModel m;
    ModelReader reader(text);
    m.fillMode = reader.take("FM");
    if (reader.take("TM")) {
        m.textMinimum = true;
        reader.take("9");
        if (!reader.atEnd()) badModel();
        return m;
    }
    if (parseHex(reader.rest(), m)) {
        m.width = m.hexDigits + 1;
        return m;
    }
    parseDecimal(reader, m);
    // "9,999.99" gives 5 + 2 + 1 + 0 + 0 + 1 = 9 columns, enough for "-1,234.50".
    m.width = static_cast<int>(m.integerPart.size() + m.fractionPart.size()) + (m.hasPoint ? 1 : 0) +
              (m.dollar ? 1 : 0) + (m.scientific ? 4 : 0) + signWidth(m.sign);
    return m;
}

int NumberModel::integerPositions() const {
    return static_cast<int>(std::count_if(integerPart.begin(), integerPart.end(), [](char c) { return c != ','; }));
}

}  // namespace orx::engine
