/*
 * Matches a call's arguments to a callee's parameters for every call path. Callees are first
 * reduced to ParameterShapes. placeArguments maps each parameter to the argument it receives, or
 * reports why the call does not fit, and typesAgree then checks the argument types the caller
 * knows. firstFitting in the header combines both to choose an overload, and overloadMismatch and
 * argumentError turn a failed choice into Oracle's error.
 */
#include "engine/plsql/argument_matcher.h"

#include "engine/plsql/type_names.h"

namespace orx::engine::plsql {

CallShape CallShape::positional(std::size_t count) {
    // CallShape holds its names by reference, so the empty list must outlive every shape built
    // here.
    static const std::vector<std::string> noNames;
    return {noNames, count};
}

CallShape CallShape::positional(std::span<const ValueType> types) {
    CallShape shape = positional(types.size());
    shape.types = types;
    return shape;
}

namespace {

// Oracle chooses between overloads by type family; a CLOB and a VARCHAR2 are both character data.
ValueType family(ValueType type) { return type == ValueType::Clob ? ValueType::Text : type; }

}  // namespace

std::vector<ParameterShape> parameterShapes(const sql::Subprogram& subprogram) {
    std::vector<ParameterShape> shapes;
    shapes.reserve(subprogram.params.size());
    for (const sql::Parameter& p : subprogram.params)
        shapes.push_back({p.name, p.defaultValue != nullptr,
                          p.type.anchor.empty() ? knownValueType(p.type.name).value_or(ValueType::Null) : ValueType::Null});
    return shapes;
}

std::vector<ParameterShape> parameterShapes(const NativeRoutine& routine) {
    std::vector<ParameterShape> shapes;
    shapes.reserve(routine.parameters.size());
    for (const NativeParameter& p : routine.parameters) shapes.push_back({p.name, p.defaultValue.has_value(), p.type});
    return shapes;
}

ArgumentPlacement placeArguments(const std::vector<ParameterShape>& parameters, const CallShape& call) {
    ArgumentPlacement placement;
    placement.argumentOf.resize(parameters.size());
    // Returns a copy of the placement with the reason set.
    const auto fail = [&placement](ArgumentMismatch mismatch) {
        placement.mismatch = mismatch;
        return placement;
    };
    bool named = false;
    for (std::size_t i = 0; i < call.count; ++i) {
        const std::string_view name = call.nameOf(i);
        // A positional argument goes to the parameter at its own index.
        std::size_t slot = i;
        if (name.empty()) {
            if (named) return fail(ArgumentMismatch::PositionalAfterNamed);
        } else {
            named = true;
            slot = parameters.size();
            // Names are compared exactly; a name that matches no parameter fails the call.
            for (std::size_t p = 0; p < parameters.size(); ++p)
                if (parameters[p].name == name) slot = p;
            if (slot == parameters.size()) return fail(ArgumentMismatch::UnknownName);
        }
        // Only a positional argument can get here, when there are more of them than parameters.
        if (slot >= parameters.size()) return fail(ArgumentMismatch::TooMany);
        // A parameter takes one argument at most, whether it was named twice or given both by
        // position and by name.
        if (placement.argumentOf[slot]) return fail(ArgumentMismatch::RepeatedParameter);
        placement.argumentOf[slot] = i;
    }
    for (std::size_t p = 0; p < parameters.size(); ++p)
        if (!placement.argumentOf[p] && !parameters[p].hasDefault) return fail(ArgumentMismatch::MissingArgument);
    return placement;
}

bool typesAgree(const std::vector<ParameterShape>& parameters, const ArgumentPlacement& placement, const CallShape& call) {
    for (std::size_t p = 0; p < parameters.size(); ++p) {
        const auto argument = placement.argumentOf[p];
        // Parameters left to their default, and callers that know no types, are not checked.
        if (!argument || *argument >= call.types.size()) continue;
        const ValueType given = call.types[*argument];
        const ValueType wanted = parameters[p].type;
        // Null on either side means unknown and agrees with anything; CLOB and VARCHAR2 agree
        // through family.
        if (given != ValueType::Null && wanted != ValueType::Null && family(given) != family(wanted)) return false;
    }
    return true;
}

ArgumentMismatch overloadMismatch(const CallShape& call) {
    bool named = false;
    for (std::size_t i = 0; i < call.count; ++i) {
        // Notation is checked first, as no overload can accept a positional argument after a named
        // one.
        if (!call.nameOf(i).empty()) named = true;
        else if (named) return ArgumentMismatch::PositionalAfterNamed;
    }
    return ArgumentMismatch::NoOverloadFits;
}

OraError argumentError(ArgumentMismatch mismatch, const std::string& callee, CallSite site) {
    // A positional argument after a named one is PLS-00312 at either call site.
    if (mismatch == ArgumentMismatch::PositionalAfterNamed)
        return OraError::plsql("PLS-00312: a positional parameter association may not follow a named association");
    if (site == CallSite::Sql) return OraError(6553, "PLS-306: wrong number or types of arguments in call to '" + callee + "'");
    return OraError::plsql("PLS-00306: wrong number or types of arguments in call to '" + callee + "'");
}

}  // namespace orx::engine::plsql
