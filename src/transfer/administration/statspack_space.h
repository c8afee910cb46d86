#pragma once

#include <QString>

namespace orx::db {
class DbSession;
}

namespace orx::transfer {

// The space figures of the setup page, as shown: sizes in KB with " KB", the percentage with two
// decimals and "%" ("0" for a tablespace without files).
struct StatspackSpace {
    QString owner;
    QString usedSpace;
    QString tablespace;
    QString tablespaceFreeSpace;
    QString freePercent;
};

// The figures of the STATSPACK schema the session reaches: the owner of the STATS$SNAPSHOT it
// sees (its own first), which is not always PERFSTAT.
StatspackSpace readStatspackSpace(db::DbSession& session);
// The figures of the Automatic Workload Repository: SYS's WRH$, WRI$ and WRM$ segments and the
// tablespace of WRM$_SNAPSHOT.
StatspackSpace readAwrSpace(db::DbSession& session);

}  // namespace orx::transfer
