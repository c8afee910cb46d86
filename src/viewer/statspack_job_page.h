#pragma once

#include "transfer/administration/statspack_job.h"
#include "viewer/failure_text.h"

#include <QWidget>

class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orx {

// "STATSPACK Job Properties": the STATSPACK snapshot job of the session's user, the fields to
// submit it with and the page's commands. The state lives in StatspackJob; the fields show it
// again after every command.
class StatspackJobPage : public QWidget {
    Q_OBJECT
public:
    // `historyChanged` runs after "Run Job" took a snapshot.
    StatspackJobPage(db::DbSession& session, PromptService& prompts, Guard guard, std::function<void()> historyChanged,
                     QWidget* parent = nullptr);

    void open();
    transfer::StatspackJob& job() { return job_; }
    QLabel* status() const { return status_; }
    QPushButton* submitButton() const { return submit_; }
    QPushButton* removeButton() const { return remove_; }
    QPushButton* runButton() const { return run_; }

signals:
    void closeRequested();

private:
    QLineEdit* shownField(const QString& name);
    QPushButton* command(const QString& caption, const std::function<void()>& action);
    void run(const std::function<void()>& action);
    void showJob();

    Guard guard_;
    transfer::StatspackJob job_;
    QLabel* status_ = nullptr;
    QLineEdit* broken_ = nullptr;
    QLineEdit* lastDate_ = nullptr;
    QLineEdit* nextDate_ = nullptr;
    QLineEdit* totalTime_ = nullptr;
    QLineEdit* procedure_ = nullptr;
    QDateTimeEdit* nextJobDate_ = nullptr;
    QLineEdit* interval_ = nullptr;
    QPushButton* submit_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* run_ = nullptr;
};

}  // namespace orx
