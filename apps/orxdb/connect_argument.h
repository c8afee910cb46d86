#pragma once

#include "repository/db/driver.h"

#include <QString>

namespace orx::orxdb {

// "user/password@NAME", optionally followed by "as sysdba" or "as sysoper" (any case). Thrown as
// UsageError when the text is no such logon.
db::LoginRequest parseConnectArgument(const QString& text);

}  // namespace orx::orxdb
