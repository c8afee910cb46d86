/*
 * Builds a frameless splash window and centres it on the primary screen. It shows the product
 * name, the version, a build date taken from the program file's last-modified time, and a status
 * line. setStatus replaces the status line and processes pending events, so the new text is drawn
 * while startup work keeps the event loop busy.
 */
#include "viewer/splash_window.h"

#include "repository/connection/software_version.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace orx {

SplashWindow::SplashWindow(const QString& programFile, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      status_(new QLabel(QStringLiteral("Loading..."), this)) {
    setObjectName(QStringLiteral("frmSplash"));
    setStyleSheet(QStringLiteral("QWidget#frmSplash { background: #DEEAFE; border: 2px solid #AAB7F4; }"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("<h1>Orrery Enterprise</h1>"), this));
    layout->addWidget(new QLabel(QStringLiteral("Version ") + QString::fromLatin1(kSoftwareVersion), this));
    // The build date is the file's modification date, formatted as month/day/year.
    const QString built = QFileInfo(programFile).lastModified().date().toString(QStringLiteral("MM/dd/yyyy"));
    layout->addWidget(new QLabel(QStringLiteral("Built: ") + built, this));
    layout->addWidget(status_);
    resize(420, 200);
    // Centring moves the window's centre onto the screen's centre. Without a primary screen, the
    // window keeps its default position.
    if (const QScreen* screen = QApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
}

void SplashWindow::setStatus(const QString& status) {
    status_->setText(status);
    QApplication::processEvents();
}

}  // namespace orx
