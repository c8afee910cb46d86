#pragma once

#include "engine/sql/ast.h"
#include "engine/sql/plsql_ast.h"

#include <string_view>

namespace orx::engine::sql {

// Parses one SQL statement or PL/SQL block (a trailing ";" after SQL is allowed). Syntax errors are
// OraError with Oracle's codes (ORA-00900, ORA-00933, ORA-00936, ...).
Statement parseStatement(std::string_view text);

// Parses an expression alone, such as a DEFAULT clause or an interval text of a job.
ExprPtr parseExpression(std::string_view text);

// Compiles the source of a stored unit ("PACKAGE name IS ...", "FUNCTION f ... IS ...") as kept in
// user_source. Errors are OraError whose message names the line and column.
ProgramUnit parseProgramUnit(std::string_view source);

}  // namespace orx::engine::sql
