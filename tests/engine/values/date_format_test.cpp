/*
 * Tests conversion between calendar fields and day numbers, and formatting and parsing of dates
 * under format models. Each formatting or parsing case is one model, text and expected result,
 * checked in a loop, with failures tagged by the model or text. The last test feeds formatDate
 * output back into parseDate, so the two functions must agree on every model used there.
 */
#include <gtest/gtest.h>

#include "date_test_support.h"

namespace orx::engine {
namespace {

using test::at;
using test::iso;
using test::oraCode;

TEST(CivilTime, DayNumbersCountFromThe30thOfDecember1899) {
    // Day 0 is the epoch, and each day adds 1.0.
    EXPECT_EQ(toDayNumber({1899, 12, 30}), 0.0);
    EXPECT_EQ(toDayNumber({1900, 1, 1}), 2.0);
    EXPECT_EQ(toDayNumber({2000, 1, 1}), 36526.0);
    // Twelve hours adds half a day, so noon on the day after the epoch is 1.5.
    EXPECT_EQ(toDayNumber({1899, 12, 31, 12}), 1.5);
    // A negative number counts back from the epoch: -1.25 is a day and a quarter before it, which
    // lands at 18:00 two days before day zero.
    EXPECT_EQ(toCivilTime(-1.25), (CivilTime{1899, 12, 28, 18}));
    EXPECT_EQ(toCivilTime(toDayNumber({1, 1, 1})), (CivilTime{1, 1, 1}));
    EXPECT_EQ(toCivilTime(toDayNumber({9999, 12, 31, 23, 59, 59})), (CivilTime{9999, 12, 31, 23, 59, 59}));
}

TEST(CivilTime, EverySecondOfADayReadsBackExactly) {
    // Every second of one day goes through a full round trip. ASSERT_EQ stops at the first
    // mismatch instead of reporting all 86400 seconds.
    for (int second = 0; second < 86400; ++second) {
        const CivilTime t{2024, 2, 29, second / 3600, second / 60 % 60, second % 60};
        ASSERT_EQ(toCivilTime(toDayNumber(t)), t) << second;
    }
}

TEST(FormatDate, WritesEveryElement) {
    // The seventh field carries microseconds, which the FF elements below print.
    const double tuesday = toDayNumber({2024, 3, 5, 14, 7, 9, 123456});
    const struct {
        const char* model;
        const char* text;
    } cases[] = {
        {"YYYY-MM-DD HH24:MI:SS", "2024-03-05 14:07:09"},
        {"DD-MON-RR", "05-MAR-24"},
        {"dd Mon rr hh24:mi", "05 Mar 24 14:07"},
        {"Month", "March    "},
        {"FMMonth", "March"},
        {"month", "march    "},
        {"DAY", "TUESDAY  "},
        {"Dy D", "Tue 3"},
        {"HH:MI AM", "02:07 PM"},
        {"HH12 a.m.", "02 p.m."},
        {"DDD Q WW W IW", "065 1 10 1 10"},
        {"J", "2460375"},
        {"SSSSS", "50829"},
        {"FMDD/MM/YYYY", "5/3/2024"},
        {"YYY YY Y RRRR", "024 24 4 2024"},
        {"\"Quarter\" Q, \"day\" DDD", "Quarter 1, day 065"},
        {"HH24:MI:SS.FF3", "14:07:09.123"},
        {"SS.FF", "09.123456"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatDate(tuesday, c.model), c.text) << c.model;
    EXPECT_EQ(formatDate(toDayNumber({5, 1, 1}), "YYYY"), "0005");
    // Half past midnight prints as 12 on the 12-hour clock.
    EXPECT_EQ(formatDate(toDayNumber({2024, 1, 1, 0, 30}), "HH:MI AM"), "12:30 AM");
}

TEST(FormatDate, UnknownElementsRaiseOra01821) {
    // The three models hold an unknown element, an unclosed quote and an hour of 25.
    for (const char* model : {"YYYY-XX", "DD \"open", "HH25"})
        EXPECT_EQ(oraCode([&] { formatDate(0, model); }), 1821) << model;
}

// Fields that are missing from the text take the year and month of the reference date and the
// first day of the month, and the time defaults to midnight.
TEST(ParseDate, IsLenientTheWayOracleIs) {
    const double june15 = at("2024-06-15 10:00:00");
    const struct {
        const char* text;
        const char* model;
        const char* date;
    } cases[] = {
        {"2024-03-05 14:07:09", "YYYY-MM-DD HH24:MI:SS", "2024-03-05 14:07:09"},
        {"05-MAR-24", "DD-MON-RR", "2024-03-05 00:00:00"},
        {"05-mar-99", "DD-MON-RR", "1999-03-05 00:00:00"},
        {"05-MAR-2024", "DD-MON-RR", "2024-03-05 00:00:00"},
        {"05-March-2024", "DD-MON-YYYY", "2024-03-05 00:00:00"},
        {"05-Mar-2024", "DD-MONTH-YYYY", "2024-03-05 00:00:00"},
        {"5/3/2024", "DD/MM/YYYY", "2024-03-05 00:00:00"},
        {"2024.03.05", "YYYY-MM-DD", "2024-03-05 00:00:00"},
        {"20240305", "YYYYMMDD", "2024-03-05 00:00:00"},
        {"240305", "YYMMDD", "2024-03-05 00:00:00"},
        {"02:07 PM", "HH:MI AM", "2024-06-01 14:07:00"},
        {"12:30 a.m.", "HH:MI A.M.", "2024-06-01 00:30:00"},
        {"10:30", "hh24:mi", "2024-06-01 10:30:00"},
        {"2024", "YYYY-MM-DD", "2024-06-01 00:00:00"},
        {"2024-065", "YYYY-DDD", "2024-03-05 00:00:00"},
        {"2460375", "J", "2024-03-05 00:00:00"},
        {"2024-03-05 50829", "YYYY-MM-DD SSSSS", "2024-03-05 14:07:09"},
        {"Tuesday 05 of March", "Day DD \"of\" Month", "2024-03-05 00:00:00"},
        {" 2024-03-05 ", "YYYY-MM-DD", "2024-03-05 00:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(iso(parseDate(c.text, c.model, june15)), c.date) << c.text << " / " << c.model;
}

TEST(ParseDate, KeepsFractionalSeconds) {
    const CivilTime t = toCivilTime(parseDate("2024-03-05 14:07:09.123", "YYYY-MM-DD HH24:MI:SS.FF3", 0));
    EXPECT_EQ(t, (CivilTime{2024, 3, 5, 14, 7, 9, 123000}));
}

TEST(ParseDate, BadTextRaisesOraclesErrors) {
    const struct {
        const char* text;
        const char* model;
        int code;
    } cases[] = {
        {"2024-13-01", "YYYY-MM-DD", 1843},
        {"05-XYZ-24", "DD-MON-RR", 1843},
        {"2024-02-30", "YYYY-MM-DD", 1847},
        {"2023-02-29", "YYYY-MM-DD", 1847},
        {"2024-01-05 extra", "YYYY-MM-DD", 1830},
        {"25:00", "HH24:MI", 1850},
        {"13:00 PM", "HH:MI AM", 1849},
        {"10:60", "HH24:MI", 1851},
        {"10:10:61", "HH24:MI:SS", 1852},
        {"10:10 XM", "HH24:MI AM", 1855},
        {"ab-01-01", "YYYY-MM-DD", 1858},
        {"2023-366", "YYYY-DDD", 1848},
        {"0000-01-01", "YYYY-MM-DD", 1841},
        {"2024 1", "YYYY Q", 1820},
        {"2024", "YYYY-XX", 1821},
        {"Funday 05", "DY DD", 1846},
        {"2024/01/05", "FXYYYY-MM-DD", 1861},
        {"2024-1-05", "FXYYYY-MM-DD", 1862},
        {"05 to 03", "DD \"of\" MM", 1861},
    };
    for (const auto& c : cases)
        EXPECT_EQ(oraCode([&] { parseDate(c.text, c.model, 0); }), c.code) << c.text << " / " << c.model;
}

TEST(ParseDate, ReadsBackWhatFormatDateWrites) {
    // Each model is run with each date, covering names, 12-hour times, FM, fields written without
    // separators, quoted text and Julian day plus seconds.
    const char* models[] = {"DD-MON-YYYY HH24:MI:SS", "dd Mon rr hh24:mi:ss", "FMMonth DD, YYYY HH:MI:SS PM",
                            "YYYYMMDDHH24MISS", "Day, DD.MM.YYYY \"at\" HH24:MI:SS", "J SSSSS"};
    const char* dates[] = {"2024-02-29 23:59:59", "1999-12-31 00:00:00", "2049-07-04 12:00:01", "1950-01-01 06:30:00"};
    for (const char* model : models)
        for (const char* date : dates)
            EXPECT_EQ(iso(parseDate(formatDate(at(date), model), model, 0)), date) << model;
}

}  // namespace
}  // namespace orx::engine
