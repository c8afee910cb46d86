#pragma once

#include "engine/catalog/connection.h"

#include <string>

namespace orx::engine {

// SQLite DDL made from the catalog's definition of a table, so creation, schema rewrites after
// ALTER TABLE and the per-connection copies of temporary tables all come from one place.
// `schema` is "main", "temp" or empty (the text sqlite_schema keeps).
std::string createTableSql(Connection& db, const std::string& owner, const std::string& name, const std::string& schema);
// One column's clause: name, SQLite type, NOT NULL (unless left out), DEFAULT.
std::string columnSql(Connection& db, const std::string& owner, const std::string& table, const std::string& column, bool withNotNull = true);
std::string createIndexSql(Connection& db, const std::string& owner, const std::string& indexName, const std::string& schema);

}  // namespace orx::engine
