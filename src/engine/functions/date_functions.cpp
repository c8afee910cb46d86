/*
 * Provides Oracle date functions as orx_ SQLite scalar functions. SYSDATE and SYSTIMESTAMP share
 * one implementation reading the call environment's clock, and USER returns the environment's
 * current user. The other functions treat their date arguments as day-number doubles, pass them to
 * the oracle_date helpers and return doubles, except MONTHS_BETWEEN, which returns an Oracle
 * number.
 */
#include "engine/functions/function_groups.h"
#include "engine/values/oracle_date.h"
#include "engine/values/oracle_number.h"

namespace orx::engine {
namespace {

// Dates are returned as bare doubles rather than as number Values.
void resultDate(const SqlCall& call, double dayNumber) { sqlite3_result_double(call.context(), dayNumber); }

void sysdate(const SqlCall& call) { resultDate(call, call.env().now()); }
void user(const SqlCall& call) { call.resultText(call.env().currentUser()); }

std::string modelOr(const SqlCall& call, int i, std::string_view fallback) {
    return call.has(i) ? call.text(i) : std::string(fallback);
}

// Without a model, TRUNC and ROUND work to the day.
void sqlTruncDate(const SqlCall& call) { resultDate(call, truncDate(call.real(0), modelOr(call, 1, "DD"))); }
void sqlRoundDate(const SqlCall& call) { resultDate(call, roundDate(call.real(0), modelOr(call, 1, "DD"))); }
void sqlAddMonths(const SqlCall& call) { resultDate(call, addMonths(call.real(0), static_cast<int>(call.whole(1)))); }
void sqlLastDay(const SqlCall& call) { resultDate(call, lastDay(call.real(0))); }
void sqlMonthsBetween(const SqlCall& call) { call.result(numberValue(monthsBetween(call.real(0), call.real(1)))); }
void sqlNextDay(const SqlCall& call) { resultDate(call, nextDay(call.real(0), call.text(1))); }

// The first three are marked non-deterministic because they read the clock or the session, so
// SQLite must call them again on every evaluation.
constexpr ScalarFunction kFunctions[] = {
    {"orx_sysdate", 0, 0, sysdate, false},
    {"orx_systimestamp", 0, 0, sysdate, false},
    {"orx_user", 0, 0, user, false},
    {"orx_trunc_date", 1, 2, sqlTruncDate},
    {"orx_round_date", 1, 2, sqlRoundDate},
    {"orx_add_months", 2, 2, sqlAddMonths},
    {"orx_last_day", 1, 1, sqlLastDay},
    {"orx_months_between", 2, 2, sqlMonthsBetween},
    {"orx_next_day", 2, 2, sqlNextDay},
};

}  // namespace

std::span<const ScalarFunction> dateFunctions() { return kFunctions; }

}  // namespace orx::engine
