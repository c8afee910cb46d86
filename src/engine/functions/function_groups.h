#pragma once

#include <span>

#include "engine/functions/sql_call.h"

struct sqlite3;

namespace orx::engine {

// The orx_ functions by subject; registerOracleFunctions registers them all.
std::span<const ScalarFunction> numericFunctions();
std::span<const ScalarFunction> textFunctions();
std::span<const ScalarFunction> conversionFunctions();
std::span<const ScalarFunction> dateFunctions();
std::span<const ScalarFunction> comparisonFunctions();
std::span<const ScalarFunction> regexpFunctions();
void registerStatisticAggregates(sqlite3* db);

}  // namespace orx::engine
