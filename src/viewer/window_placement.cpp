#include "viewer/window_placement.h"

#include <QMainWindow>
#include <QSettings>

namespace orx {

namespace {

const QString kGeometry = QStringLiteral("WindowGeometry");
const QString kState = QStringLiteral("WindowState");

}  // namespace

void saveWindowPlacement(QSettings& settings, const QMainWindow& window) {
    if (!settings.isWritable()) return;
    settings.setValue(kGeometry, window.saveGeometry());
    settings.setValue(kState, window.saveState());
    settings.sync();
}

// QWidget::restoreGeometry moves a window whose screen is gone, or that lies off it, back within
// the available screen area.
void restoreWindowPlacement(const QSettings& settings, QMainWindow& window) {
    window.restoreGeometry(settings.value(kGeometry).toByteArray());
    window.restoreState(settings.value(kState).toByteArray());
}

}  // namespace orx
