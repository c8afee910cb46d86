/*
 * Lets the user save text to a chosen file or print it on a chosen printer. Each function does
 * nothing further when its dialog is cancelled.
 */
#include "viewer/text_output.h"

#include "prompt/prompt_service.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>

namespace orx {

bool saveTextToFile(const QString& text, const QString& caption, PromptService& prompts) {
    const QString path = prompts.saveFileName(caption, QStringLiteral("Text Files (*.txt);;All Files (*)"));
    if (path.isEmpty()) return false;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // open, write or commit leaves any earlier file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        prompts.message(QStringLiteral("Cannot write file ") + QDir::toNativeSeparators(path), PromptKind::Error);
        return false;
    }
    return true;
}

void printText(const QString& text, const QString& title, QWidget* parent) {
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    // Cancelling the print dialog ends here, so nothing is laid out or sent.
    if (dialog.exec() != QDialog::Accepted) return;
    printer.setDocName(title);
    QTextDocument document;
    document.setPlainText(text);
    document.print(&printer);
}

}  // namespace orx
