/*
 * Tests how FieldValue reads null, number, text and date values, and the conversion between
 * date-times and day numbers counted from 30 December 1899. Null reads as empty text, zero and an
 * invalid date, and empty text counts as null. Numbers keep the server's text when it is given.
 * Text that is not a number raises DbError 1722.
 */
#include "repository/db/day_number.h"
#include "repository/db/db_error.h"
#include "repository/db/field_value.h"

#include <gtest/gtest.h>

namespace orx::db {
namespace {

TEST(FieldValue, NullReadsAsEmptyZeroAndInvalidDate) {
    const FieldValue null;
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(null.asText(), "");
    EXPECT_EQ(null.asNumber(), 0);
    EXPECT_FALSE(null.asDateTime().isValid());
    EXPECT_TRUE(FieldValue::text("").isNull());
}

TEST(FieldValue, NumbersKeepTheServersText) {
    EXPECT_EQ(FieldValue::number(0.5, ".5").asText(), ".5");
    EXPECT_EQ(FieldValue::number(0.25).asText(), "0.25");
    EXPECT_EQ(FieldValue::integer(12345678901234).asText(), "12345678901234");
    // As an integer, 2.5 rounds up to 3.
    EXPECT_EQ(FieldValue::number(2.5).asInteger(), 3);
    EXPECT_EQ(FieldValue::integer(7).asNumber(), 7.0);
}

TEST(FieldValue, TextConvertsToNumbersOrRaisesInvalidNumber) {
    EXPECT_EQ(FieldValue::text(" 42.5 ").asNumber(), 42.5);
    try {
        FieldValue::text("forty").asNumber();
        FAIL() << "text that is no number converted";
    } catch (const DbError& error) {
        EXPECT_EQ(error.code(), 1722);
        EXPECT_EQ(error.message(), "ORA-01722: invalid number");
    }
}

TEST(FieldValue, DatesReadAsTextAndBack) {
    const QDateTime when(QDate(2024, 2, 29), QTime(23, 59, 58));
    const FieldValue date = FieldValue::dateTime(when);
    EXPECT_EQ(date.asText(), "2024-02-29 23:59:58");
    EXPECT_EQ(FieldValue::text(date.asText()).asDateTime(), when);
}

TEST(DayNumber, CountsDaysFromTheLastDayOf1899) {
    struct Case { QDateTime when; double day; };
    // Worked: 1900-01-01 18:00 is two days after day zero plus 18/24, giving 2.75. 1899-12-29
    // 06:00 is -1 plus 0.25, giving -0.75, so the fraction adds time even on negative days.
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(18, 0)), 2.75},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -0.75},
        {QDateTime(QDate(2000, 1, 1), QTime(12, 0)), 36526.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when.toString(Qt::ISODate).toStdString());
        EXPECT_DOUBLE_EQ(dayNumberOf(c.when), c.day);
        EXPECT_EQ(dateTimeOfDayNumber(c.day), c.when);
    }
}

TEST(DayNumber, RoundsToTheNearestMillisecond) {
    // A value 0.4 ms short of the end of 2000-01-01 rounds up to midnight starting 2000-01-02.
    const double justBeforeMidnight = 36526.0 + (86400000.0 - 0.4) / 86400000.0;
    EXPECT_EQ(dateTimeOfDayNumber(justBeforeMidnight), QDateTime(QDate(2000, 1, 2), QTime(0, 0)));
}

}  // namespace
}  // namespace orx::db
