/*
 * Answers the schema questions a STATSPACK transfer needs from the data dictionary. It tells which
 * STATS$ tables to move, whether the session may insert into or select from one, and builds the
 * per-table SELECT for the rows of one database, instance and snapshot. Table and column names are
 * compared in upper case, as the dictionary stores them.
 */
#include "transfer/statspack_tables.h"

#include "repository/db/db_query.h"
#include "repository/db/db_session.h"

namespace orx::transfer {
namespace {

// A parenthesised SQL list spliced after "not in" by both dictionary queries of
// statspackTableList.
const QString kExcludedTables =
    QStringLiteral("('STATS$ALERTDESC','STATS$ALERTS','STATS$CUSTHISTORY','STATS$OPT',"
                   " 'STATS$SNAPSHOT','STATS$DATABASE_INSTANCE','STATS$LEVEL_DESCRIPTION' , 'STATS$IDLE_EVENT' , "
                   "'STATS$TIME_MODEL_STATNAME' )");

QStringList firstColumn(db::DbQuery& query) {
    query.open();
    QStringList values;
    // Reads until eof; an empty result gives an empty list.
    for (; !query.eof(); query.next()) values.append(query.field(0).asText());
    return values;
}

bool hasColumn(db::DbSession& session, const QString& table, const QString& column) {
    db::DbQuery query(session);
    query.setSql(QStringLiteral("Select count(1) from cols where table_name = :tname and column_name = :cname"));
    query.setText(QStringLiteral("tname"), table.toUpper());
    query.setText(QStringLiteral("cname"), column.toUpper());
    query.open();
    // A count query returns one row, so field(0) is read without stepping.
    return query.field(0).asInteger() > 0;
}

}  // namespace

QStringList statspackTableList(db::DbSession& source) {
    db::DbQuery own(source);
    own.setSql(QStringLiteral("Select table_name from user_tables where table_name not in ") + kExcludedTables +
               QStringLiteral(" and table_name like 'STATS$%' "));
    const QStringList tables = firstColumn(own);
    // The granted list is consulted only when the user owns no such table and is not PERFSTAT
    // itself.
    if (!tables.isEmpty() || source.userName().toUpper() == QStringLiteral("PERFSTAT")) return tables;
    db::DbQuery granted(source);
    granted.setSql(QStringList{
        QStringLiteral("select Table_Name From user_tab_privs Where Grantee = :gr and table_name like 'STATS$%' "),
        QStringLiteral(" and table_name not in ") + kExcludedTables,
        QStringLiteral(" and Owner = 'PERFSTAT' and Privilege = 'SELECT' ")});
    granted.setText(QStringLiteral("gr"), source.userName().toUpper());
    return firstColumn(granted);
}

bool canAccessTable(db::DbSession& session, const QString& table, const QString& privilege) {
    db::DbQuery own(session);
    own.setSql(QStringLiteral("Select count(1) from user_tables where table_name = :tname"));
    own.setText(QStringLiteral("tname"), table.toUpper());
    own.open();
    // Owning the table is enough; the privilege is checked only for PERFSTAT's tables.
    if (own.field(0).asInteger() > 0) return true;
    db::DbQuery granted(session);
    granted.setSql(QStringList{QStringLiteral("select Count(*) From user_tab_privs Where Grantee = :gr and Table_Name = :tname "),
                               QStringLiteral("  and Owner = 'PERFSTAT' and Privilege = :priv ")});
    granted.setText(QStringLiteral("gr"), session.userName().toUpper());
    granted.setText(QStringLiteral("tname"), table.toUpper());
    granted.setText(QStringLiteral("priv"), privilege);
    granted.open();
    return granted.field(0).asInteger() > 0;
}

bool sharesRowsBetweenSnapshots(const QString& table) {
    static const QStringList shared = {QStringLiteral("STATS$SQLTEXT"), QStringLiteral("STATS$SEG_STAT_OBJ"),
                                       QStringLiteral("STATS$STATSPACK_PARAMETER"), QStringLiteral("STATS$SQL_PLAN")};
    // The name is upper-cased first, so "stats$sqltext" matches too.
    return shared.contains(table.toUpper());
}

SourceQuery sourceQueryFor(db::DbSession& source, const QString& table) {
    const QString name = table.toUpper();
    SourceQuery query;
    QStringList conditions;
    if (hasColumn(source, name, QStringLiteral("DBID"))) {
        conditions.append(QStringLiteral(" DBId = :DBId "));
        query.bindsDbid = true;
    }
    if (hasColumn(source, name, QStringLiteral("INSTANCE_NUMBER"))) {
        conditions.append(QStringLiteral(" Instance_number = :inst_num "));
        query.bindsInstance = true;
    }
    // The database-instance table is never filtered by snapshot, even when it has SNAP_ID.
    // STATS$SQLTEXT without SNAP_ID is filtered on LAST_SNAP_ID instead.
    if (name != kDatabaseInstanceTable && hasColumn(source, name, QStringLiteral("SNAP_ID"))) {
        conditions.append(QStringLiteral(" snap_id = :snap_id "));
        query.bindsSnapshot = true;
    } else if (name == QStringLiteral("STATS$SQLTEXT") && hasColumn(source, name, QStringLiteral("LAST_SNAP_ID"))) {
        conditions.append(QStringLiteral(" last_snap_id = :snap_id "));
        query.bindsSnapshot = true;
    }
    query.sql = QStringLiteral("Select * From ") + name;
    // Each condition carries its own blanks, so joining with "AND" gives, for a table with all
    // three columns, "Select * From T where  DBId = :DBId AND Instance_number = :inst_num AND
    // snap_id = :snap_id ".
    if (!conditions.isEmpty()) query.sql += QStringLiteral(" where ") + conditions.join(QStringLiteral("AND"));
    return query;
}

}  // namespace orx::transfer
