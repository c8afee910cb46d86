#pragma once

class QMainWindow;
class QSettings;

namespace orx {

// The main window's geometry and state (tool bars), kept beside the program options so that the
// window comes back as it was left: on a screen still there, moved onto one otherwise.
void saveWindowPlacement(QSettings& settings, const QMainWindow& window);
void restoreWindowPlacement(const QSettings& settings, QMainWindow& window);

}  // namespace orx
