#pragma once

#include <QDialog>
#include <QPoint>

class QTextEdit;

namespace orx {

class PromptService;

// "View Field Content": one text read-only, with "Save To File", "Print" and "Close". Like the
// viewer's other small pick windows it has no title bar and moves by dragging its body.
class FieldViewer : public QDialog {
    Q_OBJECT
public:
    static inline const QString kFieldCaption = QStringLiteral("View Field Content");
    // The caption when a window shows a text of its own rather than a grid cell.
    static inline const QString kTextCaption = QStringLiteral("View");

    FieldViewer(const QString& text, const QString& caption, PromptService& prompts, QWidget* parent = nullptr);

    // Shows a viewer on `text`, freed when closed; nothing opens for an empty text (false).
    static bool open(const QString& text, PromptService& prompts, QWidget* parent = nullptr,
                     const QString& caption = kFieldCaption);
    using QDialog::open;

    // "Save To File": asks for a file and writes the text in UTF-8; false when cancelled or failed
    // (the failure has been shown).
    bool saveToFile();
    void print();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QString text_;
    PromptService& prompts_;
    QPoint dragOffset_;
};

}  // namespace orx
