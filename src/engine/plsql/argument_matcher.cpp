#include "engine/plsql/argument_matcher.h"

namespace orx::engine::plsql {

CallShape CallShape::positional(std::size_t count) {
    static const std::vector<std::string> noNames;
    return {noNames, count};
}

std::vector<ParameterShape> parameterShapes(const sql::Subprogram& subprogram) {
    std::vector<ParameterShape> shapes;
    shapes.reserve(subprogram.params.size());
    for (const sql::Parameter& p : subprogram.params) shapes.push_back({p.name, p.defaultValue != nullptr});
    return shapes;
}

std::vector<ParameterShape> parameterShapes(const NativeRoutine& routine) {
    std::vector<ParameterShape> shapes;
    shapes.reserve(routine.parameters.size());
    for (const NativeParameter& p : routine.parameters) shapes.push_back({p.name, p.defaultValue.has_value()});
    return shapes;
}

ArgumentPlacement placeArguments(const std::vector<ParameterShape>& parameters, const CallShape& call) {
    ArgumentPlacement placement;
    placement.argumentOf.resize(parameters.size());
    const auto fail = [&placement](ArgumentMismatch mismatch) {
        placement.mismatch = mismatch;
        return placement;
    };
    bool named = false;
    for (std::size_t i = 0; i < call.count; ++i) {
        const std::string_view name = call.nameOf(i);
        std::size_t slot = i;
        if (name.empty()) {
            if (named) return fail(ArgumentMismatch::PositionalAfterNamed);
        } else {
            named = true;
            slot = parameters.size();
            for (std::size_t p = 0; p < parameters.size(); ++p)
                if (parameters[p].name == name) slot = p;
            if (slot == parameters.size()) return fail(ArgumentMismatch::UnknownName);
        }
        if (slot >= parameters.size()) return fail(ArgumentMismatch::TooMany);
        if (placement.argumentOf[slot]) return fail(ArgumentMismatch::RepeatedParameter);
        placement.argumentOf[slot] = i;
    }
    for (std::size_t p = 0; p < parameters.size(); ++p)
        if (!placement.argumentOf[p] && !parameters[p].hasDefault) return fail(ArgumentMismatch::MissingArgument);
    return placement;
}

ArgumentMismatch overloadMismatch(const CallShape& call) {
    bool named = false;
    for (std::size_t i = 0; i < call.count; ++i) {
        if (!call.nameOf(i).empty()) named = true;
        else if (named) return ArgumentMismatch::PositionalAfterNamed;
    }
    return ArgumentMismatch::NoOverloadFits;
}

OraError argumentError(ArgumentMismatch mismatch, const std::string& callee, CallSite site) {
    if (mismatch == ArgumentMismatch::PositionalAfterNamed)
        return OraError::plsql("PLS-00312: a positional parameter association may not follow a named association");
    if (site == CallSite::Sql) return OraError(6553, "PLS-306: wrong number or types of arguments in call to '" + callee + "'");
    return OraError::plsql("PLS-00306: wrong number or types of arguments in call to '" + callee + "'");
}

}  // namespace orx::engine::plsql
