/*
 * Answers whether the session's user can read STATS$DATABASE_INSTANCE by running up to two count
 * queries in turn. It checks ownership of the table first and, only when the user owns none, a
 * SELECT grant on it from PERFSTAT.
 */
#include "repository/registry/statspack_check.h"

#include "repository/db/db_query.h"
#include "repository/db/db_session.h"

namespace orx {

namespace {

qint64 firstCount(db::DbQuery& query) {
    query.open();
    return query.field(0).asInteger();
}

}  // namespace

bool hasStatspack(db::DbSession& session) {
    db::DbQuery owned(session);
    owned.setSql(QStringLiteral("select Count(*) From User_Tables Where Table_Name = 'STATS$DATABASE_INSTANCE'"));
    if (firstCount(owned) > 0) return true;
    db::DbQuery granted(session);
    granted.setSql(QStringList{
        QStringLiteral(
            "select Count(*) From user_tab_privs Where Grantee = :gr and Table_Name = 'STATS$DATABASE_INSTANCE' "),
        QStringLiteral("  and Owner = 'PERFSTAT' and Privilege = 'SELECT' ")});
    // The grantee is compared with the upper-cased user name, e.g. perfstat_ro binds as
    // PERFSTAT_RO.
    granted.setText(QStringLiteral("gr"), session.userName().toUpper());
    return firstCount(granted) > 0;
}

}  // namespace orx
