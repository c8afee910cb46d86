/*
 * Provides Oracle arithmetic functions as orx_ SQLite scalar functions over Oracle number Values.
 * Integer arguments stay integers where the result is exact, and everything else is computed in
 * double. Domain errors raise Oracle's argument-out-of-range error, and an infinite or NaN result
 * raises numeric overflow through resultReal.
 */
#include <cmath>
#include <algorithm>

#include "engine/functions/function_groups.h"
#include "engine/values/ora_error.h"
#include "engine/values/oracle_number.h"

namespace orx::engine {
namespace {

[[noreturn]] void outOfRange(double argument) {
    throw OraError::argumentOutOfRange(numberText(argument));
}

void resultReal(const SqlCall& call, double v) {
    // Catches overflow and NaN from pow, exp and division before they reach SQL.
    if (!std::isfinite(v)) throw OraError(1426, "numeric overflow");
    call.result(numberValue(v));
}

bool bothIntegers(const Value& a, const Value& b) { return a.isInteger() && b.isInteger(); }

void div(const SqlCall& call) {
    const Value a = call.number(0);
    const Value b = call.number(1);
    if (b.asNumber() == 0) throw OraError::zeroDivide();
    // The integer path is taken only for an exact quotient: 6 / 3 gives integer 2, while 7 / 2
    // gives 3.5. A divisor of −1 goes to the floating path, so the smallest int64 divided by −1
    // cannot overflow.
    if (bothIntegers(a, b) && b.asInteger() != -1 && a.asInteger() % b.asInteger() == 0)
        call.result(Value::integer(a.asInteger() / b.asInteger()));
    else
        resultReal(call, a.asNumber() / b.asNumber());
}

// MOD keeps the sign of the dividend and gives the dividend back for a zero divisor.
void mod(const SqlCall& call) {
    const Value a = call.number(0);
    const Value b = call.number(1);
    // A zero divisor returns the dividend unchanged. A divisor of −1 always gives 0, which avoids
    // int64 overflow. C++'s % and fmod both truncate toward zero, so −7 mod 3 gives −1.
    if (b.asNumber() == 0)
        call.result(a);
    else if (bothIntegers(a, b))
        call.result(Value::integer(b.asInteger() == -1 ? 0 : a.asInteger() % b.asInteger()));
    else
        resultReal(call, std::fmod(a.asNumber(), b.asNumber()));
}

void bitAnd(const SqlCall& call) { call.result(Value::integer(call.whole(0) & call.whole(1))); }

void power(const SqlCall& call) {
    const double base = call.real(0);
    const double exponent = call.real(1);
    // A negative base with a fractional exponent, such as (−8)^0.5, has no real result and is
    // reported against the base.
    if (base < 0 && std::trunc(exponent) != exponent) outOfRange(base);
    resultReal(call, std::pow(base, exponent));
}

void squareRoot(const SqlCall& call) {
    const double x = call.real(0);
    if (x < 0) outOfRange(x);
    resultReal(call, std::sqrt(x));
}

void ln(const SqlCall& call) {
    const double x = call.real(0);
    if (x <= 0) outOfRange(x);
    resultReal(call, std::log(x));
}

void logarithm(const SqlCall& call) {
    const double base = call.real(0);
    const double x = call.real(1);
    // A base of 1 would make the divisor log(1) zero.
    if (base <= 0 || base == 1) outOfRange(base);
    if (x <= 0) outOfRange(x);
    resultReal(call, std::log(x) / std::log(base));
}

void exponential(const SqlCall& call) { resultReal(call, std::exp(call.real(0))); }

void ceiling(const SqlCall& call) {
    const Value x = call.number(0);
    // Integers are returned as they are; only non-integers are rounded up.
    call.result(x.isInteger() ? x : numberValue(std::ceil(x.asNumber())));
}

void floorOf(const SqlCall& call) {
    const Value x = call.number(0);
    call.result(x.isInteger() ? x : numberValue(std::floor(x.asNumber())));
}

void sign(const SqlCall& call) {
    const double x = call.real(0);
    call.result(Value::integer(x > 0 ? 1 : x < 0 ? -1 : 0));
}

int places(const SqlCall& call) {
    if (!call.has(1)) return 0;
    const std::int64_t p = call.whole(1);
    // The place count is clamped to ±1000 so that an extreme value still fits in an int.
    return static_cast<int>(std::clamp<std::int64_t>(p, -1000, 1000));
}

void truncNum(const SqlCall& call) { call.result(truncNumber(call.number(0), places(call))); }
void roundNum(const SqlCall& call) { call.result(roundNumber(call.number(0), places(call))); }

constexpr ScalarFunction kFunctions[] = {
    {"orx_div", 2, 2, div},           {"orx_mod", 2, 2, mod},         {"orx_bitand", 2, 2, bitAnd},
    {"orx_power", 2, 2, power},       {"orx_sqrt", 1, 1, squareRoot},      {"orx_ln", 1, 1, ln},
    {"orx_log", 2, 2, logarithm},          {"orx_exp", 1, 1, exponential},        {"orx_ceil", 1, 1, ceiling},
    {"orx_floor", 1, 1, floorOf},      {"orx_sign", 1, 1, sign},       {"orx_trunc_num", 1, 2, truncNum},
    {"orx_round_num", 1, 2, roundNum},
};

}  // namespace

std::span<const ScalarFunction> numericFunctions() { return kFunctions; }

}  // namespace orx::engine
