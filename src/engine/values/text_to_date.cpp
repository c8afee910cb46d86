/*
 * Implements TO_DATE. parseDate turns the reference time into civil fields and tokenises the model
 * with parseDateModel. DateTextReader then walks those tokens over the text once, recording only
 * the fields the text supplies. assemble validates those fields with Oracle's error codes and
 * fills the rest from the reference time before converting to a day number. Without FX the reader
 * skips non-alphanumeric characters between fields and may stop early; FX makes punctuation and
 * field widths exact.
 */
#include <cctype>
#include <cmath>
#include <optional>

#include "engine/values/date_model.h"
#include "engine/values/date_names.h"
#include "engine/values/ora_error.h"
#include "engine/values/oracle_date.h"

namespace orx::engine {
namespace {

// The J value of day zero: subtracting it turns a Julian day into this engine's day number.
constexpr long kJulianOfDayZero = 2415019;
constexpr long kLastJulian = 5373484;

bool isAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The fields a text supplies; whatever stays unset takes Oracle's default.
struct DateFields {
    // Optional fields stay unset unless the text supplies them, so assemble can tell a missing
    // field from one that was read. Minute, second and fraction simply default to zero.
    std::optional<int> year, month, day, dayOfYear, hour, secondOfDay;
    std::optional<long> julian;
    std::optional<bool> pm;
    int minute = 0;
    int second = 0;
    int microsecond = 0;
    bool twelveHourClock = false;
};

class DateTextReader {
public:
    DateTextReader(std::string_view text, std::vector<DateToken> tokens, const CivilTime& now)
        : text_(text), tokens_(std::move(tokens)), now_(now) {}

    DateFields read() {
        for (index_ = 0; index_ < tokens_.size(); ++index_) {
            const DateToken& token = tokens_[index_];
            // FM toggles, so a second FM switches fill mode back off, whereas FX stays on for the
            // rest of the model.
            if (token.element == DateElement::FillMode) {
                fill_ = !fill_;
            } else if (token.element == DateElement::ExactMode) {
                exact_ = true;
            } else if (!exact_ && atEndIgnoringSeparators()) {
                // Example: "05-JAN" read with "DD-MON-YYYY" stops at the second hyphen token, so
                // the year defaults to the reference year.
                break;  // Oracle lets the text stop early; the rest takes defaults
            } else {
                readToken(token);
            }
        }
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
        // Only trailing spaces may remain, so "05-JAN-2024 x" fails here.
        if (pos_ < text_.size()) throw OraError(1830, "date format picture ends before converting entire input string");
        return fields_;
    }

private:
    bool atEndIgnoringSeparators() const {
        std::size_t p = pos_;
        while (p < text_.size() && !isAlnum(text_[p])) ++p;
        return p >= text_.size();
    }

    void skipSeparators() {
        if (!exact_)
            while (pos_ < text_.size() && !isAlnum(text_[pos_])) ++pos_;
    }

    void readToken(const DateToken& token) {
        switch (token.element) {
            case DateElement::Punctuation: readPunctuation(token.text); break;
            case DateElement::Literal: readLiteral(token.text); break;
            case DateElement::MonthAbbrev: case DateElement::MonthName: fields_.month = readMonthName(); break;
            case DateElement::DayAbbrev: case DateElement::DayName: readDayName(); break;
            case DateElement::Meridian: case DateElement::MeridianDots: readMeridian(); break;
            case DateElement::Quarter: case DateElement::WeekOfYear: case DateElement::IsoWeek:
            case DateElement::WeekOfMonth:
                throw OraError(1820, "format code cannot appear in date input format");
            default: readNumber(token);
        }
    }

    void readPunctuation(const std::string& p) {
        // Without FX any punctuation just skips separators, so "2024/01/05" fits "YYYY-MM-DD".
        // With FX the punctuation must appear verbatim.
        if (!exact_) {
            skipSeparators();
            return;
        }
        if (text_.substr(pos_, p.size()) != p) throw OraError::literalDoesNotMatchFormat();
        pos_ += p.size();
    }

    void readLiteral(const std::string& literal) {
        // Leading spaces in the text are skipped unless the literal itself starts with a space.
        // Characters then match case-insensitively.
        if (!exact_)
            while (pos_ < text_.size() && text_[pos_] == ' ' && literal.front() != ' ') ++pos_;
        for (char expected : literal) {
            if (pos_ >= text_.size() || std::toupper(static_cast<unsigned char>(text_[pos_])) !=
                                            std::toupper(static_cast<unsigned char>(expected)))
                throw OraError::literalDoesNotMatchFormat();
            ++pos_;
        }
    }

    // Skips separators and then takes letters only, so "JAN2024" yields "JAN" and leaves the
    // digits for the next token.
    std::string_view word() {
        skipSeparators();
        const std::size_t start = pos_;
        while (pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        return text_.substr(start, pos_ - start);
    }

    int readMonthName() {
        const int index = findName(word(), kMonthNames, 12);
        if (index < 0) throw OraError(1843, "not a valid month");
        // The zero-based index becomes the month number.
        return index + 1;
    }

    void readDayName() {
        // The day name is checked but not stored, so it never changes the resulting date.
        if (findName(word(), kDayNames, 7) < 0) throw OraError::notADayOfTheWeek();
    }

    void readMeridian() {
        skipSeparators();
        std::string marker;
        while (pos_ < text_.size() && (std::isalpha(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.'))
            marker += static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++])));
        // The marker is checked before marker[0] is read, so an empty marker ends here with
        // ORA-01855.
        if (marker != "AM" && marker != "PM" && marker != "A.M." && marker != "P.M.")
            throw OraError(1855, "AM/A.M. or PM/P.M. required");
        fields_.pm = marker[0] == 'P';
    }

    // A two-digit year element also takes four digits when nothing numeric follows it directly.
    int widthFor(const DateToken& token) const {
        const bool shortYear = token.element == DateElement::Year2 || token.element == DateElement::RoundYear2;
        const bool numericNext = index_ + 1 < tokens_.size() && isNumericElement(tokens_[index_ + 1].element);
        // Example: in "DD-MON-YY" the trailing YY reads "2024" whole, while a numeric element
        // directly after YY keeps it to its own width.
        return shortYear && !numericNext ? 4 : elementWidth(token);
    }

    void readNumber(const DateToken& token) {
        skipSeparators();
        if (token.element == DateElement::Month && pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) {
            fields_.month = readMonthName();  // MM also reads month names, as Oracle allows
            return;
        }
        const int width = widthFor(token);
        const std::size_t start = pos_;
        long value = 0;
        // Digits stop at the element's width, which lets one run of digits split across adjacent
        // numeric fields.
        while (pos_ < text_.size() && pos_ - start < static_cast<std::size_t>(width) && isDigit(text_[pos_]))
            value = value * 10 + (text_[pos_++] - '0');
        const int digits = static_cast<int>(pos_ - start);
        if (digits == 0) throw OraError(1858, "a non-numeric character was found where a numeric was expected");
        // Under FX and without FM, fewer digits than the element's width is an error.
        if (exact_ && !fill_ && digits < width) throw OraError(1862, "the numeric value does not match the length of the format item");
        store(token, value, digits);
    }

    int yearFrom(long value, int digits, DateElement element) const {
        const int v = static_cast<int>(value);
        switch (element) {
            case DateElement::Year4: return v;
            // With a reference year of 2024, YYY gives 2000+v, Y gives 2020+v, and two-digit YY
            // gives 2000+v.
            case DateElement::Year3: return now_.year - now_.year % 1000 + v;
            case DateElement::Year1: return now_.year - now_.year % 10 + v;
            case DateElement::Year2: return digits > 2 ? v : now_.year - now_.year % 100 + v;
            // RR reads 00-49 as 20xx and 50-99 as 19xx, so 49 is 2049 and 50 is 1950. Three or
            // more digits are taken as the full year.
            default: return digits > 2 ? v : v + (v < 50 ? 2000 : 1900);  // RR, RRRR
        }
    }

    void store(const DateToken& token, long value, int digits) {
        const int v = static_cast<int>(value);
        switch (token.element) {
            case DateElement::Year4: case DateElement::Year3: case DateElement::Year2: case DateElement::Year1:
            case DateElement::RoundYear4: case DateElement::RoundYear2:
                fields_.year = yearFrom(value, digits, token.element);
                break;
            case DateElement::Month: fields_.month = v; break;
            case DateElement::DayOfMonth: fields_.day = v; break;
            case DateElement::DayOfYear: fields_.dayOfYear = v; break;
            case DateElement::DayOfWeek:
                // The day-of-week number is only range-checked; like day names, it is not stored.
                if (v < 1 || v > 7) throw OraError::notADayOfTheWeek();
                break;
            case DateElement::Hour12: fields_.hour = v; fields_.twelveHourClock = true; break;
            case DateElement::Hour24: fields_.hour = v; break;
            case DateElement::Minute: fields_.minute = v; break;
            case DateElement::Second: fields_.second = v; break;
            case DateElement::SecondOfDay: fields_.secondOfDay = v; break;
            case DateElement::Fraction:
                // Scales the digits read to microseconds, so "5" becomes 500000 and "123" becomes
                // 123000.
                fields_.microsecond = static_cast<int>(value * std::pow(10, 6 - digits) + 0.5);
                break;
            // Every other numeric element is stored as the Julian day.
            default: fields_.julian = value;
        }
    }

    // A view of the caller's text, so the reader must not outlive it. parseDate keeps to this by
    // using the reader within a single expression.
    std::string_view text_;
    std::vector<DateToken> tokens_;
    CivilTime now_;
    DateFields fields_;
    // The token being read is kept as a member so that widthFor can look at the token after it.
    std::size_t index_ = 0;
    std::size_t pos_ = 0;
    bool fill_ = false;
    bool exact_ = false;
};

void check(bool ok, int code, const char* message) {
    if (!ok) throw OraError(code, message);
}

int hourOf(const DateFields& f) {
    // No hour in the text means midnight.
    if (!f.hour) return 0;
    const int h = *f.hour;
    if (f.twelveHourClock || f.pm) {
        check(h >= 1 && h <= 12, 1849, "hour must be between 1 and 12");
        // With AM/PM, 12 AM maps to 0, 12 PM to 12 and 3 PM to 15. HH12 without a meridian keeps
        // the hour as read.
        return f.pm ? h % 12 + (*f.pm ? 12 : 0) : h;
    }
    check(h >= 0 && h <= 23, 1850, "hour must be between 0 and 23");
    return h;
}

CivilTime timeOfDay(const DateFields& f) {
    CivilTime t;
    if (f.secondOfDay) {
        // Seconds past midnight override hour, minute and second, so 3725 gives 01:02:05.
        check(*f.secondOfDay >= 0 && *f.secondOfDay <= 86399, 1853, "seconds in day must be between 0 and 86399");
        t.hour = *f.secondOfDay / 3600;
        t.minute = *f.secondOfDay / 60 % 60;
        t.second = *f.secondOfDay % 60;
    } else {
        t.hour = hourOf(f);
        check(f.minute >= 0 && f.minute <= 59, 1851, "minutes must be between 0 and 59");
        check(f.second >= 0 && f.second <= 59, 1852, "seconds must be between 0 and 59");
        t.minute = f.minute;
        t.second = f.second;
    }
    t.microsecond = f.microsecond;
    return t;
}

double assemble(const DateFields& f, const CivilTime& now) {
    CivilTime t = timeOfDay(f);
    // Only the Julian path adds this fraction to a whole day; the other paths rebuild the date
    // from t's time fields.
    const double timeFraction = toDayNumber(t);  // t still sits on day zero
    // A Julian day overrides every other date field, so this path returns before year, month or
    // day are looked at.
    if (f.julian) {
        check(*f.julian >= 1 && *f.julian <= kLastJulian, 1854, "julian date must be between 1 and 5373484");
        return static_cast<double>(*f.julian - kJulianOfDayZero) + timeFraction;
    }
    t.year = f.year.value_or(now.year);
    check(t.year >= 1 && t.year <= 9999, 1841, "(full) year must be between -4713 and +9999, and not be 0");
    // A day of year counts from January 1 and ignores any month or day, so day 60 is February 29
    // in a leap year.
    if (f.dayOfYear) {
        check(*f.dayOfYear >= 1 && *f.dayOfYear <= (isLeapYear(t.year) ? 366 : 365), 1848,
              "day of year must be between 1 and 365 (366 for leap year)");
        return toDayNumber({t.year, 1, 1, t.hour, t.minute, t.second, t.microsecond}) + *f.dayOfYear - 1;
    }
    t.month = f.month.value_or(now.month);
    check(t.month >= 1 && t.month <= 12, 1843, "not a valid month");
    t.day = f.day.value_or(1);
    // The day is checked against its own month, so 31 APR, or 29 FEB in a non-leap year, fails
    // with ORA-01847.
    check(t.day >= 1 && t.day <= daysInMonth(t.year, t.month), 1847,
          "day of month must be between 1 and last day of month");
    return toDayNumber(t);
}

}  // namespace

double parseDate(std::string_view text, std::string_view model, double referenceNow) {
    const CivilTime now = toCivilTime(referenceNow);
    return assemble(DateTextReader(text, parseDateModel(model), now).read(), now);
}

}  // namespace orx::engine
