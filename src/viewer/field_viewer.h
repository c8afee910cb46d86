#pragma once

#include <QDialog>

#include <functional>

class QTextEdit;

namespace orx {

class PromptService;

// "View Field Content": one cell's text, read-only, with "Save To File", "Print" and "Close".
class FieldViewer : public QDialog {
    Q_OBJECT
public:
    // How a failure to write the file reaches the user (the viewer's error handler).
    using ErrorReporter = std::function<void(const QString& message)>;

    FieldViewer(const QString& text, PromptService& prompts, ErrorReporter reportError, QWidget* parent = nullptr);

    QString text() const;
    // Asks for a file name with "Save Field Content To File" and writes the text there.
    void saveToFile();
    void print();

private:
    PromptService& prompts_;
    ErrorReporter reportError_;
    QTextEdit* content_;
};

}  // namespace orx
