/*
 * Tests how numeric values are written as text, how plain text is parsed into a Value, and
 * rounding or truncation to a number of decimal places. The first part covers doubles, which are
 * trimmed to a short form, and 64-bit integers, which are printed exactly. Refused input is
 * checked by the code carried by OraError.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/values/ora_error.h"
#include "engine/values/oracle_number.h"

namespace orx::engine {
namespace {

TEST(NumberText, DoublesPrintInOraclesShortestForm) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {5.0, "5"},
        {0.5, ".5"},
        {-0.5, "-.5"},
        {1234567.891, "1234567.891"},
        {0.1 + 0.2, ".3"},
        {1.0 / 3, ".333333333333333"},
        {2.0 / 3, ".666666666666667"},
        {0.00001, ".00001"},
        {-250.0, "-250"},
        {0.0, "0"},
        {1e39, "1000000000000000000000000000000000000000"},
        {1e40, "1.0000000000000000000000000000000000E+40"},
        {-1.5e45, "-1.500000000000000000000000000000000E+45"},
        {1.5e-40, "1.5000000000000000000000000000000000E-40"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.value;
}

TEST(NumberText, IntegersPrintExactly) {
    EXPECT_EQ(numberText(std::int64_t{123456789012345678}), "123456789012345678");
    // The most negative int64 has no positive counterpart, and it is still printed exactly.
    EXPECT_EQ(numberText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(numberText(std::int64_t{0}), "0");
}

TEST(ParseNumber, AcceptsWhatOracleConvertsImplicitly) {
    const struct {
        const char* text;
        Value value;
    } cases[] = {
        {" 42 ", Value::integer(42)}, {"1e3", Value::integer(1000)}, {".5", Value::number(0.5)},
        {"-.5", Value::number(-0.5)}, {"+7", Value::integer(7)},     {"5.", Value::integer(5)},
        {"2.50", Value::number(2.5)}, {"-1.5E-2", Value::number(-0.015)},
    };
    for (const auto& c : cases) EXPECT_EQ(parseNumber(c.text), c.value) << c.text;
}

TEST(ParseNumber, RejectsEverythingElseWithOra01722) {
    // The empty string, group separators, hex prefixes, inner spaces and a sign or point with no
    // digits are all refused.
    for (const char* text : {"", "abc", "1,000", "1e", ".", "-", "1 2", "0x10", "12a"}) {
        try {
            parseNumber(text);
            // This runs only if parsing raised nothing, which marks the case as a failure.
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const OraError& e) {
            EXPECT_EQ(e.code(), 1722) << text;
        }
    }
}

TEST(RoundNumber, RoundsHalfAwayFromZeroInDecimal) {
    const struct {
        Value value;
        int places;
        Value rounded;
        Value truncated;
    } cases[] = {
        {Value::number(2.5), 0, Value::integer(3), Value::integer(2)},
        {Value::number(-2.5), 0, Value::integer(-3), Value::integer(-2)},
        {Value::number(2.675), 2, Value::number(2.68), Value::number(2.67)},
        {Value::number(1234.5678), -2, Value::integer(1200), Value::integer(1200)},
        {Value::integer(1250), -2, Value::integer(1300), Value::integer(1200)},
        {Value::number(0.4), 0, Value::integer(0), Value::integer(0)},
        {Value::number(9.99), 1, Value::integer(10), Value::number(9.9)},
        {Value::integer(17), 3, Value::integer(17), Value::integer(17)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundNumber(c.value, c.places), c.rounded) << c.value.asText() << " " << c.places;
        EXPECT_EQ(truncNumber(c.value, c.places), c.truncated) << c.value.asText() << " " << c.places;
    }
}

}  // namespace
}  // namespace orx::engine
