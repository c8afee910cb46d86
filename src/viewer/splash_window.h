#pragma once

#include <QWidget>

class QLabel;

namespace orx {

// The window shown while the viewer starts: version, build date of the program file, status.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(const QString& programFile, QWidget* parent = nullptr);
    void setStatus(const QString& status);

private:
    QLabel* status_;
};

}  // namespace orx
