/*
 * Looks up PL/SQL's predefined exceptions in a fixed table of twenty entries. Handlers and RAISE
 * search it by exception name; predefinedMessage searches it by error code to get the message
 * text. Both searches are linear and stop at the first match.
 */
#include "engine/values/predefined_exceptions.h"

#include <algorithm>
#include <array>

namespace orx::engine {
namespace {

// Entries are in name order and each code appears only once, so the search by code finds at most
// one entry.
constexpr std::array<PredefinedException, 20> kPredefined{{
    {"ACCESS_INTO_NULL", 6530, "Reference to uninitialized composite"},
    {"CASE_NOT_FOUND", 6592, "CASE not found while executing CASE statement"},
    {"COLLECTION_IS_NULL", 6531, "Reference to uninitialized collection"},
    {"CURSOR_ALREADY_OPEN", 6511, "PL/SQL: cursor already open"},
    {"DUP_VAL_ON_INDEX", 1, "unique constraint violated"},
    {"INVALID_CURSOR", 1001, "invalid cursor"},
    {"INVALID_NUMBER", 1722, "invalid number"},
    {"LOGIN_DENIED", 1017, "invalid username/password; logon denied"},
    {"NO_DATA_FOUND", 1403, "no data found"},
    {"NOT_LOGGED_ON", 1012, "not logged on"},
    {"PROGRAM_ERROR", 6501, "PL/SQL: program error"},
    {"ROWTYPE_MISMATCH", 6504, "PL/SQL: Return types of Result Set variables or query do not match"},
    {"STORAGE_ERROR", 6500, "PL/SQL: storage error"},
    {"SUBSCRIPT_BEYOND_COUNT", 6533, "Subscript beyond count"},
    {"SUBSCRIPT_OUTSIDE_LIMIT", 6532, "Subscript outside of limit"},
    {"SYS_INVALID_ROWID", 1410, "invalid ROWID"},
    {"TIMEOUT_ON_RESOURCE", 51, "timeout occurred while waiting for a resource"},
    {"TOO_MANY_ROWS", 1422, "exact fetch returns more than requested number of rows"},
    {"VALUE_ERROR", 6502, "PL/SQL: numeric or value error"},
    {"ZERO_DIVIDE", 1476, "divisor is equal to zero"},
}};

}  // namespace

const PredefinedException* predefinedException(std::string_view name) {
    // Names compare exactly, so a caller's name must already use the table's upper-case spelling.
    const auto found = std::find_if(kPredefined.begin(), kPredefined.end(), [name](const auto& e) { return e.name == name; });
    // The pointer refers into the static table and stays valid for the life of the program.
    // nullptr means no predefined exception has that name.
    return found == kPredefined.end() ? nullptr : &*found;
}

std::string predefinedMessage(int code) {
    const auto found = std::find_if(kPredefined.begin(), kPredefined.end(), [code](const auto& e) { return e.code == code; });
    return found == kPredefined.end() ? std::string() : std::string(found->message);
}

}  // namespace orx::engine
