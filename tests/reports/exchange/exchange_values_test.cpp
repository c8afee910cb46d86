/*
 * Checks the exchange text form of values in both directions. Under a German default locale,
 * numbers and date-times are still written with a point. Reading accepts a point or a comma and
 * refuses anything that is not wholly a number. It also checks the markup-escaping and CRLF
 * helpers.
 */
#include "reports/exchange/exchange_values.h"

#include "../../support/repository_fixture.h"

#include <QLocale>

namespace orx::testing {
namespace {

using reports::ExchangeValueKind;

TEST(ExchangeValuesTest, NumbersAndDatesAreWrittenWithAPointWhateverTheLocale) {
    // The default locale is saved and restored at the end because setDefault changes it for the
    // whole process; EXPECT failures do not return early, so the restore still runs.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(reports::exchangeValueText(db::FieldValue::number(12.25), ExchangeValueKind::Number), "12.25");
    EXPECT_EQ(reports::exchangeValueText(db::FieldValue::integer(-1), ExchangeValueKind::Number), "-1");
    EXPECT_EQ(reports::exchangeValueText(db::FieldValue::number(0.1), ExchangeValueKind::Number), "0.1");
    // A date is written as a day count with the time as its fraction: six in the morning adds a
    // quarter day, giving .25.
    EXPECT_EQ(reports::exchangeValueText(db::FieldValue::dateTime(QDateTime(QDate(2026, 3, 1), QTime(6, 0))),
                                         ExchangeValueKind::Date),
              "46082.25");
    // An empty FieldValue writes as an empty string, not as zero.
    EXPECT_EQ(reports::exchangeValueText(db::FieldValue(), ExchangeValueKind::Number), "");
    QLocale::setDefault(saved);
}

TEST(ExchangeValuesTest, ReadingAcceptsEitherSeparatorAndRefusesWhatIsNoNumber) {
    struct Case {
        const char* text;
        std::optional<double> number;
    };
    // 1.5x is refused outright, so reading does not stop at the first character that is not a
    // number and keep the prefix.
    for (const Case& c : {Case{"1.5", 1.5}, Case{"1,5", 1.5}, Case{"-3", -3.0}, Case{"1e+20", 1e20},
                          Case{"abc", std::nullopt}, Case{"1.5x", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        const auto value = reports::exchangeValueOf(QString::fromLatin1(c.text), ExchangeValueKind::Number);
        ASSERT_EQ(value.has_value(), c.number.has_value());
        if (value) {
            EXPECT_DOUBLE_EQ(value->asNumber(), *c.number);
        }
    }
    // Dates read the same day-count form with a comma allowed; the .5 fraction comes back as noon.
    const auto date = reports::exchangeValueOf(QStringLiteral("46082,5"), ExchangeValueKind::Date);
    ASSERT_TRUE(date);
    EXPECT_EQ(date->asDateTime(), QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
}

TEST(ExchangeValuesTest, MarkupCharactersBecomeEntitiesAndLineBreaksCrLf) {
    EXPECT_EQ(reports::escapedExchangeText(QStringLiteral("a & \"b\" <c>")),
              QStringLiteral("a &amp; &quot;b&quot; &lt;c&gt;"));
    // Each break form, lone LF, CRLF and lone CR, becomes exactly one CRLF; an existing CRLF is
    // not doubled.
    EXPECT_EQ(reports::withCrLf(QStringLiteral("a\nb\r\nc\rd")), QStringLiteral("a\r\nb\r\nc\r\nd"));
}

}  // namespace
}  // namespace orx::testing
