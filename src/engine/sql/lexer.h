#pragma once

#include "engine/sql/token.h"

#include <string_view>
#include <vector>

namespace orx::engine::sql {

// Splits Oracle SQL and PL/SQL text into tokens. Comments (-- and /* */, hints included) are
// dropped; errors are OraError (ORA-01756 for an unterminated quoted string).
std::vector<Token> tokenize(std::string_view text);

}  // namespace orx::engine::sql
