/*
 * Runs one transfer in a dialog. Showing the window starts the run and a timer. Each tick of the
 * timer polls the run, adds its messages to the log and moves the progress bar. Cancel and closing
 * both go through askToStop, which confirms and then asks the run to stop without waiting for it.
 * Polling continues until the run reports done; runEnded then swaps Cancel for Save and Close, and
 * it closes the dialog if a close is pending. The flags started_, stopping_, ended_ and
 * closeWhenEnded_ carry this state from one event to the next.
 */
#include "viewer/sp_progress_window.h"

#include "prompt/prompt_service.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace orx {

namespace {

const QString kProgressDot = QStringLiteral(".");

}  // namespace

SpProgressWindow::SpProgressWindow(std::unique_ptr<transfer::TransferRun> run, const QString& groupCaption,
                                   PromptService& prompts, QWidget* parent)
    : QDialog(parent), run_(std::move(run)), prompts_(prompts) {
    setWindowTitle(QStringLiteral("Copy Progress"));
    auto* group = new QGroupBox(groupCaption, this);
    progress_ = new QProgressBar(group);
    // A range of 0 to 1 at value 0 shows 0% until the first poll sets the run's maximum.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->setFormat(QStringLiteral("%p%"));
    log_ = new QPlainTextEdit(group);
    log_->setObjectName(QStringLiteral("OperationLog"));
    log_->setReadOnly(true);
    log_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(progress_);
    groupLayout->addWidget(new QLabel(QStringLiteral("Operation Log"), group));
    groupLayout->addWidget(log_, 1);

    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    save_ = new QPushButton(QStringLiteral("Save Log To File"), this);
    close_ = new QPushButton(QStringLiteral("Close"), this);
    save_->hide();
    close_->hide();
    connect(cancel_, &QPushButton::clicked, this, &SpProgressWindow::cancel);
    connect(save_, &QPushButton::clicked, this, &SpProgressWindow::saveLog);
    // Close is shown only after the run has ended, so it can accept without asking.
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {cancel_, save_, close_}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);
    resize(560, 420);

    timer_ = new QTimer(this);
    timer_->setInterval(kPollInterval);
    connect(timer_, &QTimer::timeout, this, &SpProgressWindow::poll);
}

// The run goes first: its destructor waits for a worker still busy with the owner's sessions.
SpProgressWindow::~SpProgressWindow() {
    run_.reset();
}

void SpProgressWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can be shown more than once, so this check keeps the run and the timer from being
    // started twice.
    if (started_) return;
    started_ = true;
    run_->start();
    timer_->start();
}

QStringList SpProgressWindow::logLines() const {
    QStringList lines;
    for (QTextBlock block = log_->document()->begin(); block.isValid(); block = block.next()) lines.append(block.text());
    // An empty document still has one empty block, which is reported as no lines at all.
    if (lines.size() == 1 && lines.front().isEmpty()) lines.clear();
    return lines;
}

void SpProgressWindow::poll() {
    // Done is read before the messages: a run is done only after its last message.
    const bool done = run_->isDone();
    for (const QString& message : run_->takeMessages()) appendMessage(message);
    // A maximum of 0 is raised to 1, so the bar never gets the 0..0 range that makes it a busy
    // indicator. The position is capped at that maximum: position 12 with maximum 10 shows 10.
    progress_->setRange(0, std::max(1, run_->progressMaximum()));
    progress_->setValue(std::min(run_->progressPosition(), progress_->maximum()));
    if (done && !ended_) runEnded();
}

// Progress dots grow along the line they started on.
void SpProgressWindow::appendMessage(const QString& message) {
    // A dot arriving on an empty log starts a line of its own.
    if (message == kProgressDot && !log_->document()->isEmpty()) {
        QTextCursor end(log_->document());
        end.movePosition(QTextCursor::End);
        end.insertText(message);
    } else {
        log_->appendPlainText(message);
    }
    // Scrolls to the bottom so the newest message stays in view.
    log_->verticalScrollBar()->setValue(log_->verticalScrollBar()->maximum());
}

void SpProgressWindow::cancel() {
    askToStop();
}

bool SpProgressWindow::askToStop() {
    // Once a stop has been asked for, a second Cancel or close counts as yes without asking again.
    if (stopping_) return true;
    if (!prompts_.confirm(QStringLiteral("Are you sure to cancel operation?"))) return false;
    // Ended while the question was open: there is nothing left to stop.
    if (ended_) return true;
    appendMessage(QStringLiteral("Stopping operation..."));
    appendMessage(kProgressDot);
    stopping_ = true;
    run_->requestStop();
    return true;
}

void SpProgressWindow::runEnded() {
    ended_ = true;
    timer_->stop();
    if (stopping_) appendMessage(QStringLiteral("Stopped."));
    cancel_->hide();
    save_->show();
    close_->show();
    // A close that came in while the run was stopping is completed here.
    if (closeWhenEnded_) QDialog::reject();
}

void SpProgressWindow::reject() {
    // Before the run starts, or after it ends, there is nothing to stop, so the dialog closes at
    // once.
    if (ended_ || !started_) return QDialog::reject();
    // A refused question leaves both the dialog and the run going.
    if (!askToStop()) return;
    // The run may have ended while the question was open. Otherwise the close waits for runEnded,
    // which sees closeWhenEnded_.
    if (ended_) return QDialog::reject();
    closeWhenEnded_ = true;
}

bool SpProgressWindow::saveLog() {
    QString path =
        prompts_.saveFileName(QStringLiteral("Save Log To File"), QStringLiteral("Text Files (*.txt);;All Files (*.*)"));
    if (path.isEmpty()) return false;
    // A name without a suffix gets .txt, so "log" is saved as "log.txt".
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".txt");
    QSaveFile file(path);
    // The lines are joined with newlines and end with one final newline. QSaveFile replaces the
    // target only at commit, so a failed write leaves any existing file unchanged.
    const QByteArray text = logLines().join(u'\n').toUtf8() + '\n';
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(text) < 0 || !file.commit()) {
        prompts_.message(QStringLiteral("Cannot write file ") + QDir::toNativeSeparators(path), PromptKind::Error);
        return false;
    }
    return true;
}

}  // namespace orx
