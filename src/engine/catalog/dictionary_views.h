#pragma once

#include "engine/catalog/catalog.h"

namespace orx::engine {

// Creates Oracle's dictionary views as SQLite views owned by SYS over the orx$ tables, each with
// its typed columns in the catalog and a public synonym. user_/all_ views and session_ views are
// granted to PUBLIC; dba_ and v$ views to SELECT_CATALOG_ROLE. v$ views follow Oracle's naming:
// the view is SYS.V_$NAME and the public synonym V$NAME. Views filter by orx_session_user().
void createDictionaryViews(Connection& connection, Catalog& catalog);

}  // namespace orx::engine
