/*
 * Runs ADDM advisor work on the given session. create binds the snapshot ids into one PL/SQL block
 * that creates, configures and executes a task, and returns the task's name through an in-out
 * bind. report selects the task's text report, and remove deletes the task. create and remove
 * commit after running.
 */
#include "transfer/administration/addm_tasks.h"

#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"

namespace orx::transfer {

QString AddmTasks::create(qint64 beginSnap, qint64 endSnap) {
    db::DbStatement block(session_);
    // tname starts empty and is passed to CREATE_TASK; the SET_TASK_PARAMETER and EXECUTE_TASK
    // calls then use the name it holds afterwards.
    block.setSql(QStringList{QStringLiteral("DECLARE"), QStringLiteral("  tid NUMBER;"), QStringLiteral("  tname VARCHAR2(30);"),
                             QStringLiteral("  tdesc VARCHAR2(256);"), QStringLiteral("BEGIN"), QStringLiteral("  tname := ''; "),
                             QStringLiteral("  tdesc := 'run_addm( ' || to_char(:begin_snap) || ', ' || to_char(:end_snap) || ' )'; "),
                             QStringLiteral("  DBMS_ADVISOR.CREATE_TASK( 'ADDM', tid, tname, tdesc ); "),
                             QStringLiteral("  DBMS_ADVISOR.SET_TASK_PARAMETER( tname, 'START_SNAPSHOT', :begin_snap );"),
                             QStringLiteral("  DBMS_ADVISOR.SET_TASK_PARAMETER( tname, 'END_SNAPSHOT' , :end_snap );"),
                             QStringLiteral("  DBMS_ADVISOR.EXECUTE_TASK( tname ); "), QStringLiteral("  :task_name := tname;  "),
                             QStringLiteral("END;")});
    // Each named bind is set once, though the block uses begin_snap and end_snap twice each.
    block.setInteger(QStringLiteral("begin_snap"), beginSnap);
    block.setInteger(QStringLiteral("end_snap"), endSnap);
    // The block always assigns :task_name, so the value read back is tname, not this starting
    // text.
    block.setInOut(QStringLiteral("task_name"), db::FieldValue::text(QStringLiteral("Unknown")), db::FieldType::Text);
    block.execute();
    session_.commit();
    return block.outputValue(QStringLiteral("task_name")).asText();
}

QString AddmTasks::report(const QString& taskName, const QString& level, const QString& owner) {
    db::DbQuery query(session_);
    // The fourth argument asks for all sections; the report type is bound as TEXT.
    query.setSql(QStringLiteral("select dbms_advisor.get_task_report ( :task_name, :pType, :pLevel, 'ALL', :owner_name ) from dual "));
    query.setText(QStringLiteral("task_name"), taskName);
    query.setText(QStringLiteral("pType"), QStringLiteral("TEXT"));
    query.setText(QStringLiteral("pLevel"), level);
    query.setText(QStringLiteral("owner_name"), owner);
    query.open();
    // No row gives an empty string rather than an error.
    return query.eof() ? QString() : query.field(0).asText();
}

void AddmTasks::remove(const QString& taskName) {
    db::DbStatement block(session_);
    block.setSql(QStringList{QStringLiteral("begin"), QStringLiteral("  dbms_advisor.delete_task(:task_name);"), QStringLiteral("end;")});
    block.setText(QStringLiteral("task_name"), taskName);
    block.execute();
    session_.commit();
}

}  // namespace orx::transfer
