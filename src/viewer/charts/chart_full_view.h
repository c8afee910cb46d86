#pragma once

#include "charts/render/chart_document.h"

#include <QDialog>

namespace orx {

class ChartPanelView;

// The full-page view of a panel's chart, its legend shown; a rubber band zooms and "Reset Zoom"
// undoes it.
class ChartFullView : public QDialog {
    Q_OBJECT
public:
    explicit ChartFullView(const charts::ChartDocument& document, QWidget* parent = nullptr);

    ChartPanelView& view() const { return *view_; }

private:
    ChartPanelView* view_;
};

}  // namespace orx
