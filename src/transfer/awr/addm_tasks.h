#pragma once

#include "reports/snapshots/database_entry.h"
#include "reports/snapshots/snapshot.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace orx {
class PromptService;
}
namespace orx::db {
class DbSession;
}

namespace orx::transfer {

// One row of the "ADDM Task List", as dba_advisor_tasks keeps it.
struct AddmTask {
    QString owner;
    QString name;
    QString description;
    QDateTime created;
    QDateTime executionStart;
    QDateTime executionEnd;
    QString status;
    QString statusMessage;
    QString howCreated;
    QString readOnly;
    qint64 id = 0;
};

// The ADDM page's statements on the monitored AWR session, as the page sends them; nothing is
// committed inside them. The task is named by the package (TASK_nnn); its name comes back.
QString createAddmTask(db::DbSession& session, qint64 beginSnap, qint64 endSnap);
// get_task_report of a task as TEXT at `level` (ALL, BASIC or TYPICAL).
QString addmTaskReport(db::DbSession& session, const QString& taskName, const QString& level, const QString& owner);
// delete_task of one of the session user's tasks.
void deleteAddmTask(db::DbSession& session, const QString& taskName);

// The "View && Manage ADDM Tasks" page's work on a monitored database: finding the ADDM tasks of a
// day, reading a task's report, and creating and removing tasks through dbms_advisor. Errors of the
// database reach the caller as DbError.
class AddmTasks {
public:
    AddmTasks(db::DbSession& session, PromptService& prompts);

    // "Search ADDM Tasks": the ADDM tasks created on `created`'s day, newest first, only the session
    // user's unless `showAll`. False, after saying so, without a date.
    bool search(const std::optional<QDate>& created, bool showAll);
    const std::vector<AddmTask>& tasks() const { return tasks_; }
    // "Remove Task" is offered for the session user's own tasks only.
    bool isOwn(const AddmTask& task) const;
    // The task's report as text at the level "ALL", "BASIC" or "TYPICAL".
    QString report(const AddmTask& task, const QString& level);

    // "Create New ADDM Task" over the interval from `start` to `finish` of `database`, after the
    // checks and a confirmation: the task's name as the package chose it, nullopt when refused or
    // not confirmed.
    std::optional<QString> create(const std::optional<reports::DatabaseEntry>& database,
                                  const std::optional<reports::Snapshot>& start,
                                  const std::optional<reports::Snapshot>& finish);
    // "Remove Task": after a confirmation, every chosen task the session user owns; false when not
    // confirmed. The others are left alone, as dbms_advisor would refuse them.
    bool remove(const std::vector<AddmTask>& chosen);

private:
    QString sessionUser() const;

    db::DbSession& session_;
    PromptService& prompts_;
    std::vector<AddmTask> tasks_;
};

}  // namespace orx::transfer
