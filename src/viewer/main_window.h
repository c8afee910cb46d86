#pragma once

#include <QMainWindow>

namespace orx {

// The viewer's main window. It starts with no connection.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
};

}  // namespace orx
