/*
 * Tests truncation, rounding and month or weekday arithmetic on dates held as day numbers. Cases
 * are written as date text through at and read back through iso, so a failure shows a readable
 * date. Errors are compared by the code that oraCode returns.
 */
#include <gtest/gtest.h>

#include "date_test_support.h"

namespace orx::engine {
namespace {

using test::at;
using test::iso;
using test::oraCode;

// Every model is applied to one Saturday afternoon, so each truncation drops a different part of
// the same moment.
TEST(TruncAndRoundDate, CutToTheNamedPeriod) {
    const double saturday = at("2024-08-17 15:45:30");
    const struct {
        const char* model;
        const char* truncated;
        const char* rounded;
    } cases[] = {
        {"DD", "2024-08-17 00:00:00", "2024-08-18 00:00:00"},
        {"HH24", "2024-08-17 15:00:00", "2024-08-17 16:00:00"},
        {"MI", "2024-08-17 15:45:00", "2024-08-17 15:46:00"},
        {"MM", "2024-08-01 00:00:00", "2024-09-01 00:00:00"},
        {"mon", "2024-08-01 00:00:00", "2024-09-01 00:00:00"},
        {"YYYY", "2024-01-01 00:00:00", "2025-01-01 00:00:00"},
        {"YEAR", "2024-01-01 00:00:00", "2025-01-01 00:00:00"},
        {"Q", "2024-07-01 00:00:00", "2024-10-01 00:00:00"},
        {"IW", "2024-08-12 00:00:00", "2024-08-19 00:00:00"},
        {"DAY", "2024-08-11 00:00:00", "2024-08-18 00:00:00"},
        {"D", "2024-08-11 00:00:00", "2024-08-18 00:00:00"},
        {"W", "2024-08-15 00:00:00", "2024-08-15 00:00:00"},
        {"WW", "2024-08-12 00:00:00", "2024-08-19 00:00:00"},
        {"CC", "2001-01-01 00:00:00", "2001-01-01 00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(iso(truncDate(saturday, c.model)), c.truncated) << c.model;
        EXPECT_EQ(iso(roundDate(saturday, c.model)), c.rounded) << c.model;
    }
}

// Each date sits just before the point where rounding would move up, so it stays at the start of
// its period.
TEST(TruncAndRoundDate, RoundStaysInTheFirstHalfOfAPeriod) {
    // With no model the unit is the day: one second before noon still rounds down.
    EXPECT_EQ(iso(roundDate(at("2024-08-15 11:59:59"))), "2024-08-15 00:00:00");
    // The 15th at 23:00 is still in the first half of a 29-day month under the MM model.
    EXPECT_EQ(iso(roundDate(at("2024-02-15 23:00:00"), "MM")), "2024-02-01 00:00:00");
    EXPECT_EQ(iso(roundDate(at("2024-06-30 23:59:59"), "YYYY")), "2024-01-01 00:00:00");
    EXPECT_EQ(iso(roundDate(at("2024-08-15 10:29:29"), "HH")), "2024-08-15 10:00:00");
    EXPECT_EQ(iso(truncDate(at("2024-08-15 10:29:29"))), "2024-08-15 00:00:00");
}

TEST(TruncAndRoundDate, UnknownModelIsOra01821) {
    // Unknown models raise an error code even when the date is the day number 0.
    EXPECT_EQ(oraCode([] { truncDate(0, "XX"); }), 1821);
    EXPECT_EQ(oraCode([] { roundDate(0, "DDDD"); }), 1821);
}

// When the start is the last day of its month, the result is the last day of the target month. Any
// other day keeps its day number, and the time of day is carried over.
TEST(AddMonths, KeepsMonthEndsAtMonthEnds) {
    const struct {
        const char* from;
        int months;
        const char* to;
    } cases[] = {
        {"2024-01-31 00:00:00", 1, "2024-02-29 00:00:00"},
        {"2023-01-31 00:00:00", 1, "2023-02-28 00:00:00"},
        {"2024-02-29 00:00:00", 12, "2025-02-28 00:00:00"},
        {"2024-02-29 00:00:00", 1, "2024-03-31 00:00:00"},
        {"2023-02-28 00:00:00", 1, "2023-03-31 00:00:00"},
        {"2024-02-28 00:00:00", 1, "2024-03-28 00:00:00"},
        {"2024-03-31 00:00:00", -1, "2024-02-29 00:00:00"},
        {"2024-05-15 10:20:30", -5, "2023-12-15 10:20:30"},
        {"2024-01-15 00:00:00", 0, "2024-01-15 00:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(iso(addMonths(at(c.from), c.months)), c.to) << c.from << " " << c.months;
    // Going past the last supported month raises an error code.
    EXPECT_EQ(oraCode([] { addMonths(at("9999-12-01 00:00:00"), 1); }), 1841);
}

// Whole months come out as integers when both days have the same day number or are both month
// ends. Other pairs add a fraction based on 31-day months that includes the time of day.
TEST(MonthsBetween, CountsWholeMonthsAndThirtyFirsts) {
    const struct {
        const char* later;
        const char* earlier;
        double months;
    } cases[] = {
        {"2024-03-31 00:00:00", "2024-02-29 00:00:00", 1},
        {"2024-03-15 10:00:00", "2024-01-15 23:00:00", 2},
        {"2024-01-01 00:00:00", "2024-03-01 00:00:00", -2},
        {"2024-03-01 00:00:00", "2024-01-31 00:00:00", 2 - 30.0 / 31},
        {"2024-01-02 12:00:00", "2024-01-01 00:00:00", 1.5 / 31},
        {"2023-02-28 00:00:00", "2022-02-28 00:00:00", 12},
    };
    // Fractions of 31 are not exact in binary, so the check uses a tolerance.
    for (const auto& c : cases) EXPECT_NEAR(monthsBetween(at(c.later), at(c.earlier)), c.months, 1e-12) << c.later;
}

TEST(LastDayAndNextDay, KeepTheTimeOfDay) {
    EXPECT_EQ(iso(lastDay(at("2024-02-10 08:00:00"))), "2024-02-29 08:00:00");
    EXPECT_EQ(iso(lastDay(at("2023-02-10 00:00:00"))), "2023-02-28 00:00:00");
    EXPECT_EQ(iso(lastDay(at("2024-12-05 00:00:00"))), "2024-12-31 00:00:00");
    const double saturday = at("2024-08-17 09:15:00");
    EXPECT_EQ(iso(nextDay(saturday, "MONDAY")), "2024-08-19 09:15:00");
    // The name is matched regardless of case and may be abbreviated, and a weekday equal to the
    // start day moves a full week ahead.
    EXPECT_EQ(iso(nextDay(saturday, "sat")), "2024-08-24 09:15:00");
    EXPECT_EQ(iso(nextDay(saturday, "Sunday")), "2024-08-18 09:15:00");
    EXPECT_EQ(oraCode([&] { nextDay(saturday, "Funday"); }), 1846);
}

}  // namespace
}  // namespace orx::engine
