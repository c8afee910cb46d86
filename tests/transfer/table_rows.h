/*
 * Reads the STATSPACK tables of a schema into in-memory rows so that tests can compare two
 * schemas. statspackTables lists the user's STATS$ tables, and statspackRows runs snapshotRows on
 * each of them, keyed by table name in a std::map that iterates alphabetically. snapshotRows first
 * opens a small probe query to learn the table's columns, then builds a filtered select ordered by
 * every column, so rows from both schemas line up by position.
 */
#pragma once

#include "repository/db/db_query.h"
#include "repository/db/db_session.h"

#include <QStringList>

#include <map>
#include <vector>

namespace orx::testing {

using Rows = std::vector<std::vector<db::FieldValue>>;

// The rows of one STATSPACK table that belong to the listed snapshots of one database (all rows of
// a table without such columns), ordered by every column.
inline Rows snapshotRows(db::DbSession& session, const QString& table, qint64 dbid, const QStringList& snapIds) {
    // Opened only for its column layout, which hasField and fieldCount read below.
    db::DbQuery shape(session);
    shape.setSql(QStringLiteral("select * from ") + table + QStringLiteral(" where rownum <= 2"));
    shape.open();
    QStringList conditions;
    // The dbid filter is added only when the table has a DBID column.
    if (shape.hasField(QStringLiteral("DBID"))) conditions.append(QStringLiteral("dbid = ") + QString::number(dbid));
    // SNAP_ID wins over LAST_SNAP_ID when a table has both, and neither leaves the rows unfiltered
    // by snapshot.
    const QString snapColumn = shape.hasField(QStringLiteral("SNAP_ID"))        ? QStringLiteral("snap_id")
                               : shape.hasField(QStringLiteral("LAST_SNAP_ID")) ? QStringLiteral("last_snap_id")
                                                                                : QString();
    // STATS$DATABASE_INSTANCE keeps every row of the dbid even though it has a snapshot column;
    // for other tables, snapIds {"3","4"} gives "snap_id in (3,4)".
    if (!snapColumn.isEmpty() && table != QStringLiteral("STATS$DATABASE_INSTANCE"))
        conditions.append(snapColumn + QStringLiteral(" in (") + snapIds.join(u',') + u')');
    QStringList order;
    // Orders by every column position, so a three-column table gets "order by 1,2,3" and the
    // ordering is total apart from fully identical rows.
    for (int i = 1; i <= shape.fieldCount(); ++i) order.append(QString::number(i));
    db::DbQuery query(session);
    query.setSql(QStringLiteral("select * from ") + table +
                 (conditions.isEmpty() ? QString() : QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "))) +
                 QStringLiteral(" order by ") + order.join(u','));
    query.open();
    Rows rows;
    for (; !query.eof(); query.next()) {
        std::vector<db::FieldValue> row;
        for (int i = 0; i < query.fieldCount(); ++i) row.push_back(query.field(i));
        rows.push_back(std::move(row));
    }
    return rows;
}

inline QStringList statspackTables(db::DbSession& session) {
    db::DbQuery query(session);
    // Only tables owned by the session's user are listed, sorted by name.
    query.setSql(QStringLiteral("select table_name from user_tables where table_name like 'STATS$%' order by 1"));
    query.open();
    QStringList tables;
    for (; !query.eof(); query.next()) tables.append(query.field(0).asText());
    return tables;
}

// The rows of the snapshots in each of `tables` (every STATS$ table when empty), by table name.
inline std::map<QString, Rows> statspackRows(db::DbSession& session, qint64 dbid, const QStringList& snapIds,
                                             QStringList tables = {}) {
    // tables is taken by value, so filling it here leaves the caller's list untouched.
    if (tables.isEmpty()) tables = statspackTables(session);
    std::map<QString, Rows> all;
    for (const QString& table : tables) all[table] = snapshotRows(session, table, dbid, snapIds);
    return all;
}

}  // namespace orx::testing
