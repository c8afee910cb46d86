/*
 * Probes the repository owner's schema by counting rows in User_Tables, and upgrades an older
 * repository by adding the AWR flag columns. upgradeRepositoryIfNeeded decides by whether
 * WORX_REPORTS already has an awr column. If it does not, it runs repositoryUpgradeScript through
 * ScriptRunner and commits.
 */
#include "repository/connection/repository_schema_checks.h"

#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository/db/script_runner.h"

#include <QStringList>

namespace orx {

namespace {

// Runs a one-row count query and returns its first field. The table name is bound upper-case
// because that is how the data dictionary holds unquoted names, which makes userTableExists ignore
// case.
qint64 countOf(db::DbSession& session, const QString& sql, const QString& table = {}) {
    db::DbQuery query(session);
    query.setSql(sql);
    if (!table.isEmpty()) query.setText(QStringLiteral("tname"), table.toUpper());
    query.open();
    return query.field(0).asInteger();
}

}  // namespace

bool isRepositoryInstalled(db::DbSession& session) {
    // The table name is written into the SQL, so no bind variable is set.
    return countOf(session, QStringLiteral("select Count(*) From User_Tables Where Table_Name = 'WORX_REPORTS'")) != 0;
}

bool userTableExists(db::DbSession& session, const QString& table) {
    return countOf(session, QStringLiteral("select count(1) from user_tables where table_name = :tname"), table) != 0;
}

QString repositoryUpgradeScript() {
    // The ALTER statements come first, followed by a "/" line, so the new columns exist before any
    // update refers to them.
    QStringList lines = {
        QStringLiteral("alter table ORX_DB_LIST add AWR VARCHAR2(1);"),
        QStringLiteral("alter table ORX_DB_LIST add AWR_USER VARCHAR2(100);"),
        QStringLiteral("alter table ORX_DB_LIST add AWR_PWD VARCHAR2(300);"),
        QStringLiteral("alter table ORX_ALERT_DEF add AWR VARCHAR2(1);"),
        QStringLiteral("alter table ORX_BASELINES add AWR VARCHAR2(1);"),
        QStringLiteral("alter table ORX_SCHED add AWR VARCHAR2(1);"),
        QStringLiteral("alter table ORX_STORED_SNAP_RANGES add AWR VARCHAR2(1);"),
        QStringLiteral("alter table WORX_REPORTS add AWR VARCHAR2(1);"),
        QStringLiteral("/"),
    };
    const QStringList updates = {
        QStringLiteral("Update ORX_DB_LIST Set Awr = 'N';"),
        QStringLiteral("Update ORX_ALERT_DEF Set Awr = 'N';"),
        QStringLiteral("Update ORX_BASELINES Set Awr = 'N';"),
        QStringLiteral("Update ORX_SCHED Set Awr = 'N';"),
        QStringLiteral("Update  ORX_STORED_SNAP_RANGES Set Awr = 'N';"),
        QStringLiteral("Update WORX_REPORTS Set Awr = 'N';"),
    };
    // Each update is wrapped in its own Begin ... end; block ended by "/", setting every existing
    // row's new flag to 'N'.
    for (const QString& update : updates)
        lines << QStringLiteral("Begin") << update << QStringLiteral("end;") << QStringLiteral("/");
    return lines.join(u'\n');
}

bool upgradeRepositoryIfNeeded(db::DbSession& session) {
    {
        // Opening "select *" exposes the table's columns; an awr column means the upgrade has
        // already been done. The inner block closes this query before the script runs.
        db::DbQuery reports(session);
        reports.setSql(QStringLiteral("select * from WORX_REPORTS"));
        reports.open();
        if (reports.hasField(QStringLiteral("awr"))) return false;
    }
    db::ScriptRunner runner(session);
    runner.setText(repositoryUpgradeScript());
    // Each statement error goes to continueAfterDropErrors, which decides whether the script goes
    // on.
    runner.setErrorHandler(db::ScriptRunner::continueAfterDropErrors);
    runner.run();
    session.commit();
    return true;
}

}  // namespace orx
