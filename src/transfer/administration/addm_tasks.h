#pragma once

#include <QString>

namespace orx::db {
class DbSession;
}

namespace orx::transfer {

// The ADDM page's statements on the monitored AWR session, in the form the page sends them:
// create and run a task over a snapshot interval, read its report, delete it. Errors throw DbError
// with Oracle's text.
class AddmTasks {
public:
    explicit AddmTasks(db::DbSession& session) : session_(session) {}

    // The create block: a task named by the package (TASK_nnn) analysing begin..end, executed and
    // committed; returns the name the block reported.
    QString create(qint64 beginSnap, qint64 endSnap);
    // get_task_report of the task as TEXT at `level` (ALL, BASIC or TYPICAL).
    QString report(const QString& taskName, const QString& level, const QString& owner);
    // delete_task of one of the session user's tasks, committed.
    void remove(const QString& taskName);

private:
    db::DbSession& session_;
};

}  // namespace orx::transfer
