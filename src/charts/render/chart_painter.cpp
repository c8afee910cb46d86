#include "charts/render/chart_painter.h"

#include "charts/render/chart_builder.h"

#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>

namespace orx::charts {

void paintChart(const ChartDocument& document, QPainter& painter, const QRectF& target, const QSizeF& layoutSize) {
    QGraphicsScene scene;
    QChart* chart = buildChart(document).release();
    scene.addItem(chart);  // the scene owns the chart from here
    const QRectF area(QPointF(0, 0), layoutSize);
    chart->setGeometry(area);
    // The bottom axis shows as many labels as the plot area leaves room for, which the first layout
    // pass finds out; the second lays out those labels before anything is drawn.
    for (int pass = 0; pass < 2; ++pass)
        if (QGraphicsLayout* layout = chart->layout()) layout->activate();
    scene.setSceneRect(area);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(target, document.look.background);
    scene.render(&painter, target, area, Qt::IgnoreAspectRatio);
    painter.restore();
}

void renderChart(const ChartDocument& document, QPaintDevice& device, const QSize& size) {
    QPainter painter(&device);
    paintChart(document, painter, QRectF(QPointF(0, 0), QSizeF(size)), QSizeF(size));
}

QImage renderImage(const ChartDocument& document, const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(document.look.background);
    renderChart(document, image, size);
    return image;
}

}  // namespace orx::charts
