/*
 * Shows the session user's STATSPACK snapshot job and lets the user edit, submit, remove or run
 * it. The editable fields write each change straight into the StatspackJob. Every command goes
 * through `run`, which calls the guard and then refreshes every field, label and button from the
 * job. As a result, the widgets always show the job's state after a command, whether or not the
 * command succeeded.
 */
#include "viewer/statspack_job_page.h"

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orx {

StatspackJobPage::StatspackJobPage(db::DbSession& session, PromptService& prompts, Guard guard,
                                   std::function<void()> historyChanged, QWidget* parent)
    : QWidget(parent), guard_(std::move(guard)), job_(session, prompts, std::move(historyChanged)) {
    status_ = new QLabel(this);
    QFont bold = status_->font();
    bold.setBold(true);
    status_->setFont(bold);

    auto* shown = new QGroupBox(QStringLiteral("STATSPACK Job Properties"), this);
    auto* shownForm = new QFormLayout(shown);
    broken_ = shownField(QStringLiteral("Job Broken"));
    lastDate_ = shownField(QStringLiteral("Last Execution Date"));
    nextDate_ = shownField(QStringLiteral("Next Execution Date"));
    totalTime_ = shownField(QStringLiteral("Total Execution Time"));
    // Each read-only field's object name is also used as its row caption, so the caption is given
    // only once, in shownField.
    for (QLineEdit* field : {broken_, lastDate_, nextDate_, totalTime_}) shownForm->addRow(field->objectName(), field);

    auto* editable = new QWidget(this);
    auto* form = new QFormLayout(editable);
    form->setContentsMargins(0, 0, 0, 0);
    procedure_ = new QLineEdit(editable);
    // textEdited fires only on user typing, not on setText, so the refresh in showJob does not
    // write the same value back into the job.
    connect(procedure_, &QLineEdit::textEdited, this, [this](const QString& text) { job_.setProcedure(text); });
    form->addRow(QStringLiteral("Procedure To Submit"), procedure_);
    nextJobDate_ = new QDateTimeEdit(editable);
    nextJobDate_->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    nextJobDate_->setCalendarPopup(true);
    // Unlike textEdited, dateTimeChanged also fires on programmatic changes, which is why showJob
    // blocks this widget's signals while it sets the date.
    connect(nextJobDate_, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& when) { job_.setNextJobDate(when); });
    form->addRow(QStringLiteral("Next Job Execution Date"), nextJobDate_);
    interval_ = new QLineEdit(editable);
    connect(interval_, &QLineEdit::textEdited, this, [this](const QString& text) { job_.setInterval(text); });
    form->addRow(QStringLiteral("Expression for Interval Between Job Executions"), interval_);

    auto* commands = new QHBoxLayout;
    submit_ = command(QStringLiteral("Submit Job"), [this] { job_.submit(); });
    remove_ = command(QStringLiteral("Remove Job"), [this] { job_.remove(); });
    run_ = command(QStringLiteral("Run Job"), [this] { job_.run(); });
    QPushButton* revert = command(QStringLiteral("Revert Changes"), [this] { job_.revert(); });
    // An empty action makes command() create the button without a click connection; closing is
    // wired to the signal on the next lines instead.
    QPushButton* close = command(QStringLiteral("Close Page"), {});
    close->setToolTip(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &StatspackJobPage::closeRequested);
    for (QPushButton* button : {submit_, remove_, run_, revert, close}) commands->addWidget(button);
    commands->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(shown);
    layout->addWidget(editable);
    layout->addLayout(commands);
    layout->addStretch();
}

QLineEdit* StatspackJobPage::shownField(const QString& name) {
    auto* field = new QLineEdit(this);
    field->setReadOnly(true);
    field->setObjectName(name);
    return field;
}

QPushButton* StatspackJobPage::command(const QString& caption, const std::function<void()>& action) {
    auto* button = new QPushButton(caption, this);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // The action is captured by value, so the lambda keeps its own copy after this call returns.
    if (action) connect(button, &QPushButton::clicked, this, [this, action] { run(action); });
    return button;
}

void StatspackJobPage::open() {
    run([this] { job_.load(); });
}

void StatspackJobPage::run(const std::function<void()>& action) {
    guard_(action);
    // The refresh runs even when the guarded action does not complete, so the fields go back to
    // whatever state the job reports.
    showJob();
}

void StatspackJobPage::showJob() {
    status_->setText(job_.status());
    broken_->setText(job_.broken());
    lastDate_->setText(job_.lastExecutionDate());
    nextDate_->setText(job_.nextExecutionDate());
    totalTime_->setText(job_.totalExecutionTime());
    procedure_->setText(job_.procedure());
    {
        // Without this block, setting the date would call job_.setNextJobDate with the value just
        // read from the job.
        const QSignalBlocker blocker(nextJobDate_);
        nextJobDate_->setDateTime(job_.nextJobDate());
    }
    interval_->setText(job_.interval());
    submit_->setText(job_.submitCaption());
    // Remove and Run are shown only when a job exists; the Submit caption also comes from the job.
    remove_->setVisible(job_.hasJob());
    run_->setVisible(job_.hasJob());
}

}  // namespace orx
