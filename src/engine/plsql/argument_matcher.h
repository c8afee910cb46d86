#pragma once

#include "engine/plsql/native_packages.h"
#include "engine/sql/plsql_ast.h"
#include "engine/values/ora_error.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace orx::engine::plsql {

// The arguments of a call as far as placing them goes: per argument "" (positional) or the name
// given with "=>"; `names` may be shorter than `count` when the trailing ones are positional.
struct CallShape {
    const std::vector<std::string>& names;
    std::size_t count = 0;
    // Per argument the type the caller knows (Null: unknown); empty when it knows none.
    std::span<const ValueType> types = {};
    std::string_view nameOf(std::size_t argument) const { return argument < names.size() ? names[argument] : std::string_view(); }
    // `count` arguments, all by position (overloads chosen by number, as SQL names them).
    static CallShape positional(std::size_t count);
    static CallShape positional(std::span<const ValueType> types);
};

// A callee's parameter as far as placing arguments goes.
struct ParameterShape {
    std::string_view name;
    bool hasDefault = false;
    ValueType type = ValueType::Null;  // Null: not known before the call (an anchored type)
};
std::vector<ParameterShape> parameterShapes(const sql::Subprogram& subprogram);
std::vector<ParameterShape> parameterShapes(const NativeRoutine& routine);

enum class ArgumentMismatch { PositionalAfterNamed, UnknownName, RepeatedParameter, TooMany, MissingArgument, NoOverloadFits };

// Per parameter the index of the argument it receives; none: left out, its default applies.
struct ArgumentPlacement {
    std::vector<std::optional<std::size_t>> argumentOf;
    std::optional<ArgumentMismatch> mismatch;
    bool fits() const { return !mismatch; }
};

// Oracle's rules for every call path (stored and local subprograms, the supplied packages, calls
// from SQL): positional arguments fill the parameters in order and may not follow a named one,
// a named argument goes to the parameter of its name, and a parameter left out needs a default.
ArgumentPlacement placeArguments(const std::vector<ParameterShape>& parameters, const CallShape& call);

// Whether every argument whose type the caller knows goes to a parameter of the same type family.
bool typesAgree(const std::vector<ParameterShape>& parameters, const ArgumentPlacement& placement, const CallShape& call);

// Why no overload of a callee takes the arguments: a notation error whatever the overloads are, or none fits.
ArgumentMismatch overloadMismatch(const CallShape& call);

// Where a call was made decides how Oracle reports arguments that do not fit: PLS-00306 under
// ORA-06550 in PL/SQL, PLS-306 under ORA-06553 in SQL.
enum class CallSite { Plsql, Sql };
OraError argumentError(ArgumentMismatch mismatch, const std::string& callee, CallSite site);

// The first overload, in declaration order, that `accept`s, that the arguments fit and whose
// parameter types agree with the arguments' known types; without one whose types agree, the first
// the arguments fit, as Oracle converts an argument when only one overload can take it
// (Callee: sql::Subprogram or NativeRoutine; the range holds callees or pointers to them).
template <class Callee, class Range, class Accept>
const Callee* firstFitting(const Range& overloads, const CallShape& call, Accept&& accept) {
    const Callee* fitting = nullptr;
    for (const auto& entry : overloads) {
        const Callee& callee = [&]() -> const Callee& {
            if constexpr (std::is_pointer_v<std::decay_t<decltype(entry)>>) return *entry;
            else return entry;
        }();
        if (!accept(callee)) continue;
        const auto parameters = parameterShapes(callee);
        const ArgumentPlacement placement = placeArguments(parameters, call);
        if (!placement.fits()) continue;
        if (typesAgree(parameters, placement, call)) return &callee;
        if (!fitting) fitting = &callee;
    }
    return fitting;
}

}  // namespace orx::engine::plsql
