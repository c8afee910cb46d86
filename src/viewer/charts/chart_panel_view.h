#pragma once

#include "charts/render/chart_document.h"

#include <QChartView>

namespace orx {

// One chart panel: the chart of a document, with a dotted cursor line that follows the mouse over
// the plot area; a double-click asks for the full view.
class ChartPanelView : public QChartView {
    Q_OBJECT
public:
    explicit ChartPanelView(QWidget* parent = nullptr);

    const charts::ChartDocument& document() const { return document_; }
    // Draws the document anew; zooming is lost with the old chart.
    void setDocument(const charts::ChartDocument& document);
    // Shows or hides the Qt series of one chart series without drawing the chart anew.
    void setSeriesVisible(const QString& name, bool visible);
    // The x position of the cursor line in the view, when it shows.
    std::optional<qreal> cursorX() const;

signals:
    void doubleClicked();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    charts::ChartDocument document_;
    std::optional<QPointF> mouse_;  // in scene coordinates
};

}  // namespace orx
