#include "engine/catalog/savepoint.h"

namespace orx::engine {

Savepoint::Savepoint(Connection& connection) : connection_(connection) { connection_.exec("SAVEPOINT orx_catalog"); }

Savepoint::~Savepoint() {
    if (released_) return;
    // Errors cannot leave a destructor; a failed rollback leaves SQLite's own transaction state.
    sqlite3_exec(connection_.handle(), "ROLLBACK TO orx_catalog; RELEASE orx_catalog", nullptr, nullptr, nullptr);
}

void Savepoint::release() {
    connection_.exec("RELEASE orx_catalog");
    released_ = true;
}

}  // namespace orx::engine
