/*
 * Runs the derived run() on a worker thread and queues its messages under a mutex, so the polling
 * owner can take them while the worker keeps appending. body() turns an escaping exception into an
 * error message, then stores the outcome before done_, so an owner that sees isDone() reads the
 * final outcome.
 */
#include "transfer/transfer_run.h"

#include <QFile>
#include <QLocale>
#include <QTime>

namespace orx::transfer {

TransferRun::TransferRun() = default;

TransferRun::~TransferRun() {
    stopAndWait();
}

void TransferRun::stopAndWait() {
    requestStop();
    wait();
}

void TransferRun::start() {
    // A second start() does nothing, whether the thread is still joinable or the run has already
    // finished.
    if (thread_.joinable() || done_) return;
    thread_ = std::thread([this] { body(); });
}

void TransferRun::wait() {
    if (thread_.joinable()) thread_.join();
}

void TransferRun::body() {
    if (!logFile_.isEmpty()) {
        log_ = std::make_unique<QFile>(logFile_);
        if (!log_->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) log_.reset();
    }
    Outcome outcome = Outcome::Cancelled;
    try {
        outcome = run();
    } catch (const std::exception& error) {
        emitMessage(QStringLiteral("Error: \"") + QString::fromUtf8(error.what()) + u'"');
    }
    log_.reset();
    outcome_ = outcome;
    done_ = true;
}

void TransferRun::emitMessage(const QString& text) {
    {
        const std::lock_guard lock(messagesMutex_);
        messages_.append(text);
    }
    if (log_) {
        log_->write(text.toUtf8() + '\n');
        log_->flush();
    }
}

QStringList TransferRun::takeMessages() {
    const std::lock_guard lock(messagesMutex_);
    // taken_ counts the messages already handed out, so mid() returns only the ones appended after
    // the previous call.
    const QStringList fresh = messages_.mid(taken_);
    taken_ = messages_.size();
    return fresh;
}

QStringList TransferRun::allMessages() const {
    const std::lock_guard lock(messagesMutex_);
    return messages_;
}

QString timeOfDayText() {
    return QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat);
}

}  // namespace orx::transfer
