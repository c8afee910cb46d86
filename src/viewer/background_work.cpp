/*
 * Runs one function on a QThread and reports back on the owner's thread. The thread stores the
 * text of any failure, and its finished signal is queued to finish. finish joins the thread,
 * clears thread_, calls done unless abandoned, then emits ended. wait runs finish at once; the
 * pointer check in the queued slot stops it running twice.
 */
#include "viewer/background_work.h"

#include "viewer/failure_text.h"

#include <QThread>

namespace orx {

BackgroundWork::BackgroundWork(QObject* parent) : QObject(parent) {}

BackgroundWork::~BackgroundWork() {
    if (thread_) thread_->wait();
}

bool BackgroundWork::start(std::function<void()> work, Done done) {
    if (thread_) return false;
    done_ = std::move(done);
    failure_.reset();
    abandoned_ = false;
    thread_.reset(QThread::create([this, work = std::move(work)] { failure_ = failureOf(work); }));
    QThread* const worker = thread_.get();
    connect(
        worker, &QThread::finished, this, [this, worker] {
            if (thread_.get() == worker) finish();  // not after wait() finished it
        },
        Qt::QueuedConnection);
    thread_->start();
    return true;
}

void BackgroundWork::wait() {
    if (!thread_) return;
    thread_->wait();
    finish();
}

void BackgroundWork::finish() {
    thread_->wait();
    thread_.reset();
    // done_ is emptied before the call, so a done that starts new work finds no stale callback.
    const Done done = std::exchange(done_, {});
    if (!abandoned_ && done) done(failure_);
    emit ended();
}

}  // namespace orx
