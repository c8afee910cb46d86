#include "repository/db/db_transaction.h"

#include "repository/db/db_session.h"

namespace orx::db {

// A failed commit is also caught, rolled back and rethrown to the caller unchanged.
void inTransaction(DbSession& session, const std::function<void()>& write) {
    try {
        write();
        session.commit();
    } catch (...) {
        session.rollback();
        throw;
    }
}

}  // namespace orx::db
