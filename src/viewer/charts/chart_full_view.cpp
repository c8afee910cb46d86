/*
 * Shows a copy of a panel's document in a dialog titled by the document, with its legend forced
 * visible and rectangle rubber-band zoom, plus a button that resets the zoom.
 */
#include "viewer/charts/chart_full_view.h"

#include "viewer/charts/chart_panel_view.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace orx {

ChartFullView::ChartFullView(const charts::ChartDocument& document, QWidget* parent)
    : QDialog(parent), view_(new ChartPanelView(this)) {
    setWindowTitle(document.title);
    // A copy, so the panel's own document keeps its legend setting.
    charts::ChartDocument full = document;
    full.look.legendVisible = true;
    view_->setDocument(full);
    view_->setRubberBand(QChartView::RectangleRubberBand);
    auto* reset = new QPushButton(QStringLiteral("Reset Zoom"), this);
    connect(reset, &QPushButton::clicked, this, [this] { view_->chart()->zoomReset(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addWidget(reset, 0, Qt::AlignRight);
    resize(1000, 650);
}

}  // namespace orx
