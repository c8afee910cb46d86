#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

class QFile;

namespace orx::transfer {

// One copy, export or import run on its own thread, watched by an owner that polls it: the
// progress window every 500 ms, the service every second, orxcli until it is done. The worker
// never waits on its owner: messages queue up until the owner takes them.
//
// A run ends in one of three ways: finished (its work committed), cancelled, or stopped by an
// error (both roll back). isDone() turns true on every path, after the last message.
class TransferRun {
public:
    enum class Outcome { Running, Finished, Cancelled };

    TransferRun();
    // Every derived class's destructor calls stopAndWait() first: its thread runs the derived run().
    virtual ~TransferRun();
    TransferRun(const TransferRun&) = delete;
    TransferRun& operator=(const TransferRun&) = delete;

    // Every message is also appended to `path` as a line of its own and flushed at once; an
    // existing file is appended to. Set before start().
    void setLogFile(const QString& path) { logFile_ = path; }

    // Starts the worker thread ("resume"); once only.
    void start();
    // Cooperative: the run notices it at the next table, snapshot pass or row.
    void requestStop() { stop_ = true; }
    bool isDone() const { return done_; }
    // Finished or Cancelled once done (a run stopped by an error is Cancelled).
    Outcome outcome() const { return outcome_; }
    // Blocks until the run is done (orxcli, tests, shutdown).
    void wait();

    // The messages emitted since the last call, in order.
    QStringList takeMessages();
    // Every message of the run so far.
    QStringList allMessages() const;
    int progressMaximum() const { return progressMaximum_; }
    int progressPosition() const { return progressPosition_; }

protected:
    // Asks the run to stop and waits for it: the sessions it works on belong to the owner.
    void stopAndWait();
    // The work, on the worker thread; returns the way it ended. An exception escaping it is
    // logged as an error and ends the run as cancelled.
    virtual Outcome run() = 0;

    void emitMessage(const QString& text);
    void setProgressMaximum(int maximum) { progressMaximum_ = maximum; }
    void stepProgress() { ++progressPosition_; }
    bool stopRequested() const { return stop_; }

private:
    void body();

    QString logFile_;
    std::unique_ptr<QFile> log_;
    mutable std::mutex messagesMutex_;
    QStringList messages_;
    qsizetype taken_ = 0;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> done_ = false;
    std::atomic<Outcome> outcome_ = Outcome::Running;
    std::atomic<int> progressMaximum_ = 0;
    std::atomic<int> progressPosition_ = 0;
    std::thread thread_;
};

// The local time of day as the run's "started at" and "finished at" lines show it.
QString timeOfDayText();

}  // namespace orx::transfer
