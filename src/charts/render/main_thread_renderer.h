#pragma once

#include "charts/render/chart_document.h"

#include <QImage>
#include <QObject>
#include <QSize>

namespace orx::charts {

// The route by which a thread without a GUI (a service worker) gets a chart picture: the picture is
// drawn on the thread this object lives on, which must be the main thread with a running event
// loop. A call from another thread blocks until the main thread has drawn it, so the main thread
// must never wait on that caller; a call from the main thread draws directly.
class MainThreadRenderer : public QObject {
    Q_OBJECT
public:
    explicit MainThreadRenderer(QObject* parent = nullptr);

    QImage render(const ChartDocument& document, const QSize& size);
};

}  // namespace orx::charts
