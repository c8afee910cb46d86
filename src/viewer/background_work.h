#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QThread;

namespace orx {

// One piece of work on a database session, run in a worker thread so that the window stays
// responsive. The owner keeps every other use of that session away while the work runs.
class BackgroundWork : public QObject {
    Q_OBJECT
public:
    // Called on the window thread with the text of what the work threw, nothing when it succeeded.
    using Done = std::function<void(const std::optional<QString>& failure)>;

    explicit BackgroundWork(QObject* parent = nullptr);
    // Waits for the worker: the session it works on must outlive it.
    ~BackgroundWork() override;

    // Starts `work` in a worker; nothing when one is running.
    bool start(std::function<void()> work, Done done);
    // True from start until the worker has ended, abandoned or not.
    bool isRunning() const { return thread_ != nullptr; }
    // Cancel: `done` is not called when the worker ends. A statement cannot be interrupted, so the
    // worker runs on and isRunning() stays true until it ends.
    void abandon() { abandoned_ = true; }
    // Blocks until the worker has ended and its `done` has run (tests, shutdown).
    void wait();

signals:
    // The worker has ended; emitted after `done`.
    void ended();

private:
    void finish();

    std::unique_ptr<QThread> thread_;
    Done done_;
    std::optional<QString> failure_;
    bool abandoned_ = false;
};

}  // namespace orx
