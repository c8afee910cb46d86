#pragma once

#include <functional>

namespace orx::db {

class DbSession;

// Runs `write` as one transaction of the session: committed when it returns, rolled back when it
// throws (the error goes on to the caller), so a failure leaves the data as it was.
void inTransaction(DbSession& session, const std::function<void()>& write);

}  // namespace orx::db
