#include "engine/functions/function_groups.h"
#include "engine/values/ora_error.h"

#include <charconv>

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

// CONNECT BY's ancestry of a row: its ancestors' path (each key as its length, ':' and the key)
// with the row's own key added. A row whose key an ancestor already has is its own descendant,
// which Oracle refuses as a loop instead of recursing for ever.
void descend(const SqlCall& call) {
    const std::string path = call.isNull(0) ? std::string() : call.text(0);
    const std::string key = call.text(1);
    for (std::size_t at = 0; at < path.size();) {
        const std::size_t colon = path.find(':', at);
        std::size_t length = 0;
        std::from_chars(path.data() + at, path.data() + colon, length);
        if (length == key.size() && path.compare(colon + 1, length, key) == 0) throw OraError::connectByLoop();
        at = colon + 1 + length;
    }
    call.resultText(path + std::to_string(key.size()) + ":" + key);
}

constexpr ScalarFunction kFunctions[] = {
    {"orx_greatest", 1, -1, greatest},
    {"orx_least", 1, -1, least},
    {"orx_descend", 2, 2, descend, true, true},
};

}  // namespace

std::span<const ScalarFunction> comparisonFunctions() { return kFunctions; }

}  // namespace orx::engine
