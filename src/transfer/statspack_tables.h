#pragma once

#include <QString>
#include <QStringList>

namespace orx::db {
class DbSession;
}

namespace orx::transfer {

// The two tables every transfer writes first, by name, before the discovered list.
inline const QString kDatabaseInstanceTable = QStringLiteral("STATS$DATABASE_INSTANCE");
inline const QString kSnapshotTable = QStringLiteral("STATS$SNAPSHOT");

// The STATSPACK tables a transfer moves besides the two above, as the source schema's dictionary
// lists them: the user's own STATS$ tables, or, for a user other than PERFSTAT who owns none, the
// PERFSTAT tables it may select. The alert, option, level, idle-event and time-model name tables
// are never moved.
QStringList statspackTableList(db::DbSession& source);

// The session's user owns `table` or holds `privilege` ("INSERT", "SELECT") on PERFSTAT's.
bool canAccessTable(db::DbSession& session, const QString& table, const QString& privilege);

// Tables whose rows several snapshots share, so a duplicate row there is expected, not an error.
bool sharesRowsBetweenSnapshots(const QString& table);

// The query that reads one table's rows of one database and instance, and of one snapshot where
// the table has a snapshot column, as the source schema's columns allow.
struct SourceQuery {
    QString sql;
    bool bindsDbid = false;      // :DBId
    bool bindsInstance = false;  // :inst_num
    bool bindsSnapshot = false;  // :snap_id; without it the table has no per-snapshot rows
};
SourceQuery sourceQueryFor(db::DbSession& source, const QString& table);

}  // namespace orx::transfer
