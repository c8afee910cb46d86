#pragma once

#include "engine/catalog/connection.h"

namespace orx::engine {

// Creates the orx$ bookkeeping tables of a new instance. Every name under which Oracle SQL can see
// something (tables, views, sequences, synonyms, program units, directories) has a row in
// orx$objects; the other tables hang off it by owner and name.
void createCatalogTables(Connection& connection);

}  // namespace orx::engine
