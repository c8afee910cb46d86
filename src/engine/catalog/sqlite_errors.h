#pragma once

#include "engine/values/ora_error.h"

#include <string>

namespace orx::engine {

// Oracle's error for a failure SQLite reported under the engine, so that no SQLite text reaches a
// user: texts the engine's own functions raise ("ORA-nnnnn: ...") keep their code; constraint
// failures, name and shape errors of the translated SQL, and storage faults get the code Oracle
// gives for the same cause. A failure with no Oracle counterpart is ORA-00600 with SQLite's result
// code only. `extendedCode` is sqlite3_extended_errcode; `context` names the constraint or table.
OraError oracleErrorFor(int extendedCode, const std::string& sqliteMessage, const std::string& context = {});

}  // namespace orx::engine
