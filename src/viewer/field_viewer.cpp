/*
 * Implements a frameless, read-only dialog that shows one text and has buttons to save, print or
 * close it. open creates the dialog on the heap, shows it without blocking, and lets Qt delete it
 * when it closes. With no title bar, the mouse handlers let the user drag the window by its body.
 */
#include "viewer/field_viewer.h"

#include "viewer/text_output.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orx {

FieldViewer::FieldViewer(const QString& text, const QString& caption, PromptService& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), text_(text), prompts_(prompts) {
    setObjectName(QStringLiteral("frmFieldViewer"));
    setWindowTitle(caption);
    resize(560, 420);
    auto* title = new QLabel(caption, this);
    title->setObjectName(QStringLiteral("FieldViewerCaption"));
    auto* content = new QTextEdit(this);
    content->setReadOnly(true);
    content->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    content->setPlainText(text_);

    auto* buttons = new QHBoxLayout;
    // Each label is paired with its handler, and one button per pair is added left to right after
    // a stretch, so the buttons sit at the right.
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Save To File", [this] { saveToFile(); }}, {"Print", [this] { print(); }}, {"Close", [this] { close(); }}};
    buttons->addStretch();
    for (const auto& [label, command] : commands) {
        auto* button = new QPushButton(QString::fromLatin1(label), this);
        connect(button, &QPushButton::clicked, this, command);
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(content, 1);
    layout->addLayout(buttons);
}

bool FieldViewer::open(const QString& text, PromptService& prompts, QWidget* parent, const QString& caption) {
    // Empty text opens nothing and returns false.
    if (text.isEmpty()) return false;
    auto* viewer = new FieldViewer(text, caption, prompts, parent);
    // The viewer is non-modal and show returns at once, so WA_DeleteOnClose is what frees it when
    // it closes.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->show();
    return true;
}

bool FieldViewer::saveToFile() { return saveTextToFile(text_, QStringLiteral("Save Field Content To File"), prompts_); }

void FieldViewer::print() { printText(text_, QStringLiteral("Orrery Enterprise"), this); }

void FieldViewer::mousePressEvent(QMouseEvent* event) {
    // Stores the cursor's offset from the window's top-left corner. For example, a press at
    // (500,300) with the frame at (400,200) gives (100,100); moving the cursor to (600,350) then
    // puts the window at (500,250).
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(event);
}

void FieldViewer::mouseMoveEvent(QMouseEvent* event) {
    // The window follows the cursor only while the left button is held.
    if (event->buttons() & Qt::LeftButton) move(event->globalPosition().toPoint() - dragOffset_);
    QDialog::mouseMoveEvent(event);
}

}  // namespace orx
