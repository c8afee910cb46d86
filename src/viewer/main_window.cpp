#include "viewer/main_window.h"

#include <QLabel>

namespace orx {

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Orrery Enterprise"));
    resize(1024, 720);
    auto* welcome = new QLabel(QStringLiteral("Connect to an Orrery repository to begin."), this);
    welcome->setAlignment(Qt::AlignCenter);
    setCentralWidget(welcome);
}

}  // namespace orx
