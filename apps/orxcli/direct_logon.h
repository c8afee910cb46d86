#pragma once

#include "repository/db/db_session.h"

#include <memory>

namespace orx::orxcli {

// A session on "user/password@server" itself, for the commands that work on STATSPACK schemas
// rather than on the repository (copy, export, import). A failed logon throws DbError.
std::unique_ptr<db::DbSession> logOnDirectly(const QString& logon);

}  // namespace orx::orxcli
