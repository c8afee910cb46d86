/*
 * Implements the prompt service with Qt's standard message boxes and file, folder and print
 * dialogs. Each one is parented to the active window, and the message boxes are titled with the
 * application's display name. Every message and question has its carriage returns turned into line
 * feeds before it is shown.
 */
#include "viewer/qt_prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>

namespace orx {

namespace {

// The messages carry Windows line breaks ("\r"); a message box wants "\n".
QString displayed(const QString& text) {
    QString shown = text;
    // A "\r\n" pair becomes "\n\n" and so shows as an empty line.
    return shown.replace(u'\r', u'\n');
}

}  // namespace

void QtPrompts::message(const QString& text, PromptKind kind) {
    // activeWindow may be null when no window of the application is active; the box is then
    // top-level.
    QWidget* parent = QApplication::activeWindow();
    const QString title = QApplication::applicationDisplayName();
    switch (kind) {
        case PromptKind::Error:
            QMessageBox::critical(parent, title, displayed(text));
            break;
        case PromptKind::Warning:
            QMessageBox::warning(parent, title, displayed(text));
            break;
        case PromptKind::Information:
            QMessageBox::information(parent, title, displayed(text));
            break;
    }
}

bool QtPrompts::confirm(const QString& question) {
    // Closing the box or answering No both give false.
    return QMessageBox::question(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                                 displayed(question)) == QMessageBox::Yes;
}

QString QtPrompts::openFileName(const QString& caption, const QString& filter) {
    // An empty string means the user cancelled.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, {}, filter);
}

QString QtPrompts::saveFileName(const QString& caption, const QString& filter) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, {}, filter);
}

QString QtPrompts::folderName(const QString& caption) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption);
}

bool QtPrompts::choosePrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    // The dialog writes the chosen settings into `printer`; only acceptance returns true.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace orx
