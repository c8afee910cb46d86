// The progress window over a run of its own: the log with its progress dots, Cancel and closing
// while the run is under way, and saving the log.
#include "viewer/sp_progress_window.h"

#include "prompt/scripted_prompts.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>

namespace orx::testing {
namespace {

// Says its part, then holds until released or stopped, like a copy between two tables.
class HeldRun : public transfer::TransferRun {
public:
    // Waits for the run to stop before it is freed. The window owns the run, so this happens when
    // the window is destroyed.
    ~HeldRun() override { stopAndWait(); }
    // Written on the test thread and read in run(), which is why released_ is atomic.
    void release() { released_ = true; }

private:
    Outcome run() override {
        // The maximum is 4 and one step is taken before the wait, so the bar reads 1/4, or 25%,
        // while the run is held.
        setProgressMaximum(4);
        emitMessage(QStringLiteral("Copy operation started at 10:00:00"));
        emitMessage(QStringLiteral("Copying rows for table \"STATS$SNAPSHOT\""));
        // The blank message opens a new log line, and the two dots that follow are added to it.
        // This is how six messages become the four lines of kHeldLog.
        emitMessage(QStringLiteral(" "));
        emitMessage(QStringLiteral("."));
        emitMessage(QStringLiteral("."));
        emitMessage(QStringLiteral("5 rows copied."));
        stepProgress();
        while (!released_ && !stopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A stop takes priority over a release.
        if (stopRequested()) {
            emitMessage(QStringLiteral("Copy operation cancelled at 10:00:01"));
            return Outcome::Cancelled;
        }
        // The three remaining steps bring the bar to 4 of 4.
        for (int i = 0; i < 3; ++i) stepProgress();
        emitMessage(QStringLiteral("Copy operation finished at 10:00:01"));
        return Outcome::Finished;
    }

    std::atomic<bool> released_ = false;
};

// The log as it should read while the run is held.
const QStringList kHeldLog = {QStringLiteral("Copy operation started at 10:00:00"),
                              QStringLiteral("Copying rows for table \"STATS$SNAPSHOT\""), QStringLiteral(" .."),
                              QStringLiteral("5 rows copied.")};

class SpProgressWindowTest : public ::testing::Test {
protected:
    SpProgressWindowTest() {
        auto run = std::make_unique<HeldRun>();
        // Keeps a raw pointer before ownership moves into the window. It stays valid only while
        // window_ exists.
        run_ = run.get();
        window_ = std::make_unique<SpProgressWindow>(std::move(run), QStringLiteral("Copy STATSPACK Data Progress"),
                                                     prompts_);
        window_->show();
    }

    // The close button is made visible only when the run ends. isVisibleTo checks this against the
    // window, whatever the screen state.
    bool ended() const { return window_->closeButton()->isVisibleTo(window_.get()); }
    // Polls as the timer does, until the run has said `lines` lines.
    bool waitForLines(qsizetype lines) {
        // qWaitFor keeps processing events, so the window's timer can move messages into the log.
        // It gives up after 5000 ms.
        return QTest::qWaitFor([&] { return window_->logLines().size() >= lines; }, 5000);
    }

    // prompts_ is declared before window_, so it outlives the window that refers to it.
    ScriptedPrompts prompts_;
    HeldRun* run_ = nullptr;
    std::unique_ptr<SpProgressWindow> window_;
};

TEST_F(SpProgressWindowTest, ShowsTheRunsMessagesWithDotsAlongOneLineAndSwitchesButtonsAtTheEnd) {
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Copy Progress"));
    ASSERT_TRUE(waitForLines(kHeldLog.size()));
    EXPECT_EQ(window_->logLines(), kHeldLog);
    // Here value is 1 and maximum is 4, so 1 * 100 / 4 = 25.
    EXPECT_EQ(window_->progressBar()->value() * 100 / window_->progressBar()->maximum(), 25);
    EXPECT_TRUE(window_->cancelButton()->isVisibleTo(window_.get()));
    EXPECT_FALSE(ended());

    run_->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended(); }, 5000));
    EXPECT_EQ(window_->logLines(), kHeldLog + QStringList{QStringLiteral("Copy operation finished at 10:00:01")});
    EXPECT_EQ(window_->progressBar()->value(), window_->progressBar()->maximum());
    EXPECT_FALSE(window_->cancelButton()->isVisibleTo(window_.get()));
    EXPECT_TRUE(window_->saveButton()->isVisibleTo(window_.get()));
    EXPECT_EQ(window_->run().outcome(), transfer::TransferRun::Outcome::Finished);
    // A run that finishes normally asks nothing.
    EXPECT_TRUE(prompts_.texts().isEmpty());
}

TEST_F(SpProgressWindowTest, CancelAsksThenStopsTheRunAndWaitsForItsEndWithoutBlocking) {
    ASSERT_TRUE(waitForLines(kHeldLog.size()));
    // A "no" answer leaves the run going.
    prompts_.answer(false);
    window_->cancel();
    EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("Are you sure to cancel operation?")});
    // Waiting one and a half poll intervals lets at least one poll pass, so any stop would have
    // had time to appear.
    QTest::qWait(3 * SpProgressWindow::kPollInterval / 2);
    EXPECT_FALSE(run_->isDone());
    EXPECT_EQ(window_->logLines(), kHeldLog);

    prompts_.answer(true);
    // This time the answer is yes. The stop is requested, and cancel() returns without waiting for
    // the run to end.
    window_->cancel();
    // The window goes on at once; the buttons change when the run has ended.
    EXPECT_EQ(window_->logLines(), kHeldLog + QStringList{QStringLiteral("Stopping operation....")});
    EXPECT_FALSE(ended());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended(); }, 5000));
    EXPECT_EQ(window_->logLines(), kHeldLog + QStringList({QStringLiteral("Stopping operation...."),
                                                           QStringLiteral("Copy operation cancelled at 10:00:01"),
                                                           QStringLiteral("Stopped.")}));
    // A confirmed Cancel ends the run with Cancelled, but the window stays open.
    EXPECT_EQ(window_->run().outcome(), transfer::TransferRun::Outcome::Cancelled);
    EXPECT_TRUE(window_->isVisible());
}

TEST_F(SpProgressWindowTest, ClosingUnderWayStopsTheRunFirstAndClosesWhenItEnded) {
    ASSERT_TRUE(waitForLines(kHeldLog.size()));
    prompts_.answer(false);
    // A declined close keeps both the window and the run going.
    window_->reject();
    EXPECT_TRUE(window_->isVisible());
    EXPECT_FALSE(run_->isDone());

    prompts_.answer(true);
    window_->reject();
    // After the confirmed close, the window first waits for the run to end and only then hides
    // itself.
    EXPECT_TRUE(window_->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window_->isVisible(); }, 5000));
    EXPECT_TRUE(run_->isDone());
    EXPECT_EQ(window_->logLines().last(), QStringLiteral("Stopped."));
    EXPECT_EQ(window_->result(), QDialog::Rejected);
}

TEST_F(SpProgressWindowTest, SavesTheLogAsTextWithItsDefaultExtension) {
    run_->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended(); }, 5000));
    // An empty path stands for a cancelled dialog, and saveLog() returns false without writing.
    prompts_.pickFile({});  // the dialog cancelled
    EXPECT_FALSE(window_->saveLog());

    QTemporaryDir folder;
    // The path has no extension, so ".txt" is added. The file lands at copy.txt.
    prompts_.pickFile(folder.filePath(QStringLiteral("copy")));
    ASSERT_TRUE(window_->saveLog());
    QFile saved(folder.filePath(QStringLiteral("copy.txt")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly | QIODevice::Text));
    // The saved file is every log line followed by a newline, including the last one.
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), window_->logLines().join(u'\n') + u'\n');

    // The folder does not exist, so the write fails and the user is shown an error beginning
    // "Cannot write file ".
    prompts_.pickFile(folder.filePath(QStringLiteral("missing/copy.log")));
    EXPECT_FALSE(window_->saveLog());
    EXPECT_TRUE(prompts_.lastText().startsWith(QStringLiteral("Cannot write file ")));
}

}  // namespace
}  // namespace orx::testing
