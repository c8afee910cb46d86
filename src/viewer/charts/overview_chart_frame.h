#pragma once

#include <QWidget>

class QToolButton;

namespace orx {

class ChartPanelView;

// One chart of the database overview with a toggle button in its top right corner; the button and
// a double-click on the chart ask for the chart to fill the page, and pressed again to give the
// room back.
class OverviewChartFrame : public QWidget {
    Q_OBJECT
public:
    explicit OverviewChartFrame(const QString& objectName, QWidget* parent = nullptr);

    ChartPanelView* view() const { return view_; }
    QToolButton* enlargeButton() const { return enlarge_; }
    bool isEnlarged() const;
    // Sets the button without asking for anything.
    void showEnlarged(bool enlarged);

signals:
    void enlargeToggled(bool enlarged);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeButton();

    ChartPanelView* view_;
    QToolButton* enlarge_;
};

}  // namespace orx
