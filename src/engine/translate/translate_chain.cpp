#include "engine/translate/translator_impl.h"
#include "engine/values/ora_error.h"

#include <algorithm>

namespace orx::engine::translate {

using sql::Expr;

namespace {

// Runs up to this many operands keep Oracle's left-to-right grouping in the emitted SQL. Longer ones
// would pass SQLite's expression depth limit (1000) that way, so where the operators allow it they
// are grouped as a balanced tree, which gives the same value.
constexpr std::size_t longRun = 64;

bool allAre(const std::vector<std::string>& operators, const char* op) {
    return std::all_of(operators.begin(), operators.end(), [op](const std::string& o) { return o == op; });
}

bool additiveOnNumbers(const std::vector<std::string>& operators, const std::vector<Typed>& operands) {
    const bool additive =
        std::all_of(operators.begin(), operators.end(), [](const std::string& o) { return o == "+" || o == "-"; });
    const bool numbers = std::all_of(operands.begin(), operands.end(), [](const Typed& t) {
        return t.type == ValueType::Number || t.type == ValueType::Null;
    });
    return additive && numbers;
}

// operands[from, to) joined by one associative operator, as a balanced tree.
std::string balanced(const std::vector<Typed>& operands, std::size_t from, std::size_t to, const std::string& op) {
    if (to - from == 1) return op == "||" ? asText(operands[from]) : operands[from].sql;
    const std::size_t middle = from + (to - from) / 2;
    return combine(op, {balanced(operands, from, middle, op), ValueType::Text},
                   {balanced(operands, middle, to, op), ValueType::Text})
        .sql;
}

// The sum of operands[from, to), each with the sign of the operator before it taken relative to the
// sign of operands[from], as a balanced tree: a - b + c - d is (a - b) + (c - d), a - (b + c) is
// a - b - c.
std::string balancedSum(const std::vector<Typed>& operands, const std::vector<std::string>& operators,
                        std::size_t from, std::size_t to) {
    if (to - from == 1) return operands[from].sql;
    const std::size_t middle = from + (to - from) / 2;
    const auto sign = [&operators](std::size_t i) { return i == 0 ? std::string("+") : operators[i - 1]; };
    const char* join = sign(middle) == sign(from) ? " + " : " - ";
    return "(" + balancedSum(operands, operators, from, middle) + join + balancedSum(operands, operators, middle, to) +
           ")";
}

}  // namespace

Typed Translator::chain(const Expr& e, Scope& scope) {
    std::vector<Typed> operands;
    operands.reserve(e.args.size());
    for (const auto& operand : e.args) operands.push_back(expr(*operand, scope));
    const auto& operators = e.operators;
    if (operands.size() > longRun) {
        for (const char* op : {"AND", "OR", "||"})
            if (allAre(operators, op))
                return {balanced(operands, 0, operands.size(), op), *op == '|' ? ValueType::Text : ValueType::Number};
        if (additiveOnNumbers(operators, operands))
            return {balancedSum(operands, operators, 0, operands.size()), ValueType::Number};
        if (operands.size() >= maxNesting) throw OraError::sqlNestedTooDeeply();
    }
    Typed result = std::move(operands[0]);
    for (std::size_t i = 1; i < operands.size(); ++i) result = combine(operators[i - 1], std::move(result), std::move(operands[i]));
    return result;
}

}  // namespace orx::engine::translate
