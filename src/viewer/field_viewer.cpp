#include "viewer/field_viewer.h"

#include "prompt/prompt_service.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orx {

FieldViewer::FieldViewer(const QString& text, PromptService& prompts, ErrorReporter reportError, QWidget* parent)
    : QDialog(parent), prompts_(prompts), reportError_(std::move(reportError)), content_(new QTextEdit(this)) {
    setObjectName(QStringLiteral("frmFieldViewer"));
    setWindowTitle(QStringLiteral("View Field Content"));
    setAttribute(Qt::WA_DeleteOnClose);
    content_->setReadOnly(true);
    content_->setPlainText(text);
    content_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* buttons = new QDialogButtonBox(this);
    connect(buttons->addButton(QStringLiteral("Save To File"), QDialogButtonBox::ActionRole), &QPushButton::clicked,
            this, &FieldViewer::saveToFile);
    connect(buttons->addButton(QStringLiteral("Print"), QDialogButtonBox::ActionRole), &QPushButton::clicked, this,
            &FieldViewer::print);
    connect(buttons->addButton(QDialogButtonBox::Close), &QPushButton::clicked, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(content_);
    layout->addWidget(buttons);
    resize(560, 380);
}

QString FieldViewer::text() const { return content_->toPlainText(); }

void FieldViewer::saveToFile() {
    const QString path = prompts_.saveFileName(QStringLiteral("Save Field Content To File"),
                                               QStringLiteral("Text Files (*.txt);;All Files (*.*)"));
    if (path.isEmpty()) return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text().toUtf8()) < 0 || !file.commit())
        reportError_(QStringLiteral("Unable to write the file ") + path);
}

void FieldViewer::print() {
    QPrinter printer;
    printer.setDocName(QStringLiteral("Orrery Enterprise"));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    QTextDocument document;
    document.setPlainText(text());
    document.print(&printer);
}

}  // namespace orx
