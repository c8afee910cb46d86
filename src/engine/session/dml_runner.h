#pragma once

#include "engine/session/engine_session_impl.h"

namespace orx::engine {

struct DmlResult {
    std::int64_t rows = 0;
    std::vector<std::vector<Value>> returned;  // RETURNING values per changed row, ROWID last
    translate::Translation translation;
};

// Runs INSERT, UPDATE or DELETE inside the session's transaction.
DmlResult runDml(EngineSession& session, const sql::Statement& statement, const std::string& cacheKey,
                 const translate::BindTypes& types, translate::VariableScope* variables, const ParameterSource& values);

// The caller's content of output LOB binds goes into the row a RETURNING ... INTO them named.
void writeReturnedLobs(EngineSession& session, const DmlResult& result, Binds& binds);

// DDL, security and session statements: CREATE, DROP, ALTER, GRANT, REVOKE, COMMENT, TRUNCATE.
void executeDefinition(EngineSession& session, const sql::Statement& statement);

}  // namespace orx::engine
