#pragma once

#include "engine/session/engine_session.h"
#include "engine/values/value.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orx::engine::workload {

// Values by upper-case name: binds going in, columns coming out.
using NamedValues = std::map<std::string, Value>;
using ValueRow = std::vector<Value>;

// Runs a statement, binding only the names its text uses; returns the rows affected.
std::int64_t execute(Session& session, const std::string& sql, const NamedValues& binds);
// The first row of a query; ORA-01403 when there is none.
ValueRow queryRow(Session& session, const std::string& sql, const NamedValues& binds);
std::vector<NamedValues> queryNamedRows(Session& session, const std::string& sql, const NamedValues& binds);
// Inserts the values whose names are columns of the table; the others are ignored.
void insertRow(Session& session, const std::string& table, const NamedValues& values);
// Column names of a table or view in order; empty when the session cannot see it.
std::vector<std::string> tableColumns(Session& session, const std::string& table);
double sysdate(Session& session);

}  // namespace orx::engine::workload
