/*
 * Tests formatting of numbers under number format models and reading text back with parseNumber.
 * Each test keeps its cases in a table and checks them in a loop, and errorCode turns an OraError
 * into its code so that refused models and text are checked by code, with 0 for no error.
 */
#include <gtest/gtest.h>

#include "engine/values/ora_error.h"
#include "engine/values/oracle_number.h"

namespace orx::engine {
namespace {

// Gives 0 when the action raises nothing, so a check that expects an error also fails when no
// exception occurs.
int errorCode(auto&& action) {
    try {
        action();
    } catch (const OraError& e) {
        return e.code();
    }
    return 0;
}

TEST(FormatNumber, FollowsOraclesNumberFormatModels) {
    const struct {
        Value value;
        const char* model;
        const char* text;
    } cases[] = {
        {Value::number(1234.5), "9,999.99", " 1,234.50"},
        {Value::number(-1234.5), "9,999.99", "-1,234.50"},
        {Value::integer(1234567), "9G999G999", " 1,234,567"},
        {Value::integer(567), "9G999G999", "       567"},
        {Value::number(0.5), "990.99", "   0.50"},
        {Value::number(0.5), "999.99", "    .50"},
        {Value::integer(0), "999", "   0"},
        {Value::integer(5), "0009", " 0005"},
        {Value::integer(5), "FM999.99", "5."},
        {Value::number(1.5), "FM999.999", "1.5"},
        {Value::number(1.5), "FM990.000", "1.500"},
        {Value::number(2.675), "9.99", " 2.68"},
        {Value::integer(1234), "999", "####"},
        {Value::number(999.996), "999.99", "#######"},
        {Value::integer(123), "S999", "+123"},
        {Value::integer(-123), "S999", "-123"},
        {Value::integer(123), "999S", "123+"},
        {Value::integer(-123), "999MI", "123-"},
        {Value::integer(123), "999MI", "123 "},
        {Value::integer(-123), "999PR", "<123>"},
        {Value::integer(123), "999PR", " 123 "},
        {Value::integer(5), "$999", "   $5"},
        {Value::integer(-5), "$999", "  -$5"},
        {Value::integer(-5), "FM$999", "-$5"},
        {Value::integer(12345), "9.99EEEE", " 1.23E+04"},
        {Value::number(0.000123), "9.9EEEE", " 1.2E-04"},
        {Value::number(9.999), "9.99EEEE", " 1.00E+01"},
        {Value::integer(255), "FMXX", "FF"},
        {Value::integer(255), "FMxx", "ff"},
        {Value::integer(10), "FM0XX", "00A"},
        {Value::integer(256), "XX", "###"},
        {Value::integer(-1), "XX", "###"},
        {Value::number(0.1 + 0.2), "TM9", ".3"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatNumber(c.value, c.model), c.text) << c.model;
}

TEST(FormatNumber, MalformedModelsRaiseOra01481) {
    // The models place a group separator first, use two decimal points, put a group separator
    // after the point, use an unknown letter, give EEEE with no digits, put MI in the middle, and
    // put 9 after X.
    for (const char* model : {",999", "9.9.9", "99.9,9", "99A", "EEEE", "9MI9", "XX9"})
        EXPECT_EQ(errorCode([&] { formatNumber(Value::integer(1), model); }), 1481) << model;
}

TEST(ToNumberWithModel, ReadsWhatTheModelPrints) {
    const struct {
        const char* text;
        const char* model;
        Value value;
    } cases[] = {
        {"1,234.50", "9,999.99", Value::number(1234.5)}, {" $5", "$999", Value::integer(5)},
        {"123-", "999MI", Value::integer(-123)},         {"<123>", "999PR", Value::integer(-123)},
        {"-42", "999", Value::integer(-42)},             {"ff", "XX", Value::integer(255)},
        {"1.5E+03", "9.9EEEE", Value::integer(1500)},
    };
    for (const auto& c : cases) EXPECT_EQ(parseNumber(c.text, c.model), c.value) << c.text << " " << c.model;
}

TEST(ToNumberWithModel, TextThatDoesNotFitIsOra01722) {
    const struct {
        const char* text;
        const char* model;
    } cases[] = {{"1234", "99"}, {"1.234", "9.99"}, {"1.5", "999"}, {"1,234", "9999"}, {"FFF", "XX"}, {"12x", "999"}};
    for (const auto& c : cases) EXPECT_EQ(errorCode([&] { parseNumber(c.text, c.model); }), 1722) << c.text;
}

}  // namespace
}  // namespace orx::engine
