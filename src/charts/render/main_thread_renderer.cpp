/*
 * Draws a chart on the thread this object lives on, directly when already there, otherwise through
 * a blocking queued call whose lambda writes the caller's local image while the caller waits.
 */
#include "charts/render/main_thread_renderer.h"

#include "charts/render/chart_painter.h"

#include <QThread>

namespace orx::charts {

MainThreadRenderer::MainThreadRenderer(QObject* parent) : QObject(parent) {}

QImage MainThreadRenderer::render(const ChartDocument& document, const QSize& size) {
    if (QThread::currentThread() == thread()) return renderImage(document, size);
    QImage image;
    QMetaObject::invokeMethod(
        this, [&] { image = renderImage(document, size); }, Qt::BlockingQueuedConnection);
    return image;
}

}  // namespace orx::charts
