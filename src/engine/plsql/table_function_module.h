#pragma once

#include "engine/translate/table_function_call.h"

#include <sqlite3.h>

namespace orx::engine::plsql {

class Runtime;

// Registers translate::tableFunctionModule on the session's connection; each scan asks the runtime
// for the rows of the call once, when it starts, and yields them in order.
void registerTableFunctionModule(sqlite3* db, Runtime& runtime);

}  // namespace orx::engine::plsql
