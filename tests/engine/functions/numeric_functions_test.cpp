/*
 * Checks the orx_ numeric, comparison and session functions through the shared fixture. Each case
 * is a SQL expression paired with either its expected Value, whose kind matters, or the exact
 * Oracle error text the call must fail with.
 */
#include "function_fixture.h"

namespace orx::engine::test {
namespace {

using NumericFunctions = FunctionTest;

TEST_F(NumericFunctions, ComputeAsOracleDoes) {
    // orx_div gives an integer when the quotient is whole and a real otherwise, and it converts
    // text arguments. orx_mod keeps the dividend's sign and returns the dividend for a zero
    // divisor. orx_round_num rounds halves away from zero and in decimal, so 2.675 becomes 2.68; a
    // fractional digit count is truncated, so 2.9 acts as 2.
    const struct {
        const char* expression;
        Value result;
    } cases[] = {
        {"orx_div(4, 2)", integer(2)},
        {"orx_div(1, 4)", real(0.25)},
        {"orx_div('6', '3')", integer(2)},
        {"orx_div(-7, 2)", real(-3.5)},
        {"orx_div(null, 0)", null()},
        {"orx_mod(7, 3)", integer(1)},
        {"orx_mod(-7, 3)", integer(-1)},
        {"orx_mod(7, -3)", integer(1)},
        {"orx_mod(7, 0)", integer(7)},
        {"orx_mod(7.5, 2)", real(1.5)},
        {"orx_bitand(6, 3)", integer(2)},
        {"orx_power(2, 10)", integer(1024)},
        {"orx_power(2, -1)", real(0.5)},
        {"orx_sqrt(16)", integer(4)},
        {"orx_log(10, 100)", integer(2)},
        {"orx_ln(1)", integer(0)},
        {"orx_exp(0)", integer(1)},
        {"orx_ceil(1.2)", integer(2)},
        {"orx_ceil(-1.2)", integer(-1)},
        {"orx_floor(-1.2)", integer(-2)},
        {"orx_sign(-3.5)", integer(-1)},
        {"orx_sign(0)", integer(0)},
        {"orx_round_num(2.5)", integer(3)},
        {"orx_round_num(-2.5)", integer(-3)},
        {"orx_round_num(2.675, 2)", real(2.68)},
        {"orx_round_num(1234.5678, -2)", integer(1200)},
        {"orx_round_num(1.005, 2.9)", real(1.01)},
        {"orx_trunc_num(-2.7)", integer(-2)},
        {"orx_trunc_num(1234.5678, 2)", real(1234.56)},
        {"orx_trunc_num(null, 2)", null()},
        {"orx_round_num(5, null)", null()},
    };
    for (const auto& c : cases) EXPECT_EQ(eval(c.expression), c.result) << c.expression;
}

TEST_F(NumericFunctions, ReportOracleErrors) {
    // Unlike the conversion tests, these compare the whole message, including the offending
    // argument echoed inside it.
    const struct {
        const char* expression;
        const char* error;
    } cases[] = {
        {"orx_div(1, 0)", "ORA-01476: divisor is equal to zero"},
        {"orx_div(1, 0.0)", "ORA-01476: divisor is equal to zero"},
        {"orx_sqrt(-1)", "ORA-01428: argument '-1' is out of range"},
        {"orx_ln(0)", "ORA-01428: argument '0' is out of range"},
        {"orx_log(1, 5)", "ORA-01428: argument '1' is out of range"},
        {"orx_power(-8, 0.5)", "ORA-01428: argument '-8' is out of range"},
        {"orx_round_num('abc')", "ORA-01722: invalid number"},
        {"orx_mod(x'01', 2)", "ORA-00932: inconsistent datatypes: expected NUMBER got BINARY"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.expression), c.error) << c.expression;
}

TEST_F(NumericFunctions, GreatestAndLeastCompareInTheFirstArgumentsType) {
    // The first argument decides the comparison: greatest(2, '10') compares numbers and gives 10,
    // while greatest('2', '10') compares text and gives '2'. Any null argument, the empty string
    // included, makes the result null.
    const struct {
        const char* expression;
        Value result;
    } cases[] = {
        {"orx_greatest(1, 3, 2)", integer(3)},       {"orx_least(1.5, 3, -2)", integer(-2)},
        {"orx_greatest(2, '10')", integer(10)},      {"orx_greatest('2', '10')", text("2")},
        {"orx_least('b', 'a', 'c')", text("a")},     {"orx_greatest(1, null, 3)", null()},
        {"orx_least('a', '')", null()},
    };
    for (const auto& c : cases) EXPECT_EQ(eval(c.expression), c.result) << c.expression;
    // With a number first, 'x' has to be converted to a number, and that conversion fails.
    EXPECT_EQ(errorOf("orx_greatest(1, 'x')"), "ORA-01722: invalid number");
}

TEST_F(NumericFunctions, SessionValuesComeFromTheContext) {
    // The context's clock returns kNow, so orx_sysdate and orx_systimestamp both give that day
    // number unchanged.
    EXPECT_EQ(eval("orx_sysdate()"), real(kNow));
    EXPECT_EQ(eval("orx_systimestamp()"), real(kNow));
    EXPECT_EQ(eval("orx_user()"), text("SCOTT"));
}

}  // namespace
}  // namespace orx::engine::test
