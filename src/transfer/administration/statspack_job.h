#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace orx {
class PromptService;
}

namespace orx::db {
class DbSession;
}

namespace orx::transfer {

// The "STATSPACK Job Properties" page's state: the session user's job that takes STATSPACK
// snapshots (the lowest-numbered job of the user whose procedure calls statspack.snap) and the
// fields to submit it with. Other jobs of the user are never touched. Errors of the database reach
// the caller as DbError; every change is one transaction.
class StatspackJob {
public:
    // `historyChanged` runs after "Run Job" took its snapshot, before the closing message.
    StatspackJob(db::DbSession& session, PromptService& prompts, std::function<void()> historyChanged = {});

    // Reads the job and fills the editable fields from it, or with the defaults without one.
    void load();
    void revert() { load(); }

    std::optional<qint64> job() const { return job_; }
    bool hasJob() const { return job_.has_value(); }
    // "Job not submitted" without a job.
    QString status() const;
    // "Submit Job" or "Change Job".
    QString submitCaption() const;
    // The job's columns as shown: "Y"/"N", dates, "<seconds> seconds."; empty without a job.
    QString broken() const { return broken_; }
    QString lastExecutionDate() const { return lastDate_; }
    QString nextExecutionDate() const { return nextDate_; }
    QString totalExecutionTime() const { return totalTime_; }

    // The editable fields.
    QString procedure() const { return procedure_; }
    void setProcedure(const QString& text) { procedure_ = text; }
    // An invalid date-time is an empty field.
    QDateTime nextJobDate() const { return nextJobDate_; }
    void setNextJobDate(const QDateTime& when) { nextJobDate_ = when; }
    QString interval() const { return interval_; }
    void setInterval(const QString& text) { interval_ = text; }

    // "Submit Job"/"Change Job": checks the fields, confirms, replaces the shown job (removal and
    // new submission in one transaction) and reloads; false when refused or not confirmed.
    bool submit();
    // "Remove Job": false without a job or when not confirmed.
    bool remove();
    // "Run Job": runs the job now; false without a job or when not confirmed.
    bool run();

private:
    bool fieldsAreValid();
    // Whether `job_` is still this user's STATSPACK job, so that no other job is removed.
    bool jobStillScheduled();
    void removeJob();
    // The job went away since the page read it: the page shows the queue as it is now.
    void jobVanished();

    db::DbSession& session_;
    PromptService& prompts_;
    std::function<void()> historyChanged_;
    std::optional<qint64> job_;
    QString broken_;
    QString lastDate_;
    QString nextDate_;
    QString totalTime_;
    QString procedure_;
    QDateTime nextJobDate_;
    QString interval_;
};

}  // namespace orx::transfer
