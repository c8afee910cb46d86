/*
 * Registers all orx_ scalar groups on a connection through registerScalars, sharing one context
 * pointer, then adds the statistic aggregates, which take no context.
 */
#include "engine/functions/sql_functions.h"

#include "engine/functions/function_groups.h"

namespace orx::engine {

void registerOracleFunctions(sqlite3* db, const FunctionContext* ctx) {
    for (const auto group : {numericFunctions(), textFunctions(), conversionFunctions(), dateFunctions(),
                             comparisonFunctions(), regexpFunctions()})
        registerScalars(db, ctx, group);
    registerStatisticAggregates(db);
}

}  // namespace orx::engine
