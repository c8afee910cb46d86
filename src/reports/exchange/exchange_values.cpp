/*
 * Converts column values to the text an exchange file holds, and back. On writing, numbers and
 * dates (as day numbers) become text that does not depend on the locale, and markup characters are
 * escaped. On reading, numbers are parsed with either decimal separator and turned back into
 * integers, fractional numbers or dates according to the field's kind. Both the writer and the
 * scanner use withCrLf, so line breaks in a value come back as they were written.
 */
#include "reports/exchange/exchange_values.h"

#include "repository/db/day_number.h"

#include <QLocale>

#include <cmath>

namespace orx::reports {
namespace {

// Whole numbers up to 2^53 are exact in a double; they are written without a fraction.
constexpr double kLargestExactInteger = 9007199254740992.0;

// Whole values within 2^53 go through qint64, so 1e15 is written as "1000000000000000" and not
// "1e+15". Other values use the shortest text that reads back to the same double.
QString numberText(double value) {
    if (std::trunc(value) == value && std::fabs(value) <= kLargestExactInteger)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

std::optional<double> parsedNumber(const QString& text) {
    QString plain = text.trimmed();
    // Commas become points, so "3,5" and "3.5" both give 3.5, and the C locale then parses the
    // same way whatever the user's locale is. "1,234.5" becomes "1.234.5", which fails.
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace

QString exchangeValueText(const db::FieldValue& value, ExchangeValueKind kind) {
    if (value.isNull()) return {};
    switch (kind) {
        case ExchangeValueKind::Number: return numberText(value.asNumber());
        case ExchangeValueKind::Date: return numberText(db::dayNumberOf(value.asDateTime()));
        case ExchangeValueKind::Text: return value.asText();
    }
    return {};
}

std::optional<db::FieldValue> exchangeValueOf(const QString& text, ExchangeValueKind kind) {
    if (kind == ExchangeValueKind::Text) return db::FieldValue::text(text);
    const std::optional<double> number = parsedNumber(text);
    if (!number) return std::nullopt;
    // A date is parsed as a number first, so a date text that is no number gives nullopt, just as
    // a number does.
    if (kind == ExchangeValueKind::Date) return db::FieldValue::dateTime(db::dateTimeOfDayNumber(*number));
    // Whole numbers become integers: "7" and "7,0" both give the integer 7, while "7.5" stays a
    // double.
    if (std::trunc(*number) == *number && std::fabs(*number) <= kLargestExactInteger)
        return db::FieldValue::integer(static_cast<qint64>(*number));
    return db::FieldValue::number(*number);
}

QString escapedExchangeText(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    // Single quotes and all other characters pass through unchanged; escaping these four covers
    // both element text and the double-quoted attributes the writer produces.
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '&': escaped += QLatin1String("&amp;"); break;
            case '"': escaped += QLatin1String("&quot;"); break;
            case '<': escaped += QLatin1String("&lt;"); break;
            case '>': escaped += QLatin1String("&gt;"); break;
            default: escaped += c;
        }
    }
    return escaped;
}

QString withCrLf(const QString& text) {
    QString lines = text;
    // The order matters. CR LF pairs are collapsed first, so "a\r\nb" does not become two breaks.
    // Lone CRs then become LF, and every LF is widened last, so "a\rb\nc" gives "a\r\nb\r\nc".
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return lines;
}

}  // namespace orx::reports
