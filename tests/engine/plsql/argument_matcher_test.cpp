/*
 * Tests the PL/SQL argument matcher against a fixed three-parameter shape. placeArguments maps
 * each parameter to the index of the argument that fills it, or reports why the call does not fit.
 * firstFitting picks the first overload that both passes a filter and fits the call. argumentError
 * and overloadMismatch turn a mismatch into the Oracle error a caller sees.
 */
#include "engine/plsql/argument_matcher.h"

#include <gtest/gtest.h>

namespace orx::engine::plsql {
namespace {

using Slots = std::vector<std::optional<std::size_t>>;

// p(a, b, c := 3): a and b required, c defaulted.
const std::vector<ParameterShape> kParameters = {{"A", false}, {"B", false}, {"C", true}};

// One call, described by the name of each argument in order.
struct PlacementCase {
    const char* what;
    std::vector<std::string> names;  // per argument, "" when positional
    std::optional<ArgumentMismatch> mismatch;
    Slots argumentOf;  // when the arguments fit
};

TEST(ArgumentMatcher, PlacesPositionalNamedAndDefaultedArguments) {
    const PlacementCase cases[] = {
        {"positional", {"", "", ""}, std::nullopt, {0, 1, 2}},
        {"defaulted left out", {"", ""}, std::nullopt, {0, 1, std::nullopt}},
        {"named in any order", {"B", "A"}, std::nullopt, {1, 0, std::nullopt}},
        {"named after positional", {"", "C", "B"}, std::nullopt, {0, 2, 1}},
        {"positional after named", {"A", ""}, ArgumentMismatch::PositionalAfterNamed, {}},
        {"unknown name", {"", "NOSUCH"}, ArgumentMismatch::UnknownName, {}},
        {"named twice", {"", "A"}, ArgumentMismatch::RepeatedParameter, {}},
        {"too many", {"", "", "", ""}, ArgumentMismatch::TooMany, {}},
        {"required left out", {"", "C"}, ArgumentMismatch::MissingArgument, {}},
        {"none given", {}, ArgumentMismatch::MissingArgument, {}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        // argumentOf is indexed by parameter: for {"B", "A"}, parameter A takes argument 1, B
        // takes argument 0, and the defaulted C stays empty.
        const ArgumentPlacement placement = placeArguments(kParameters, {c.names, c.names.size()});
        EXPECT_EQ(placement.mismatch, c.mismatch);
        // A placement only means something when the arguments fit, so argumentOf is compared only
        // in that case.
        if (!c.mismatch) {
            EXPECT_EQ(placement.argumentOf, c.argumentOf);
        }
    }
}

TEST(ArgumentMatcher, ChoosesTheFirstOverloadTheArgumentsFit) {
    sql::Subprogram byNumber, byText, procedure;
    byNumber.params.push_back({"N", sql::ParamMode::In, {}, nullptr});
    byText.params.push_back({"T", sql::ParamMode::In, {}, nullptr});
    byNumber.isFunction = byText.isFunction = true;
    // The procedure comes first but fails the filter, so it is never chosen. Both functions take
    // exactly one parameter, so zero arguments or an unknown name fit neither.
    const std::vector<const sql::Subprogram*> overloads = {&procedure, &byNumber, &byText};
    const auto functions = [](const sql::Subprogram& sp) { return sp.isFunction; };
    const std::vector<std::string> named = {"T"};
    const std::vector<std::string> unknown = {"X"};
    EXPECT_EQ(firstFitting<sql::Subprogram>(overloads, CallShape::positional(1), functions), &byNumber);
    EXPECT_EQ(firstFitting<sql::Subprogram>(overloads, {named, 1}, functions), &byText);
    EXPECT_EQ(firstFitting<sql::Subprogram>(overloads, CallShape::positional(0), functions), nullptr);
    EXPECT_EQ(firstFitting<sql::Subprogram>(overloads, {unknown, 1}, functions), nullptr);
}

TEST(ArgumentMatcher, ReportsWhatDoesNotFitAsOracleDoes) {
    struct ErrorCase {
        ArgumentMismatch mismatch;
        CallSite site;
        int code;
        const char* text;
    };
    const ErrorCase cases[] = {
        {ArgumentMismatch::TooMany, CallSite::Plsql, 6550,
         "ORA-06550: PLS-00306: wrong number or types of arguments in call to 'P'"},
        {ArgumentMismatch::UnknownName, CallSite::Plsql, 6550,
         "ORA-06550: PLS-00306: wrong number or types of arguments in call to 'P'"},
        {ArgumentMismatch::NoOverloadFits, CallSite::Sql, 6553,
         "ORA-06553: PLS-306: wrong number or types of arguments in call to 'P'"},
        {ArgumentMismatch::PositionalAfterNamed, CallSite::Plsql, 6550,
         "ORA-06550: PLS-00312: a positional parameter association may not follow a named association"},
    };
    for (const ErrorCase& c : cases) {
        // The call site picks the form of the message: PL/SQL gives ORA-06550 with PLS-00306, and
        // SQL gives ORA-06553 with the shorter PLS-306.
        const OraError error = argumentError(c.mismatch, "P", c.site);
        EXPECT_EQ(error.code(), c.code);
        EXPECT_STREQ(error.what(), c.text);
    }
    const std::vector<std::string> mixed = {"A", ""};
    // A named argument followed by a positional one is reported as that mismatch; a call shaped
    // correctly gets NoOverloadFits.
    EXPECT_EQ(overloadMismatch({mixed, 2}), ArgumentMismatch::PositionalAfterNamed);
    EXPECT_EQ(overloadMismatch(CallShape::positional(2)), ArgumentMismatch::NoOverloadFits);
}

}  // namespace
}  // namespace orx::engine::plsql
