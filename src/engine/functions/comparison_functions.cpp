#include "engine/functions/function_groups.h"

namespace orx::engine {
namespace {

// GREATEST and LEAST compare in the type of their first argument, as Oracle converts the rest.
void extreme(const SqlCall& call, bool greatest) {
    const int firstType = call.type(0);
    if (firstType == SQLITE_INTEGER || firstType == SQLITE_FLOAT) {
        Value best = call.number(0);
        for (int i = 1; i < call.count(); ++i) {
            const Value v = call.number(i);
            if (greatest ? v.asNumber() > best.asNumber() : v.asNumber() < best.asNumber()) best = v;
        }
        return call.result(best);
    }
    std::string best = call.text(0);
    for (int i = 1; i < call.count(); ++i) {
        std::string v = call.text(i);
        if (greatest ? v > best : v < best) best = std::move(v);
    }
    call.resultText(best);
}

void greatest(const SqlCall& call) { extreme(call, true); }
void least(const SqlCall& call) { extreme(call, false); }

constexpr ScalarFunction kFunctions[] = {
    {"orx_greatest", 1, -1, greatest},
    {"orx_least", 1, -1, least},
};

}  // namespace

std::span<const ScalarFunction> comparisonFunctions() { return kFunctions; }

}  // namespace orx::engine
