/*
 * Turns a datetime format model into tokens by scanning it left to right. Double-quoted text
 * becomes a Literal. A keyword from the table, matched without regard to case, becomes its element
 * together with the case it was written in. A single punctuation character becomes a Punctuation
 * token, and anything else throws the date-format-not-recognized error. FF may be followed by one
 * digit 1 to 9 giving its precision, and isNumericElement and elementWidth then tell a printer
 * which elements print as digits and how many columns each pads to.
 */
#include "engine/values/date_model.h"

#include <cctype>

#include "engine/values/ora_error.h"

namespace orx::engine {
namespace {

// One table row: the spelling, in upper case as startsWithNoCase requires, and the element it
// stands for.
struct Keyword {
    std::string_view text;
    DateElement element;
};

// Longer spellings first so that "MONTH" wins over "MON" and "MM".
constexpr Keyword kKeywords[] = {
    {"SSSSS", DateElement::SecondOfDay}, {"YYYY", DateElement::Year4},     {"RRRR", DateElement::RoundYear4},
    {"HH24", DateElement::Hour24},       {"HH12", DateElement::Hour12},    {"A.M.", DateElement::MeridianDots},
    {"P.M.", DateElement::MeridianDots}, {"MONTH", DateElement::MonthName}, {"YYY", DateElement::Year3},
    {"MON", DateElement::MonthAbbrev},   {"DAY", DateElement::DayName},    {"DDD", DateElement::DayOfYear},
    {"YY", DateElement::Year2},          {"RR", DateElement::RoundYear2},  {"MM", DateElement::Month},
    {"MI", DateElement::Minute},         {"DD", DateElement::DayOfMonth},  {"DY", DateElement::DayAbbrev},
    {"HH", DateElement::Hour12},         {"SS", DateElement::Second},      {"AM", DateElement::Meridian},
    {"PM", DateElement::Meridian},       {"FF", DateElement::Fraction},    {"WW", DateElement::WeekOfYear},
    {"IW", DateElement::IsoWeek},        {"FM", DateElement::FillMode},    {"FX", DateElement::ExactMode},
    {"Y", DateElement::Year1},           {"D", DateElement::DayOfWeek},    {"Q", DateElement::Quarter},
    {"W", DateElement::WeekOfMonth},     {"J", DateElement::Julian},
};

// Upper-cases only the text side, so prefix must already be upper case; "mon" matches "MON", and
// text shorter than prefix never matches.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Reads case from the first two characters of the matched keyword: "mon" gives Lower, "Mon"
// Capitalized, and "MON" or "MOn" Upper. written must not be empty, which holds because every
// keyword in the table has at least one character.
NameCase caseOf(std::string_view written) {
    const auto lower = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
    if (lower(written[0])) return NameCase::Lower;
    return written.size() > 1 && lower(written[1]) ? NameCase::Capitalized : NameCase::Upper;
}

bool isPunctuation(char c) { return std::string_view("-/,.;: ").find(c) != std::string_view::npos; }

[[noreturn]] void notRecognized() { throw OraError::dateFormatNotRecognized(); }

}  // namespace

std::vector<DateToken> parseDateModel(std::string_view model) {
    std::vector<DateToken> tokens;
    std::size_t pos = 0;
    while (pos < model.size()) {
        const std::string_view rest = model.substr(pos);
        // A quote opens literal text that runs to the next quote, with no escape for an embedded
        // quote; "" gives an empty Literal and a missing closing quote throws.
        if (rest[0] == '"') {
            const std::size_t close = rest.find('"', 1);
            if (close == std::string_view::npos) notRecognized();
            tokens.push_back({DateElement::Literal, std::string(rest.substr(1, close - 1))});
            pos += close + 1;
            continue;
        }
        const Keyword* match = nullptr;
        for (const Keyword& k : kKeywords)
            if (startsWithNoCase(rest, k.text)) {
                match = &k;
                break;
            }
        if (match != nullptr) {
            DateToken token{match->element, {}, caseOf(rest.substr(0, match->text.size()))};
            pos += match->text.size();
            // Only a digit 1 to 9 right after FF is taken, so "FF3" gives precision 3, while in
            // "FF0" the 0 stays behind and fails as unrecognized.
            if (match->element == DateElement::Fraction && pos < model.size() && model[pos] >= '1' && model[pos] <= '9')
                token.precision = model[pos++] - '0';
            tokens.push_back(token);
        } else if (isPunctuation(rest[0])) {
            tokens.push_back({DateElement::Punctuation, std::string(1, rest[0])});
            ++pos;
        } else {
            notRecognized();
        }
    }
    return tokens;
}

// Every element not listed, including Fraction, Julian and the week and quarter elements, counts
// as numeric.
bool isNumericElement(DateElement e) {
    switch (e) {
        case DateElement::MonthAbbrev: case DateElement::MonthName: case DateElement::DayAbbrev:
        case DateElement::DayName: case DateElement::Meridian: case DateElement::MeridianDots:
        case DateElement::Literal: case DateElement::Punctuation: case DateElement::FillMode:
        case DateElement::ExactMode:
            return false;
        default:
            return true;
    }
}

int elementWidth(const DateToken& token) {
    switch (token.element) {
        case DateElement::Year4: case DateElement::RoundYear4: return 4;
        case DateElement::Year3: case DateElement::DayOfYear: return 3;
        case DateElement::Year1: case DateElement::DayOfWeek: case DateElement::Quarter:
        case DateElement::WeekOfMonth: return 1;
        case DateElement::SecondOfDay: return 5;
        case DateElement::Julian: return 7;
        // Fraction pads to the token's precision: 6 unless FF was followed by a digit.
        case DateElement::Fraction: return token.precision;
        // Two columns for Year2, RoundYear2, Month, DayOfMonth, the hours, Minute, Second and both
        // week-of-year elements; non-numeric elements also land here.
        default: return 2;
    }
}

}  // namespace orx::engine
