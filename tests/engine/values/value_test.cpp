/*
 * Checks how Value renders itself as text, how it converts text, numbers and dates implicitly, and
 * which OraError codes mismatched conversions raise, while a null asked for a number throws
 * std::logic_error instead.
 */
#include <gtest/gtest.h>

#include "engine/values/ora_error.h"
#include "engine/values/oracle_date.h"
#include "engine/values/value.h"

namespace orx::engine {
namespace {

TEST(Value, TextFormsFollowOracle) {
    EXPECT_EQ(Value::number(5.0).asText(), "5");
    // The text form of a fraction has no leading zero, so -0.25 prints as -.25.
    EXPECT_EQ(Value::number(-0.25).asText(), "-.25");
    EXPECT_EQ(Value::integer(42).asText(), "42");
    EXPECT_EQ(Value::date(toDayNumber({2024, 3, 5, 14, 7, 9})).asText(), "2024-03-05 14:07:09");
    EXPECT_EQ(Value::blob({0x0A, 0xFF}).asText(), "0AFF");
    EXPECT_TRUE(Value::text("").isNull());
}

TEST(Value, ConvertsTextTheWayOracleDoesImplicitly) {
    EXPECT_EQ(Value::text(" 12.5 ").asNumber(), 12.5);
    // Integer conversion rounds halves away from zero: text 2.5 gives 3, and number -2.5 gives -3.
    EXPECT_EQ(Value::text("2.5").asInteger(), 3);
    EXPECT_EQ(Value::number(-2.5).asInteger(), -3);
    EXPECT_EQ(Value::text("2024-03-05 14:07:09").asDayNumber(), toDayNumber({2024, 3, 5, 14, 7, 9}));
    EXPECT_EQ(Value::text("05-MAR-24").asDayNumber(), toDayNumber({2024, 3, 5}));
}

TEST(Value, MismatchedConversionsRaiseOracleErrors) {
    // Runs the action and returns the code of the OraError it throws, or 0 when nothing is thrown;
    // other exception types pass through the lambda.
    const auto code = [](auto&& action) {
        try {
            action();
        } catch (const OraError& e) {
            return e.code();
        }
        return 0;
    };
    EXPECT_EQ(code([] { Value::text("abc").asNumber(); }), 1722);
    EXPECT_EQ(code([] { Value::date(1).asNumber(); }), 932);
    EXPECT_EQ(code([] { Value::integer(1).asDayNumber(); }), 932);
    EXPECT_EQ(code([] { Value::text("ab").asBytes(); }), 932);
    EXPECT_THROW(Value::null().asNumber(), std::logic_error);
}

}  // namespace
}  // namespace orx::engine
