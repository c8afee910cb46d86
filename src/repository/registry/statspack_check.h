#pragma once

namespace orx::db {
class DbSession;
}

namespace orx {

// Whether the session's user can read STATSPACK: it owns STATS$DATABASE_INSTANCE, or PERFSTAT
// granted it select on that table.
bool hasStatspack(db::DbSession& session);

}  // namespace orx
