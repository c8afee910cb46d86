/*
 * A QChartView that builds its chart from a ChartDocument and keeps the document as its record of
 * which series are visible. Mouse moves store the scene position and repaint. drawForeground draws
 * a vertical dotted line in the document's cursor colour across the plot area while that position
 * lies inside it. Leaving the view clears the position.
 */
#include "viewer/charts/chart_panel_view.h"

#include "charts/render/chart_builder.h"

#include <QLegendMarker>
#include <QMouseEvent>

namespace orx {

ChartPanelView::ChartPanelView(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    setMouseTracking(true);
    // Builds a chart from the default document, so chart() is set from construction on.
    setDocument(document_);
}

void ChartPanelView::setDocument(const charts::ChartDocument& document) {
    document_ = document;
    // The view gives up its old chart to whoever set it, which is this view.
    const std::unique_ptr<QChart> old(chart());
    setChart(charts::buildChart(document_).release());
    // The stored mouse position belonged to the old chart, so the line stays hidden until the
    // mouse moves again.
    mouse_.reset();
}

void ChartPanelView::setSeriesVisible(const QString& name, bool visible) {
    for (charts::ChartSeries& series : document_.series)
        if (series.name == name) series.visible = visible;
    // One chart series can be drawn as several Qt series. Only the first keeps its legend marker,
    // so the name appears once in the legend.
    const QList<QAbstractSeries*> drawn = charts::qtSeriesOf(*chart(), name);
    for (qsizetype run = 0; run < drawn.size(); ++run) {
        drawn.at(run)->setVisible(visible);
        for (QLegendMarker* marker : chart()->legend()->markers(drawn.at(run))) marker->setVisible(visible && run == 0);
    }
}

std::optional<qreal> ChartPanelView::cursorX() const {
    if (!mouse_ || !chart()->plotArea().contains(*mouse_)) return std::nullopt;
    return mouse_->x();
}

void ChartPanelView::mouseMoveEvent(QMouseEvent* event) {
    mouse_ = mapToScene(event->position().toPoint());
    // The repaint makes drawForeground move or remove the cursor line.
    scene()->update();
    QChartView::mouseMoveEvent(event);
}

void ChartPanelView::leaveEvent(QEvent* event) {
    mouse_.reset();
    scene()->update();
    QChartView::leaveEvent(event);
}

void ChartPanelView::mouseDoubleClickEvent(QMouseEvent* event) {
    emit doubleClicked();
    QChartView::mouseDoubleClickEvent(event);
}

void ChartPanelView::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    const std::optional<qreal> x = cursorX();
    if (!x) return;
    const QRectF plot = chart()->plotArea();
    painter->save();
    painter->setPen(QPen(document_.look.cursorColor, 1, Qt::DotLine));
    painter->drawLine(QPointF(*x, plot.top()), QPointF(*x, plot.bottom()));
    painter->restore();
}

}  // namespace orx
