/*
 * Table-driven checks of the orx_ conversion and date functions. Each case's SQL expression is
 * evaluated through the fixture's in-memory connection and compared with an expected Value. In the
 * error test, the failure message must instead begin with a given Oracle error code. Dates enter
 * the SQL as day-number doubles built by day() and written with literal(), so each function sees
 * the exact value.
 */
#include "function_fixture.h"

namespace orx::engine::test {
namespace {

using ConversionFunctions = FunctionTest;

TEST_F(ConversionFunctions, ConvertBetweenNumbersDatesAndText) {
    // Built once and shared: the formatted-output cases must print this day number, and the
    // 'YYYY-MM-DD HH24:MI:SS' parse case must return exactly it.
    const double tuesday = day(2024, 3, 5, 14, 7, 9);
    const std::string d = literal(tuesday);
    const struct {
        std::string expression;
        // The expected Value also fixes the result's kind: orx_to_number(' 42 ') must be the
        // integer 42, while '1,234.5' and 7.5 come back as reals. A time-only orx_to_date takes
        // its date from the frozen clock's month, so '18:30' lands on 2024-06-01.
        Value result;
    } cases[] = {
        {"orx_to_char_num(5.0)", text("5")},
        {"orx_to_char_num(1234.5, '9,999.99')", text(" 1,234.50")},
        {"orx_to_char_num('12', 'FM000')", text("012")},
        {"orx_to_char_num(5, null)", null()},
        {"orx_to_char_date(" + d + ", 'dd Mon rr hh24:mi:ss')", text("05 Mar 24 14:07:09")},
        {"orx_to_char_date(" + d + ")", text("05-MAR-24")},
        {"orx_date_to_text(" + d + ")", text("05-MAR-24")},
        {"orx_to_char_date(null, 'YYYY')", null()},
        {"orx_to_number(' 42 ')", integer(42)},
        {"orx_to_number('1,234.5', '9G999D9')", real(1234.5)},
        {"orx_to_number(7.5)", real(7.5)},
        {"orx_to_number('')", null()},
        {"orx_to_date('05-MAR-24')", real(day(2024, 3, 5))},
        {"orx_to_date('2024-03-05 14:07:09', 'YYYY-MM-DD HH24:MI:SS')", real(tuesday)},
        {"orx_to_date('18:30', 'HH24:MI')", real(day(2024, 6, 1, 18, 30))},
        {"orx_to_date(null, 'YYYY')", null()},
        {"orx_rawtohex('AB')", text("4142")},
        {"orx_rawtohex(x'0aff')", text("0AFF")},
        {"hex(orx_hextoraw('0aff'))", text("0AFF")},
        {"hex(orx_hextoraw('ABC'))", text("0ABC")},
        {"hex(orx_hextoraw(0))", text("00")},
        {"orx_hextoraw('')", null()},
    };
    // Streaming the expression into the failure message names the failing case, since all cases
    // share one assertion.
    for (const auto& c : cases) EXPECT_EQ(eval(c.expression), c.result) << c.expression;
}

TEST_F(ConversionFunctions, DateFunctionsWorkOnDayNumbers) {
    // For this Saturday, 2024-08-17 15:45:30, truncating drops the time and 'MM' goes back to the
    // 1st. Rounding to 'YYYY' gives 2025-01-01, since August is in the second half of the year.
    // Adding one month to 31 January gives 29 February in this leap year, and months_between of
    // two month-ends is exactly 1.
    const std::string saturday = literal(day(2024, 8, 17, 15, 45, 30));
    const struct {
        std::string expression;
        Value result;
    } cases[] = {
        {"orx_trunc_date(" + saturday + ")", real(day(2024, 8, 17))},
        {"orx_trunc_date(" + saturday + ", 'MM')", real(day(2024, 8, 1))},
        {"orx_round_date(" + saturday + ", 'YYYY')", real(day(2025, 1, 1))},
        {"orx_add_months(" + literal(day(2024, 1, 31)) + ", 1)", real(day(2024, 2, 29))},
        {"orx_last_day(" + literal(day(2023, 2, 3)) + ")", real(day(2023, 2, 28))},
        {"orx_next_day(" + literal(day(2024, 8, 17)) + ", 'monday')", real(day(2024, 8, 19))},
        {"orx_months_between(" + literal(day(2024, 3, 31)) + ", " + literal(day(2024, 2, 29)) + ")",
         integer(1)},
        {"orx_trunc_date(null)", null()},
    };
    for (const auto& c : cases) EXPECT_EQ(eval(c.expression), c.result) << c.expression;
}

TEST_F(ConversionFunctions, ReportOracleErrors) {
    const struct {
        const char* expression;
        const char* errorPrefix;
    } cases[] = {
        {"orx_to_number('12a')", "ORA-01722"},
        {"orx_to_number('1234', '99')", "ORA-01722"},
        {"orx_to_char_num(5, '9X9')", "ORA-01481"},
        {"orx_to_date('2024-13-01', 'YYYY-MM-DD')", "ORA-01843"},
        {"orx_to_date('2024-01-01 junk', 'YYYY-MM-DD')", "ORA-01830"},
        {"orx_to_char_date(1, 'YYYY-QQQ-XX')", "ORA-01821"},
        {"orx_trunc_date(1, 'XX')", "ORA-01821"},
        {"orx_next_day(1, 'someday')", "ORA-01846"},
        {"orx_hextoraw('zz')", "ORA-01465: invalid hex number"},
    };
    // rfind(prefix, 0) is 0 only when the message starts with the prefix, so the text after the
    // code may differ, except in the hextoraw case, which spells out the whole message.
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.expression).rfind(c.errorPrefix, 0), 0u) << c.expression;
}

}  // namespace
}  // namespace orx::engine::test
