#include "viewer/main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orrery"));
    QApplication::setApplicationName(QStringLiteral("Enterprise"));
    orx::TfrmMain window;
    window.show();
    return QApplication::exec();
}
