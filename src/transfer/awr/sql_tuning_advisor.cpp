/*
 * Runs the dbms_sqltune advisor on one statement over a snapshot range and returns its text
 * report. It also builds the task name and the text saved to file. run first drops any task of the
 * same name through dropTask. It then creates and executes the task in one PL/SQL block inside a
 * transaction, and reads the report with a separate query on the same session.
 */
#include "transfer/awr/sql_tuning_advisor.h"

#include "repository/db/db_error.h"
#include "repository/db/db_query.h"
#include "repository/db/db_statement.h"
#include "repository/db/db_transaction.h"

#include <QRegularExpression>

namespace orx::transfer {
namespace {

constexpr int kLongestName = 30;

}  // namespace

QString SqlTuningAdvisor::defaultTaskName(const QString& user) {
    // The prefix takes 9 of the 30 characters, so only the first 21 characters of the upper-cased
    // user name survive; "scott" gives ORX_TUNE_SCOTT.
    return (QStringLiteral("ORX_TUNE_") + user.toUpper()).left(kLongestName);
}

bool SqlTuningAdvisor::isValidTaskName(const QString& name) {
    // One leading letter plus 0 to 29 more gives 1 to 30 characters; a quoted name, a space, or a
    // leading digit or underscore is refused.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]{0,29}$"));
    return plain.match(name).hasMatch();
}

void SqlTuningAdvisor::dropTask(const QString& taskName) {
    db::DbStatement drop(session_);
    drop.setSql(QStringList{QStringLiteral("begin"), QStringLiteral("  dbms_sqltune.drop_tuning_task (:task_name);"),
                            QStringLiteral("end;")});
    drop.setText(QStringLiteral("task_name"), taskName);
    try {
        // Any DbError from the drop is caught here, so run goes on to the create with the name
        // free.
        drop.execute();
    } catch (const db::DbError&) {
        // No earlier task: there is nothing to drop.
    }
}

QString SqlTuningAdvisor::run(const QString& taskName, qint64 beginSnap, qint64 endSnap, const QString& sqlId) {
    dropTask(taskName);
    db::DbStatement create(session_);
    create.setSql(QStringList{
        QStringLiteral("declare"), QStringLiteral("  l_task_id     varchar2(30);"), QStringLiteral("begin"),
        QStringLiteral("  l_task_id := dbms_sqltune.create_tuning_task ( begin_snap => :begin_snap, end_snap => :end_snap, "
                       "sql_id  => :sql_id, plan_hash_value  => NULL , scope => 'COMPREHENSIVE', time_limit => 1800 , "
                       "task_name  => :task_name );"),
        QStringLiteral("  dbms_sqltune.execute_tuning_task (:task_name); END;")});
    create.setInteger(QStringLiteral("begin_snap"), beginSnap);
    create.setInteger(QStringLiteral("end_snap"), endSnap);
    create.setText(QStringLiteral("sql_id"), sqlId);
    create.setText(QStringLiteral("task_name"), taskName);
    // execute_tuning_task runs in the same block, so this call returns only when the analysis ends
    // or reaches its 1800-second limit.
    db::inTransaction(session_, [&] { create.execute(); });
    db::DbQuery report(session_);
    report.setSql(QStringLiteral("select dbms_sqltune.report_tuning_task (:task_name) from dual"));
    report.setText(QStringLiteral("task_name"), taskName);
    report.open();
    // A report query with no row gives an empty string rather than an error.
    return report.eof() ? QString() : report.field(0).asText();
}

QString SqlTuningAdvisor::recommendationsText(const QString& statement, const QString& recommendations) {
    return statement.trimmed() + QStringLiteral("\n\n") + recommendations.trimmed();
}

}  // namespace orx::transfer
