/*
 * Reads the space figures shown for the STATSPACK and AWR repositories, either the schema owner
 * found through STATS$SNAPSHOT or the fixed SYS owner. For that owner it reads the kilobytes its
 * segments use and the tablespace holding its snapshot table, with that tablespace's free space
 * and free percentage. Every figure comes back as display text. Each public function fills one
 * StatspackSpace, and the owner has to be set before the other queries run because they all bind
 * it.
 */
#include "transfer/administration/statspack_space.h"

#include "repository/db/db_query.h"

#include <QLocale>

namespace orx::transfer {
namespace {

// Looked up in all_tables to find the STATSPACK owner, then read again by readTablespace to find
// that owner's tablespace.
const QString kSnapshotTable = QStringLiteral("STATS$SNAPSHOT");

QString schemaOwner(db::DbSession& session) {
    db::DbQuery query(session);
    // The ordering puts the session user's own copy first and the other owners after it
    // alphabetically, so only the first row is read.
    query.setSql(QStringLiteral("select owner from all_tables where table_name = :tabname "
                                "order by case when owner = user then 0 else 1 end, owner"));
    query.setText(QStringLiteral("tabname"), kSnapshotTable);
    query.open();
    // Gives an empty owner when the session sees no STATS$SNAPSHOT at all.
    return query.eof() ? QString() : query.field(0).asText();
}

QString kilobytes(const db::FieldValue& value) {
    // A null value, such as a sum over no rows, becomes empty text instead of " KB".
    return value.isNull() ? QString() : value.asText() + QStringLiteral(" KB");
}

double tablespaceBytes(db::DbSession& session, const QString& sql, const QString& tablespace) {
    db::DbQuery query(session);
    query.setSql(sql);
    query.setText(QStringLiteral("tbs"), tablespace);
    query.open();
    // Gives 0 when there is no row, which freePercentOf treats as a tablespace without files.
    return query.eof() ? 0 : query.field(0).asNumber();
}

QString freePercentOf(db::DbSession& session, const QString& tablespace) {
    const double free = tablespaceBytes(
        session, QStringLiteral("select sum(bytes) from user_free_space where tablespace_name = :tbs"), tablespace);
    const double total = tablespaceBytes(
        session, QStringLiteral("select sum(bytes) from dba_data_files where tablespace_name = :tbs"), tablespace);
    // Returns "0" with no "%" sign, and this also avoids a division by zero.
    if (total == 0) return QStringLiteral("0");
    // QLocale::c() always uses a '.' separator, so 25 MB free of 100 MB gives 25/100*100, shown as
    // "25.00%" on any system locale.
    return QLocale::c().toString(free / total * 100, 'f', 2) + u'%';
}

QString usedKilobytes(db::DbSession& session, const QString& sql, const QString& owner) {
    db::DbQuery used(session);
    used.setSql(sql);
    used.setText(QStringLiteral("owner"), owner);
    used.open();
    // A sum with no group by always returns one row, so no eof check is needed here; an owner
    // without segments gives null, which shows as empty text.
    return kilobytes(used.field(0));
}

// The tablespace that holds the owner's `table`, its free space and the free percentage.
void readTablespace(db::DbSession& session, StatspackSpace& space, const QString& table) {
    // The subquery keeps a single tablespace through rownum <= 1, and the grouping makes at most
    // one row. When user_free_space has no row for it, tablespace stays empty.
    db::DbQuery free(session);
    free.setSql({QStringLiteral("select tablespace_name,sum(bytes)/1024 from user_free_space where tablespace_name = "),
                 QStringLiteral("(select tablespace_name from dba_tables where table_name = :tabname and owner = :owner "
                                "and rownum <= 1) group by tablespace_name")});
    free.setText(QStringLiteral("tabname"), table);
    free.setText(QStringLiteral("owner"), space.owner);
    free.open();
    if (!free.eof()) {
        space.tablespace = free.field(0).asText();
        space.tablespaceFreeSpace = kilobytes(free.field(1));
    }
    // Must run after the tablespace has been read: with no tablespace found there is nothing to
    // measure, so "0" is shown.
    space.freePercent = space.tablespace.isEmpty() ? QStringLiteral("0") : freePercentOf(session, space.tablespace);
}

}  // namespace

StatspackSpace readStatspackSpace(db::DbSession& session) {
    StatspackSpace space;
    // The owner is resolved first because usedKilobytes and readTablespace both bind it.
    space.owner = schemaOwner(session);
    space.usedSpace = usedKilobytes(session, QStringLiteral("select sum(bytes)/1024 from dba_segments where owner = :owner "),
                                    space.owner);
    // The owner's own STATS$SNAPSHOT: another schema's copy may live in another tablespace.
    readTablespace(session, space, kSnapshotTable);
    return space;
}

StatspackSpace readAwrSpace(db::DbSession& session) {
    StatspackSpace space;
    // AWR always lives under SYS, so no lookup is made.
    space.owner = QStringLiteral("SYS");
    // The owner applies to all three name patterns: without the brackets a WRI$ or WRM$ segment of
    // any schema would be counted.
    space.usedSpace = usedKilobytes(session,
                                    QStringLiteral("select sum(bytes)/1024 from dba_segments where owner = :owner and "
                                                   "(segment_name like 'WRH$%' or segment_name like 'WRI$%' or "
                                                   "segment_name like 'WRM$%')"),
                                    space.owner);
    readTablespace(session, space, QStringLiteral("WRM$_SNAPSHOT"));
    return space;
}

}  // namespace orx::transfer
