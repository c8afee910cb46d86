/*
 * Wraps a ChartPanelView with a checkable button that floats over the top right corner outside the
 * layout and is moved on every resize. A click on the button or a double-click on the chart
 * toggles it, which swaps its text and emits enlargeToggled. showEnlarged sets the same state
 * silently.
 */
#include "viewer/charts/overview_chart_frame.h"

#include "viewer/charts/chart_panel_view.h"

#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace orx {

namespace {

constexpr int kButtonMargin = 4;

}  // namespace

OverviewChartFrame::OverviewChartFrame(const QString& objectName, QWidget* parent)
    : QWidget(parent), view_(new ChartPanelView(this)), enlarge_(new QToolButton(this)) {
    setObjectName(objectName);
    view_->setObjectName(objectName + QStringLiteral("View"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    enlarge_->setCheckable(true);
    enlarge_->setAutoRaise(true);
    enlarge_->setText(QStringLiteral("[ ]"));
    enlarge_->setToolTip(QStringLiteral("Enlarge the chart to the whole page, or restore the page"));
    // The button is not in the layout, so it is raised to be painted above the view.
    enlarge_->raise();
    connect(enlarge_, &QToolButton::toggled, this, [this](bool enlarged) {
        enlarge_->setText(enlarged ? QStringLiteral("] [") : QStringLiteral("[ ]"));
        emit enlargeToggled(enlarged);
    });
    connect(view_, &ChartPanelView::doubleClicked, enlarge_, &QToolButton::toggle);
}

bool OverviewChartFrame::isEnlarged() const { return enlarge_->isChecked(); }

void OverviewChartFrame::showEnlarged(bool enlarged) {
    const QSignalBlocker blocker(enlarge_);
    enlarge_->setChecked(enlarged);
    enlarge_->setText(enlarged ? QStringLiteral("] [") : QStringLiteral("[ ]"));
}

void OverviewChartFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeButton();
}

void OverviewChartFrame::placeButton() {
    enlarge_->adjustSize();
    // Right-aligned with a 4 px margin: on a frame 400 wide with a button 30 wide, the button sits
    // at x 366, y 4.
    enlarge_->move(width() - enlarge_->width() - kButtonMargin, kButtonMargin);
    enlarge_->raise();
}

}  // namespace orx
