/*
 * Checks that MainThreadRenderer returns a full-size, drawn picture both when called from a worker
 * thread and when called on the main thread. In the worker case the main thread runs an event loop
 * while the worker waits in render. The worker then queues a lambda onto the loop, which records
 * the thread that ran it and quits the loop.
 */
#include "charts/render/main_thread_renderer.h"

#include "../../support/picture_check.h"
#include "sample_chart.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

namespace orx::charts {
namespace {

const QSize kSize(400, 300);

TEST(MainThreadRenderer, WorkerGetsAPictureDrawnOnTheMainThread) {
    MainThreadRenderer renderer;
    const ChartDocument chart = testing::sampleWeek();
    QEventLoop loop;
    QImage picture;
    QThread* drawnOn = nullptr;
    std::thread worker([&] {
        picture = renderer.render(chart, kSize);
        QMetaObject::invokeMethod(&loop, [&] { drawnOn = QThread::currentThread(); loop.quit(); }, Qt::QueuedConnection);
    });
    // Exit code 1 after 30 seconds keeps a hang from blocking the whole test run.
    QTimer::singleShot(30000, &loop, [&] { loop.exit(1); });
    EXPECT_EQ(loop.exec(), 0) << "the worker never got its picture";
    worker.join();
    EXPECT_EQ(drawnOn, QThread::currentThread());
    EXPECT_EQ(picture.size(), kSize);
    EXPECT_GT(testing::pixelsUnlike(picture, chart.look.background), 1000);
}

TEST(MainThreadRenderer, MainThreadCallDrawsDirectly) {
    MainThreadRenderer renderer;
    const ChartDocument chart = testing::sampleWeek();
    const QImage picture = renderer.render(chart, kSize);
    EXPECT_EQ(picture.size(), kSize);
    EXPECT_GT(testing::pixelsUnlike(picture, chart.look.background), 1000);
}

}  // namespace
}  // namespace orx::charts
