#include "engine/catalog/savepoint.h"

namespace orx::engine {

Savepoint::Savepoint(Connection& connection) : connection_(connection), began_(!connection.inTransaction()) {
    // A SAVEPOINT outside a transaction would begin a deferred one, and the catalog reads before it
    // writes: SQLite refuses that upgrade at once, without waiting, while another connection writes.
    if (began_) connection_.exec("BEGIN IMMEDIATE");
    try {
        connection_.exec("SAVEPOINT orx_catalog");
    } catch (...) {
        if (began_) sqlite3_exec(connection_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

Savepoint::~Savepoint() {
    if (released_) return;
    // Errors cannot leave a destructor; a failed rollback leaves SQLite's own transaction state.
    sqlite3_exec(connection_.handle(), began_ ? "ROLLBACK" : "ROLLBACK TO orx_catalog; RELEASE orx_catalog", nullptr, nullptr, nullptr);
}

void Savepoint::release() {
    connection_.exec("RELEASE orx_catalog");
    if (began_) connection_.exec("COMMIT");
    released_ = true;
}

}  // namespace orx::engine
