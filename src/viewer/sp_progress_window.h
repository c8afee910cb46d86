#pragma once

#include "transfer/transfer_run.h"

#include <QDialog>

#include <memory>

class QGroupBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace orx {

class PromptService;

// "Copy Progress": watches one copy, export or import run, which it starts when shown and polls
// every 500 ms for its messages and progress. A run is never torn down under way: Cancel and
// closing ask it to stop and keep polling until it has ended, without blocking the window.
class SpProgressWindow : public QDialog {
    Q_OBJECT
public:
    SpProgressWindow(std::unique_ptr<transfer::TransferRun> run, const QString& groupCaption, PromptService& prompts,
                     QWidget* parent = nullptr);
    ~SpProgressWindow() override;

    static constexpr int kPollInterval = 500;  // ms

    const transfer::TransferRun& run() const { return *run_; }
    // The lines of "Operation Log".
    QStringList logLines() const;
    QProgressBar* progressBar() const { return progress_; }
    QPlainTextEdit* log() const { return log_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* closeButton() const { return close_; }

    // "Cancel": asks, then asks the run to stop.
    void cancel();
    // "Save Log To File".
    bool saveLog();
    // Takes what the run has said and switches the buttons once it is done (the timer's work).
    void poll();

    // Escape and the window's close button: a run under way is stopped first, after the question.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void appendMessage(const QString& message);
    bool askToStop();
    void runEnded();

    std::unique_ptr<transfer::TransferRun> run_;
    PromptService& prompts_;
    QTimer* timer_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* close_ = nullptr;
    bool started_ = false;
    bool stopping_ = false;
    bool closeWhenEnded_ = false;
    bool ended_ = false;
};

}  // namespace orx
