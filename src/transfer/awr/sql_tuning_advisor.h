#pragma once

#include <QString>

namespace orx::db {
class DbSession;
}

namespace orx::transfer {

// The SQL Tuning Advisor of dbms_sqltune on one statement of an AWR interval, under a task name of
// the user's own so that two administrators never drop each other's task. Errors of the database
// reach the caller as DbError.
class SqlTuningAdvisor {
public:
    explicit SqlTuningAdvisor(db::DbSession& session) : session_(session) {}

    // The task name offered to a user: ORX_TUNE_ and the user's name, cut to Oracle's 30 characters.
    static QString defaultTaskName(const QString& user);
    // A plain Oracle name: a letter, then letters, digits, _, $ or #, at most 30 characters.
    static bool isValidTaskName(const QString& name);

    // Drops an earlier task of that name (none is no error), makes and runs the task on `sqlId`
    // between the snapshots, and gives its recommendations. Runs in a worker: it blocks.
    QString run(const QString& taskName, qint64 beginSnap, qint64 endSnap, const QString& sqlId);

    // What "Save Recommendations To File" writes: the statement, an empty line, the recommendations.
    static QString recommendationsText(const QString& statement, const QString& recommendations);

private:
    void dropTask(const QString& taskName);

    db::DbSession& session_;
};

}  // namespace orx::transfer
